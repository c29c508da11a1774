/*
 * Checks the draw window's event journal. A game is played in one TestStage, and its folder is
 * then copied into a second stage as a crash would leave it. The reopened window must offer to
 * resume, restore the draws, prizes and board, and keep writing to the same journal. The helpers
 * dress a folder with def.txt, prize images and a fixed dice sequence, and drive each draw or
 * prize pick by firing the fake clock until the matching timer turns Off. They wait for the
 * journal to be durable before anything copies it. Other cases cover ended games, a torn last
 * line, declining to resume, a linked journal and the CSV draw record.
 */
#include "app/journal.h"
#include "platform/durablelog.h"
#include "platform/textcodec.h"
#include "settings/defwin.h"
#include "support/teststage.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

const QString kJournal = QStringLiteral("zelvo-journal.txt");
const QString kAsk = QStringLiteral("前回の抽選を続けますか？");

// Range 1 to 75, auto stop after 10 ticks, prizes weighted by their counts.
void dressFolder(TestStage &t)
{
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QString(), 6, {{2, 10}, {8, 2}}));
    // Prize images are named index-label_count; prizes() rebuilds that same label_count form from
    // each PrizeRow, so an untouched list reads 1-テレビ_1, 2-ペン_3, 3-本_5.
    t.writeBytes(QStringLiteral("item/1-テレビ_1.jpg"), "x");
    t.writeBytes(QStringLiteral("item/2-ペン_3.jpg"), "x");
    t.writeBytes(QStringLiteral("item/3-本_5.jpg"), "x");
    // Varied numbers and colours, the same in every run.
    for (int i = 0; i < 2000; ++i)
        t.dice.push((i * 7 + i / 17) % 17);
}

// Fires queued clock events until Stimer reports Off. The guard of 500 keeps a timer that never
// stops from hanging the test, and the count checks that follow then fail instead.
void drawOnce(TestStage &t, MainWin &w)
{
    w.StartBtnpush();
    for (int guard = 0; w.Stimer->mode() != TimerMode::Off && guard < 500; ++guard)
        t.clock.fireNext();
}

// Same loop as drawOnce, but it waits on FindTimer, which the prize pick runs.
void prizeOnce(TestStage &t, MainWin &w)
{
    w.KeihinSelect();
    for (int guard = 0; w.FindTimer->mode() != TimerMode::Off && guard < 500; ++guard)
        t.clock.fireNext();
}

// A game of five draws with two prizes between them.
void playGame(TestStage &t, MainWin &w)
{
    // Five draws in the order 3, prize, 1, prize, 1, so the journal holds prizes between draws
    // rather than only at the end.
    for (int i = 0; i < 3; ++i)
        drawOnce(t, w);
    prizeOnce(t, w);
    drawOnce(t, w);
    prizeOnce(t, w);
    drawOnce(t, w);
    // Without this wait, copyFolder could copy a journal that still lacks its last lines.
    w.journalLog->waitDurable();
}

// What a crash leaves: the event folder as it is at this moment, in another stage's folder.
void copyFolder(TestStage &from, TestStage &to)
{
    // Files that are absent are skipped, so a folder without a journal still copies; the item
    // folder is always copied.
    for (const QString &name : {QStringLiteral("def.txt"), kJournal}) {
        if (QFile::exists(from.path(name)))
            to.copyIn(from.path(name), name);
    }
    to.copyIn(from.path(QStringLiteral("item")), QStringLiteral("item"));
}

// Joins each entry's text and colour into one string, so a QCOMPARE failure shows number and
// colour side by side.
QStringList texts(const QList<DrawnEntry> &entries)
{
    QStringList out;
    for (const DrawnEntry &e : entries)
        out << QStringLiteral("%1 %2,%3,%4").arg(e.text).arg(e.red).arg(e.green).arg(e.blue);
    return out;
}

QStringList prizes(const QList<PrizeRow> &rows)
{
    QStringList out;
    for (const PrizeRow &r : rows)
        out << r.label + u'_' + r.countText;
    return out;
}

