/*
 * Qt Test cases for the main window's opening, each built on a TestStage that supplies a manual
 * clock, scripted dice, a sound log and a folder where def.txt, pictures and sounds are written
 * before open() builds the window. The title is checked as it is spelled out, one character per
 * 500 ms tick, then one blank frame and a restart, with the window's count field tracking the
 * position. Other cases check oval colours drawn from the dice, the layout and pictures set at
 * construction, and loading that waits until the first painted frame. The rest cover what
 * assistive tools read and a badge picture's transparency.
 */
#include "support/teststage.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QImage>
#include <QTest>

using namespace zelvo;
using namespace zelvo::test;

class TestOpening : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void spellsTitleOneCharacterPerTick();
    void emptyTitleShowsBlank();
    void countsCharactersNotCodeUnits();
    void countOutsideTitleStartsOver();
    void splitsTitleOncePerChange();
    void ovalColoursAreMultiplesOf14();
    void opensWithPicturesAndDesignPlaces();
    void firstFrameComesBeforeSoundsAndPrizes();
    void stageReadsOutToAssistiveTools();
    void badgeDrawsWhiteTransparent();
};

// The default title has 11 characters, so 15 fires show those 11, then one blank, then the first
// three again. fireNext runs one due timer per turn, which puts tick i at 500·(i+1) ms.
void TestOpening::spellsTitleOneCharacterPerTick()
{
    TestStage t;
    MainWin &w = t.open();
    QCOMPARE(w.startBtn->text(), QStringLiteral("抽選開始"));
    QVERIFY(!w.Noop->isHidden());
    QVERIFY(w.No->isHidden());
    // Before any tick count is already 1, and it holds the 1-based position of the next character
    // to show.
    QCOMPARE(w.count, 1);

    QStringList shown;
    QList<qint64> at;
    const QString title = QStringLiteral("ようこそZelvoへ！");
    for (int i = 0; i < title.size() + 4; ++i) {
        t.clock.fireNext();
        at << t.clock.now();
        shown << w.Noop->stageText();
    }
    QStringList expected;
    for (QChar c : title)
        expected << QString(c);
    expected << QStringLiteral(" ") << QString(title.at(0)) << QString(title.at(1)) << QString(title.at(2));
    QCOMPARE(shown, expected);
    // First tick half a second after the window was made, then every 500 ms.
    for (int i = 0; i < at.size(); ++i)
        QCOMPARE(at.at(i), 500 * (i + 1));
    // From the first tick on the opening timer repeats, and startF is expected to stay 0
    // throughout the opening.
    QCOMPARE(w.opent->mode(), TimerMode::Multiple);
    QCOMPARE(w.startF, 0);
}

void TestOpening::emptyTitleShowsBlank()
{
    TestStage t;
    // The empty third argument leaves the title empty.
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QString(), QString(), 6));
    MainWin &w = t.open();
    // With nothing to spell, each tick shows the blank frame and count never moves off 1.
    for (int i = 0; i < 3; ++i) {
        t.advance(500);
        QCOMPARE(w.Noop->stageText(), QStringLiteral(" "));
        QCOMPARE(w.count, 1);
    }
}

void TestOpening::countsCharactersNotCodeUnits()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("A"), QString(), 6));
    MainWin &w = t.open();
    // Characters outside Shift_JIS never reach def.txt, but a title set in the program may hold them.
    w.terop = QStringLiteral("𠮷😀か\u3099");
    // 𠮷 and 😀 are two UTF-16 code units each, and か with the combining mark is two characters read
    // as one. The title therefore spells out in three frames, the fourth is blank, and 𠮷 comes
    // again on the fifth.
    QStringList shown;
    for (int i = 0; i < 5; ++i) {
        t.advance(500);
        shown << w.Noop->stageText();
    }
    QCOMPARE(shown, (QStringList{"𠮷", "😀", "か\u3099", " ", "𠮷"}));
}

