/*
 * Runs the whole stage through TestStage to check the message table: how message.txt is read into
 * MainWin::mess, and how a key from 1 to 9 puts that line of the table into both title boxes for
 * one second before the event title returns. Each test writes its files first and then opens the
 * stage. t.advance moves the stage clock, so the edge between 999 ms and 1000 ms is checked
 * without real waiting.
 */
#include "support/teststage.h"

#include <QTest>

using namespace zelvo;
using namespace zelvo::test;

class TestMessages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsTable_data();
    void loadsTable();
    void keyShowsLineForOneSecond_data();
    void keyShowsLineForOneSecond();
    void secondKeyRestartsTheSecond();
    void prizeNameGivesWayToTitle();
};

void TestMessages::loadsTable_data()
{
    // A default QByteArray is null while QByteArray("") is empty but not null; loadsTable tells
    // the two apart, so "no file" writes nothing and the next row writes a zero-byte file.
    QTest::addColumn<QByteArray>("file"); // nothing for no file
    QTest::addColumn<QString>("mess");
    QTest::newRow("no file") << QByteArray() << QString();
    QTest::newRow("empty file is one empty line") << QByteArray("") << QStringLiteral("\n");
    QTest::newRow("lines with LF") << QByteArray("A\n\nC\n") << QStringLiteral("A\n\nC\n");
    QTest::newRow("last line without end") << QByteArray("A\nB") << QStringLiteral("A\nB\n");
    QTest::newRow("CR LF") << QByteArray("A\r\nB\r\n") << QStringLiteral("A\nB\n");
    QTest::newRow("shift_jis") << QByteArray::fromHex("8372839383535c6e") << QStringLiteral("ビンゴ\\n\n");
    // The UTF-8 byte-order mark is dropped, leaving only the one character and its line end.
    QTest::newRow("utf-8 with bom") << QByteArray("\xef\xbb\xbf\xe3\x81\x82\n") << QStringLiteral("あ\n");
}

void TestMessages::loadsTable()
{
    QFETCH(QByteArray, file);
    TestStage t;
    // isNull rather than isEmpty, so the empty-file row still writes a file.
    if (!file.isNull())
        t.writeBytes(QStringLiteral("message.txt"), file);
    MainWin &w = t.open();
    // QTEST compares against the "mess" column of the current row without a QFETCH.
    QTEST(w.mess, "mess");
}

// Key 2 hits the empty second line, so nothing changes; keys past the three-line table, 0, a
// letter, a full-width digit and a space show nothing either.
void TestMessages::keyShowsLineForOneSecond_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown"); // empty: nothing happens
    QTest::newRow("key 1") << QStringLiteral("1") << QStringLiteral("リーチの方は手を挙げて！");
    QTest::newRow("key 2 empty line") << QStringLiteral("2") << QString();
    QTest::newRow("key 3") << QStringLiteral("3") << QStringLiteral("C");
    QTest::newRow("key 4 beyond file") << QStringLiteral("4") << QString();
    QTest::newRow("key 9 beyond file") << QStringLiteral("9") << QString();
    QTest::newRow("key 0") << QStringLiteral("0") << QString();
    QTest::newRow("letter") << QStringLiteral("a") << QString();
    QTest::newRow("full-width 1") << QStringLiteral("１") << QString();
    QTest::newRow("space") << QStringLiteral(" ") << QString();
}

void TestMessages::keyShowsLineForOneSecond()
{
    QFETCH(QString, key);
    QFETCH(QString, shown);
    TestStage t;
    // The def file makes 忘年会 the event title, which both boxes show again once the message's
    // second is over.
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("忘年会"), QString(), 6));
    t.writeText(QStringLiteral("message.txt"), QStringLiteral("リーチの方は手を挙げて！\n\nC\n"));
    MainWin &w = t.open();
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("忘年会"));

    // Sent as a real key to the stage, which hands every key to the message step.
    w.KeyDown(key);
    // An empty shown means the title never changed, so the title is expected throughout.
    const QString expected = shown.isEmpty() ? QStringLiteral("忘年会") : shown;
    QCOMPARE(w.titleboxt[0]->stageText(), expected);
    QCOMPARE(w.titleboxt[1]->stageText(), expected);
    // At 999 ms the line is still shown and at 1000 ms the title is back: the line lasts exactly
    // one second.
    t.advance(999);
    QCOMPARE(w.titleboxt[1]->stageText(), expected);
    t.advance(1);
    QCOMPARE(w.titleboxt[0]->stageText(), QStringLiteral("忘年会"));
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("忘年会"));
}

void TestMessages::secondKeyRestartsTheSecond()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), QString(), 6));
    t.writeText(QStringLiteral("message.txt"), QStringLiteral("一\n二\n三\n四\n五\n六\n七\n八\n九\n十\n"));
    MainWin &w = t.open();
    // These keys go through QTest::keyClick on the view as real key events, not through KeyDown.
    QTest::keyClick(w.view, Qt::Key_1);
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("一"));
    // The second key at 500 ms restarts the second: 二 is still shown 999 ms after it (1499 ms
    // after the first key) and gives way only at 1500 ms.
    t.advance(500);
    QTest::keyClick(w.view, Qt::Key_2);
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("二"));
    t.advance(999);
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("二"));
    t.advance(1);
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("T"));
    // No key reaches the tenth line.
    QTest::keyClick(w.view, Qt::Key_9);
    // Key 9 shows the ninth line, 九; the tenth line, 十, has no key.
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("九"));
}

void TestMessages::prizeNameGivesWayToTitle()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("イベント"), QString(), 6));
    t.writeText(QStringLiteral("message.txt"), QStringLiteral("おめでとう！\n"));
    MainWin &w = t.open();
    // As a decided prize leaves the title.
    w.titleboxt[0]->setStageText(QStringLiteral("液晶テレビ"));
    w.titleboxt[1]->setStageText(QStringLiteral("液晶テレビ"));
    w.KeyDown(QStringLiteral("1"));
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("おめでとう！"));
    t.advance(1000);
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("イベント"));
}

QTEST_MAIN(TestMessages)
#include "tst_messages_win.moc"