// Lists only archived journals in the stage folder, by name.
QStringList archives(const TestStage &t)
{
    return QDir(t.path()).entryList({QStringLiteral("zelvo-journal-*.txt")}, QDir::Files);
}

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resumeRestoresTheStage();
    void endedGameIsNotOffered_data();
    void endedGameIsNotOffered();
    void tornLastLineIsIgnored();
    void decliningKeepsTheJournalAside();
    void journalNeverFollowsALink();
    void drawRecordForTheOrganiser();
};

// The board image and prize rows are taken from the first window before its folder is copied, and
// the resumed window must match them exactly.
void TestJournal::resumeRestoresTheStage()
{
    TestStage before;
    dressFolder(before);
    MainWin &a = before.open();
    playGame(before, a);
    const QImage board = a.result->grab().toImage();
    const QList<PrizeRow> prizeRows = a.kList;
    QCOMPARE(a.cList.size(), 5);
    // Two prize picks must have changed the list, or the later comparison would pass even without
    // restoring prizes.
    QVERIFY(prizes(prizeRows) != QStringList({QStringLiteral("1-テレビ_1"), QStringLiteral("2-ペン_3"),
                                              QStringLiteral("3-本_5")}));

    TestStage after;
    copyFolder(before, after);
    // The one question asked at open is answered yes.
    after.dialogs.answers = {true};
    MainWin &b = after.open();

    QCOMPARE(after.dialogs.questions.size(), 1);
    QVERIFY(after.dialogs.questions.first().contains(kAsk));
    // The question names the number of draws in the journal, five here.
    QVERIFY(after.dialogs.questions.first().contains(QStringLiteral("5 個")));
    QCOMPARE(texts(b.cList), texts(a.cList));
    QVERIFY(b.P == a.P);
    QCOMPARE(prizes(b.kList), prizes(prizeRows));
    QCOMPARE(b.kMax, int(prizeRows.size()));
    // The resumed window waits between draws: the start label, auto unchecked, and opent stopped,
    // unlike a fresh open, where opent runs.
    QCOMPARE(b.startBtn->text(), QStringLiteral("スタート"));
    QVERIFY(b.startBtn->isEnabled());
    QVERIFY(!b.autoBox->isChecked());
    QCOMPARE(b.autoBox->text(), QStringLiteral("自動抽選開始"));
    QVERIFY(b.sentakuBtn->isEnabled());
    QVERIFY(b.No->isVisible() && b.Noop->isHidden());
    QCOMPARE(b.No->stageText(), a.cList.last().text);
    QCOMPARE(b.opent->mode(), TimerMode::Off);
    QCOMPARE(b.result->grab().toImage(), board);
    // A fresh stage's board must differ from the saved image, so the pixel match above cannot come
    // from two empty boards.
    TestStage fresh;
    dressFolder(fresh);
    QVERIFY(fresh.open().result->grab().toImage() != board);

    // The game goes on in the same journal, with no number drawn twice.
    prizeOnce(after, b);
    // The sixth draw must fall in def.txt's range of 1 to 75, and its entry in a's P (indexed from
    // zero) must be 0.
    drawOnce(after, b);
    QCOMPARE(b.cList.size(), 6);
    const int next = b.cList.last().text.toInt();
    QVERIFY(next >= 1 && next <= 75 && a.P[next - 1] == 0);
    b.journalLog->waitDurable();
    const journal::Game onDisk = journal::parse(fileBytes(after.path(kJournal)));
    // The counts are 5+1 draws and 2+1 prizes, so the resumed game appended to the old journal
    // rather than starting a new one.
    QCOMPARE(onDisk.draws.size(), 6);
    QCOMPARE(onDisk.prizes.size(), 3);
}

void TestJournal::endedGameIsNotOffered_data()
{
    // The ending codes are 0 for a plain close, 1 for intmenu_Action, 2 for the settings window's
    // first button, and 3 for a resumed game quit without a draw.
    QTest::addColumn<int>("ending");
    QTest::newRow("normal quit") << 0;
    QTest::newRow("初期化") << 1;
    QTest::newRow("設定(初期化)") << 2;
    QTest::newRow("quit after taking the game up") << 3;
}