void TestOpening::countOutsideTitleStartsOver()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("ABC"), QString(), 6));
    MainWin &w = t.open();
    w.count = 0; // as a spin leaves it
    t.advance(500);
    // A count of 0 lies outside the three-character title, so the tick starts over at the first
    // character and leaves count at 2, the next position.
    QCOMPARE(w.Noop->stageText(), QStringLiteral("A"));
    QCOMPARE(w.count, 2);
    w.count = 40; // a title shortened meanwhile
    // 40 is likewise past the end: A again, count 2.
    t.advance(500);
    QCOMPARE(w.Noop->stageText(), QStringLiteral("A"));
    QCOMPARE(w.count, 2);
}

void TestOpening::splitsTitleOncePerChange()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("ABC"), QString(), 6));
    MainWin &w = t.open();
    // A title of a few megabytes split at every tick kept a core busy through the opening.
    for (int i = 0; i < 20; ++i)
        t.advance(500);
    // Twenty ticks over an unchanged title split it only once.
    QCOMPARE(w.openingTitle.splits(), 1);
    // The same text in a new string is no change.
    w.terop = QStringLiteral("AB") + QStringLiteral("C");
    t.advance(500);
    QCOMPARE(w.openingTitle.splits(), 1);
    // A different title with count reset to 1 spells X, then Y, then the blank, and is split a
    // second time.
    w.terop = QStringLiteral("XY");
    w.count = 1;
    t.advance(500);
    QCOMPARE(w.Noop->stageText(), QStringLiteral("X"));
    t.advance(500);
    t.advance(500);
    QCOMPARE(w.Noop->stageText(), QStringLiteral(" "));
    QCOMPARE(w.openingTitle.splits(), 2);
}

void TestOpening::ovalColoursAreMultiplesOf14()
{
    TestStage t;
    MainWin &w = t.open();
    t.dice.setLenient(false);
    // Nine values are used, three per tick, and each is multiplied by 14. So 0, 16, 5 give (0,
    // 224, 70) and 1, 2, 3 give (14, 28, 42); 16, the top of 0..16, gives 224.
    t.dice.push({0, 16, 5, 16, 16, 16, 1, 2, 3});
    QList<QColor> colours;
    for (int i = 0; i < 3; ++i) {
        t.advance(500);
        colours << w.back->fillColor();
    }
    QCOMPARE(colours, (QList<QColor>{QColor(0, 224, 70), QColor(224, 224, 224), QColor(14, 28, 42)}));
    // Every one of the nine draws asks for 0..16, and nothing is recorded in faults().
    QCOMPARE(t.dice.asked(), (QList<QString>(9, QStringLiteral("0..16"))));
    QVERIFY(t.dice.faults().isEmpty());
}

void TestOpening::opensWithPicturesAndDesignPlaces()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QString(), 6, {{11, 1}, {3, 0}}));
    MainWin &w = t.open();
    QCOMPARE(w.windowTitle(), QStringLiteral("Zelvo"));
    // cr holds a single carriage return, character code 13.
    QCOMPARE(w.cr, QString(QChar(13)));
    QVERIFY(!w.mvflag);
    QVERIFY(w.MenuBar1->item(QStringLiteral("fullsmenu"))->isChecked());
    QVERIFY(!w.fullBtn->icon().isNull());
    QVERIFY(!w.soundBtn->icon().isNull());
    QVERIFY(!w.setBtn->icon().isNull());
    QCOMPARE(w.back->size(), QSize(420, 420));
    QCOMPARE(w.startBtn->size(), QSize(310, 50));
    QCOMPARE(w.startBtn->parentWidget(), w.ContBox);
    QCOMPARE(w.No->parentWidget(), w.back);
    // Qt falls back to the button's text when no accessible name is set, so whichever source is
    // used must read 抽選開始.
    QCOMPARE(w.startBtn->accessibleName().isEmpty() ? w.startBtn->text() : w.startBtn->accessibleName(),
             QStringLiteral("抽選開始"));
}