void TestJournal::endedGameIsNotOffered()
{
    QFETCH(int, ending);
    TestStage before;
    dressFolder(before);
    MainWin &a = before.open();
    playGame(before, a);
    if (ending == 1) {
        a.intmenu_Action();
    } else if (ending == 2) {
        a.DefWinShow();
        a.defWin->setBtn[0]->click();
    } else if (ending == 3) {
        // Killed, taken up, and quit without a draw.
        TestStage between;
        // A third stage resumes the copied game and is closed. Its journal then replaces before's,
        // so after sees what a taken-up, then quit, process leaves.
        copyFolder(before, between);
        between.dialogs.answers = {true};
        QCOMPARE(between.open().cList.size(), 5);
        // Both stages are closed before the swap, so before's window is done with its journal when
        // the file is replaced.
        between.close();
        before.close();
        QFile::remove(before.path(kJournal));
        QVERIFY(QFile::copy(between.path(kJournal), before.path(kJournal)));
    }
    before.close();

    TestStage after;
    copyFolder(before, after);
    after.dialogs.answers = {true};
    MainWin &b = after.open();
    // An ended game raises no question, and the window opens as new: no draws, the initial start
    // label, opent running.
    QVERIFY(after.dialogs.questions.isEmpty());
    QVERIFY(b.cList.isEmpty());
    QCOMPARE(b.startBtn->text(), QStringLiteral("抽選開始"));
    QVERIFY(b.opent->mode() != TimerMode::Off);
}

void TestJournal::tornLastLineIsIgnored()
{
    TestStage before;
    dressFolder(before);
    MainWin &a = before.open();
    for (int i = 0; i < 3; ++i)
        drawOnce(before, a);
    a.journalLog->waitDurable();

    TestStage after;
    copyFolder(before, after);
    // The process died in the middle of the fourth line.
    const QByteArray torn =
        journal::drawLine({QDateTime::currentDateTime(), {QStringLiteral("44"), 1, 2, 3}});
    QFile f(after.path(kJournal));
    QVERIFY(f.open(QIODevice::Append));
    f.write(torn.left(torn.size() / 2));
    f.close();
    after.dialogs.answers = {true};
    MainWin &b = after.open();
    // value(0) yields an empty string when no question was asked, so a missing question fails here
    // instead of crashing. "3 個" shows the half line was not counted.
    QVERIFY(after.dialogs.questions.value(0).contains(QStringLiteral("3 個")));
    QCOMPARE(texts(b.cList), texts(a.cList));
}

void TestJournal::decliningKeepsTheJournalAside()
{
    TestStage before;
    // The fixed clock makes the archive's name predictable.
    before.now = [] { return QDateTime(QDate(2026, 12, 13), QTime(11, 30, 5)); };
    dressFolder(before);
    MainWin &a = before.open();
    playGame(before, a);
    const QByteArray old = fileBytes(before.path(kJournal));

    TestStage after;
    copyFolder(before, after);
    after.dialogs.answers = {false};
    MainWin &b = after.open();
    QCOMPARE(after.dialogs.questions.size(), 1);
    QVERIFY(b.cList.isEmpty());
    QCOMPARE(b.startBtn->text(), QStringLiteral("抽選開始"));
    // Declining leaves a fresh game: no draws, opent in Single mode, and all three prize images
    // loaded again.
    QCOMPARE(b.opent->mode(), TimerMode::Single);
    QCOMPARE(b.kList.size(), 3);
    QVERIFY(!QFile::exists(after.path(kJournal)));
    // The live journal is gone, and exactly one archive exists, named from the stage clock's time.
    QCOMPARE(archives(after), QStringList{QStringLiteral("zelvo-journal-20261213-113005.txt")});
    // The archive is byte for byte the old journal, so it was moved aside, not rewritten.
    QCOMPARE(fileBytes(after.path(archives(after).first())), old);

    // The fresh game has a journal of its own; the one kept aside is never offered again.
    drawOnce(after, b);
    b.journalLog->waitDurable();
    QCOMPARE(journal::parse(fileBytes(after.path(kJournal))).draws.size(), 1);
    after.close();
    // Questions are cleared so that the check after reopening counts only what this open asks.
    after.dialogs.questions.clear();
    after.open();
    QVERIFY(after.dialogs.questions.isEmpty());
    // A normal close of the fresh game raises no question, and reopening adds no second archive.
    QCOMPARE(archives(after).size(), 1);
}

void TestJournal::journalNeverFollowsALink()
{
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("target.txt"));
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me\n");
    }
    TestStage t;
    dressFolder(t);
    // The journal path is a symbolic link to a file outside the stage folder.
    QVERIFY(QFile::link(target, t.path(kJournal)));
    MainWin &w = t.open();
    drawOnce(t, w);
    drawOnce(t, w);
    w.journalLog->waitDurable();
    // Delivers any queued message before the counts are read.
    QCoreApplication::processEvents();
    QCOMPARE(fileBytes(target), QByteArray("keep me\n"));
    // Told once, not at every draw.
    QCOMPARE(t.dialogs.messages.size(), 1);
    QVERIFY(t.dialogs.messages.first().contains(QStringLiteral("抽選の記録")));
}

void TestJournal::drawRecordForTheOrganiser()
{
    TestStage t;
    t.now = [] { return QDateTime(QDate(2026, 12, 13), QTime(11, 30, 5)); };
    dressFolder(t);
    MainWin &w = t.open();
    playGame(t, w);
    // The menu item is found by its object name.
    QAction *item = w.MenuBar1->item(QStringLiteral("kirokumenu"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("抽選記録を保存..."));

    // Cancelled: nothing written, nothing said.
    item->trigger();
    QCOMPARE(t.dialogs.folderRequests.size(), 1);
    // The request text ends with a space and the stage folder.
    QVERIFY(t.dialogs.folderRequests.first().endsWith(u' ' + t.path()));
    QVERIFY(t.dialogs.messages.isEmpty());

    QTemporaryDir chosen;
    t.dialogs.folders = {chosen.path()};
    item->trigger();
    // The file name carries the clock's time down to the minute; the seconds appear only inside
    // the rows.
    const QString path = QDir(chosen.path()).filePath(QStringLiteral("抽選記録-20261213-1130.csv"));
    const QByteArray bytes = fileBytes(path);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(t.dialogs.messages.size(), 1);
    QVERIFY(t.dialogs.messages.first().contains(path));

    // The record is CP932 text with CRLF line ends; splitting on CRLF puts the header at index 0.
    const QStringList lines = text::decodeCp932(bytes).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral("抽選順,番号,時刻,赤,緑,青"));
    // One row per draw, numbered from 1 in draw order, each stamped with the fixed clock time.
    for (int i = 0; i < 5; ++i) {
        const DrawnEntry &e = w.cList.at(i);
        QCOMPARE(lines.value(1 + i), QStringLiteral("%1,%2,2026/12/13 11:30:05,%3,%4,%5")
                                         .arg(i + 1)
                                         .arg(e.text)
                                         .arg(e.red)
                                         .arg(e.green)
                                         .arg(e.blue));
    }
    // An empty line separates the draw table from the prize table.
    QCOMPARE(lines.value(6), QString());
    QCOMPARE(lines.value(7), QStringLiteral("景品順,時刻,景品名,残り"));
    // Two prize rows, numbered 1 and 2, follow the prize header.
    QVERIFY(lines.value(8).startsWith(QStringLiteral("1,2026/12/13 11:30:05,")));
    QVERIFY(lines.value(9).startsWith(QStringLiteral("2,2026/12/13 11:30:05,")));
    // Shift_JIS, as Excel on a Japanese Windows machine reads it.
    QVERIFY(bytes.startsWith(text::encode(QStringLiteral("抽選順")).bytes));
}

QTEST_MAIN(TestJournal)
#include "tst_journal_win.moc"