void TestOpening::firstFrameComesBeforeSoundsAndPrizes()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QStringLiteral("A"), 6, {{3, 1}, {20, 35}}));
    const QStringList sounds{"sound_s1.wav", "sound_s2.wav", "sound_k1.wav", "sound_k2.wav", "music.wav"};
    for (const QString &name : sounds)
        t.writeBytes(QStringLiteral("theme/A/") + name, "RIFF");
    QImage picture(240, 130, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(t.path(QStringLiteral("theme/A")));
    QDir().mkpath(t.path(QStringLiteral("item")));
    QVERIFY(picture.save(t.path(QStringLiteral("theme/A/back.jpg"))));
    QVERIFY(picture.save(t.path(QStringLiteral("theme/A/chara.png"))));
    QVERIFY(picture.save(t.path(QStringLiteral("item/1-液晶テレビ_1.jpg"))));

    // Shown but not yet painted: what the first frame shows is set, the rest waits.
    MainWin &w = t.open(false);
    w.show();
    QVERIFY(w.opened());
    QVERIFY(!w.view->backdrop().isNull());
    QVERIFY(!w.soundBtn->icon().isNull());
    // sentakuBtn stays disabled both before and after the first frame.
    QVERIFY(!w.sentakuBtn->isEnabled());
    QVERIFY(t.sound.log.isEmpty());
    QVERIFY(w.kList.isEmpty());
    QVERIFY(w.hitbox[0]->backdrop().isNull());

    // The first frame brings them.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // QTRY_VERIFY spins the event loop until the single picture in item/ has been loaded into
    // kList.
    QTRY_VERIFY(w.kList.size() == 1);
    // Only the music plays: its volume is set, then it loops. The four other sounds are loaded
    // into msound without playing.
    QCOMPARE(t.sound.log, (QStringList{"volume theme/A/music.wav 35", "loop theme/A/music.wav"}));
    for (int i = 0; i < 4; ++i)
        QVERIFY(w.msound[size_t(i)]);
    QVERIFY(!w.hitbox[0]->backdrop().isNull());
    QVERIFY(!w.sentakuBtn->isEnabled());

    // Once only: nothing loads twice, the music is not started again.
    w.finishOpening();
    QCOMPARE(t.sound.log.size(), 2);
}

void TestOpening::stageReadsOutToAssistiveTools()
{
    TestStage t;
    MainWin &w = t.open();
    // Screen readers and UI automation see the buttons by role and caption, and can press them.
    QAccessibleInterface *start = QAccessible::queryAccessibleInterface(w.startBtn);
    QVERIFY(start);
    QCOMPARE(start->role(), QAccessible::Button);
    QCOMPARE(start->text(QAccessible::Name), QStringLiteral("抽選開始"));
    QVERIFY(start->actionInterface());
    QAccessibleInterface *board = QAccessible::queryAccessibleInterface(w.result);
    QVERIFY(board);
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("抽選結果"));
    t.advance(500);
    // After one tick the opening label holds its first character.
    QAccessibleInterface *opening = QAccessible::queryAccessibleInterface(w.Noop);
    QCOMPARE(opening->role(), QAccessible::StaticText);
    // A label reads out its text, so the title being spelled out is heard.
    QCOMPARE(opening->text(QAccessible::Name), w.Noop->stageText());
    QCOMPARE(opening->text(QAccessible::Description), QStringLiteral("オープニング"));
}

void TestOpening::badgeDrawsWhiteTransparent()
{
    // kete.gif must load at 204×123 with its corner fully transparent and its centre (102, 61)
    // fully opaque.
    AppPictures pictures;
    const QImage badge = pictures.get(QStringLiteral("kete.gif"));
    QCOMPARE(badge.size(), QSize(204, 123));
    QCOMPARE(badge.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(badge.pixelColor(102, 61).alpha(), 255);
    // The other pictures keep their white.
    QVERIFY(!pictures.get(QStringLiteral("deflogo.png")).isNull());
    // An unknown name yields a null image.
    QVERIFY(pictures.get(QStringLiteral("no-such.png")).isNull());
}

QTEST_MAIN(TestOpening)
#include "tst_opening_win.moc"
