/*
 * Checks the prize introduction started by shokaiBtn_Action. In continuous mode one press steps
 * through every prize photo in item/ a second apart, and in one-per-click mode each press shows
 * the next prize. A final step clears the photo and text and brings back whatever was on show
 * before. Each test writes PNGs whose width encodes the row, opens the stage through
 * openWithPrizes and drives the fake clock, and runToEnd records every step as a time, a row and a
 * text. The tests also cover restoring the opening timer, reading photos fresh from the folder, a
 * held photo lane, and a prize draw or number spin cutting the introduction short.
 */
#include "support/teststage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Builds an in-memory PNG of one flat colour; only its size matters, since rowShown reads the row
// back from the width.
QByteArray photoBytes(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::cyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Row i's photo is 10 + i pixels wide, so the photo on show tells the row.
MainWin &openWithPrizes(TestStage &t, const QStringList &names, int introMode, bool afterANumber = true)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        t.writeBytes(QStringLiteral("item/") + names.at(i), photoBytes(QSize(10 + int(i), 10)));
    // Stored index 0 selects the introduction mode as the tests use it: 0 is continuous and 1 is
    // one per click.
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("年末ビンゴ"), QString(), 6, {{0, introMode}, {22, 0}}));
    MainWin &w = t.open();
    if (afterANumber) {
        // As after the first number: the opening animation is off, the number on show.
        w.opent->setMode(TimerMode::Off);
        w.Noop->hide();
        w.No->show();
        w.btnset(true);
    } else {
        t.advance(500); // the opening animation repeats from its first tick on
    }
    return w;
}

int rowShown(const MainWin &w)
{
    // Inverts the width rule of openWithPrizes, with -1 for no photo. This holds only for narrow
    // photos, since a 900-pixel photo is shown 280 wide.
    return w.kPhoto->backdrop().isNull() ? -1 : w.kPhoto->backdrop().width() - 10;
}

// One observed step: the milliseconds since the press, the row on show and the introduction text.
// The defaulted == and the QDebug operator let QCOMPARE compare and print whole lists.
struct Step
{
    qint64 at;
    int row;
    QString text;
    bool operator==(const Step &) const = default;
};

QDebug operator<<(QDebug d, const Step &s)
{
    return d << s.at << s.row << s.text;
}

// Every step of a running introduction until its timer stops, as times after start.
QList<Step> runToEnd(TestStage &t, MainWin &w, qint64 start)
{
    QList<Step> steps;
    // Fires the fake clock's next event and records the stage after it. It stops when the
    // introduction timer is off, when nothing is scheduled, or after 100 events, so a timer that
    // never stops cannot hang the test.
    for (int guard = 0; guard < 100 && w.kTime->mode() != TimerMode::Off && t.clock.fireNext(); ++guard)
        steps.append({t.clock.now() - start, rowShown(w), w.kText->stageText()});
    return steps;
}

} // namespace

class TestIntro : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void continuousTimeline();
    void onePerClick();
    void closingRestoresOpeningTimer_data();
    void closingRestoresOpeningTimer();
    void pressWhileRunningBringsNextSooner();
    void photosReadFromFolderAtEachStep();
    void stepsNeverWaitForAPhoto();
    void oneFewerAfterLastPieceHandedOut();
    void emptyCatalogueClosesAtOnce();
    void prizeDrawEndsIntroduction();
    void numberSpinEndsIntroduction();
};

void TestIntro::continuousTimeline()
{
    TestStage t;
    MainWin &w = openWithPrizes(t, {"1-液晶テレビ_2.png", "2-B_1.png", "3-C"}, 0);
    w.autoBox->setChecked(true);
    w.autoBox->setText(QStringLiteral("自動抽選停止"));
    w.autoTimer->setPeriod(1000);
    w.autoTimer->setMode(TimerMode::Single);
    w.hitbox[3]->show();
    w.keteibox->show();
    w.titleboxt[1]->setStageText(QStringLiteral("液晶テレビ"));

    // The setup puts auto draw, hitbox[3], keteibox and a title on show, so the press can be seen
    // clearing them.
    const qint64 start = t.clock.now();
    w.shokaiBtn_Action();
    QVERIFY(w.No->isHidden() && w.Noop->isHidden() && w.hitbox[3]->isHidden());
    QVERIFY(!w.kPhoto->isHidden());
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("年末ビンゴ"));
    QCOMPARE(w.autoTimer->mode(), TimerMode::Off);
    QVERIFY(!w.autoBox->isChecked());
    QCOMPARE(w.autoBox->text(), QStringLiteral("自動抽選開始"));

    const QList<Step> steps = runToEnd(t, w, start);
    // The first step comes 100 ms after the press and then one every 1000 ms. A name like
    // 1-X_2.png shows X, a carriage return and 2, a name without an underscore shows no count, and
    // the step after the last prize clears everything.
    const QList<Step> expected{{100, 0, QStringLiteral("液晶テレビ\r2")},
                               {1100, 1, QStringLiteral("B\r1")},
                               {2100, 2, QStringLiteral("C\r")},
                               {3100, -1, QString()}};
    QCOMPARE(steps, expected);
    QVERIFY(w.keteibox->isHidden());
    QVERIFY(!w.No->isHidden());
    QVERIFY(w.Noop->isHidden());
    QCOMPARE(w.opent->mode(), TimerMode::Off);
    QCOMPARE(w.kMax, 3);
}

void TestIntro::onePerClick()
{
    TestStage t;
    MainWin &w = openWithPrizes(t, {"1-A_2.png", "2-B_4.png"}, 1);
    w.shokaiBtn_Action();
    t.advance(99);
    QCOMPARE(rowShown(w), -1);
    t.advance(1);
    QCOMPARE(rowShown(w), 0);
    QCOMPARE(w.kText->stageText(), QStringLiteral("A\r2"));
    QCOMPARE(w.kMax, 1);
    t.advance(5000); // waits for the next press
    QCOMPARE(rowShown(w), 0);
    QCOMPARE(w.kTime->mode(), TimerMode::Off);

    w.shokaiBtn_Action();
    t.advance(100);
    QCOMPARE(rowShown(w), 1);
    QCOMPARE(w.kText->stageText(), QStringLiteral("B\r4"));
    QCOMPARE(w.kMax, 0);
    QVERIFY(w.No->isHidden());

    // A press with no prize left closes the introduction and brings the number back.
    w.shokaiBtn_Action();
    t.advance(100);
    QCOMPARE(rowShown(w), -1);
    QCOMPARE(w.kText->stageText(), QString());
    QVERIFY(!w.No->isHidden());
    QCOMPARE(w.kMax, 2);
}

void TestIntro::closingRestoresOpeningTimer_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("afterANumber");

    QTest::newRow("continuous after a number") << 0 << true;
    QTest::newRow("continuous during the opening") << 0 << false;
    QTest::newRow("one per click after a number") << 1 << true;
    // Only the first press stores the opening timer's mode: later ones find it off.
    QTest::newRow("one per click during the opening") << 1 << false;
}

void TestIntro::closingRestoresOpeningTimer()
{
    QFETCH(int, mode);
    QFETCH(bool, afterANumber);

    TestStage t;
    MainWin &w = openWithPrizes(t, {"1-A_2.png", "2-B_1.png"}, mode, afterANumber);
    const TimerMode before = w.opent->mode();
    // During the opening animation the opening timer repeats; after a number it is off.
    QCOMPARE(before, afterANumber ? TimerMode::Off : TimerMode::Multiple);
    // Two prizes: one press runs the whole show, or one press each and one to close.
    const int presses = mode == 0 ? 1 : 3;
    for (int i = 0; i < presses; ++i) {
        w.shokaiBtn_Action();
        QCOMPARE(w.opent->mode(), TimerMode::Off);
        t.advance(mode == 0 ? 3000 : 100);
    }
    QCOMPARE(w.kTime->mode(), TimerMode::Off);
    // Whatever mode the opening timer had before the first press comes back on close, together
    // with the number or the opening animation.
    QCOMPARE(w.opent->mode(), before);
    QCOMPARE(w.No->isHidden(), !afterANumber);
    QCOMPARE(w.Noop->isHidden(), afterANumber);
}

void TestIntro::pressWhileRunningBringsNextSooner()
{
    TestStage t;
    MainWin &w = openWithPrizes(t, {"1-A_1.png", "2-B_1.png", "3-C_1.png"}, 0);
    const qint64 start = t.clock.now();
    w.shokaiBtn_Action();
    t.advance(500);
    QCOMPARE(rowShown(w), 0);
    // A press while running brings the next prize 100 ms later, at 600 instead of 1100, and later
    // steps stay 1000 ms apart from it.
    w.shokaiBtn_Action();
    const QList<Step> steps = runToEnd(t, w, start);
    const QList<Step> expected{
        {600, 1, QStringLiteral("B\r1")}, {1600, 2, QStringLiteral("C\r1")}, {2600, -1, {}}};
    QCOMPARE(steps, expected);
}

void TestIntro::photosReadFromFolderAtEachStep()
{
    TestStage t;
    MainWin &w = openWithPrizes(t, {"1-A_1.png", "2-B_1.png"}, 0);
    // Changed after the load: the introduction shows the folder as it is now.
    t.writeBytes(QStringLiteral("item/1-A_1.png"), photoBytes(QSize(900, 33)));
    QFile::remove(t.path(QStringLiteral("item/2-B_1.png")));
    w.shokaiBtn_Action();
    t.advance(100);
    // The photo rewritten after loading shows, its width of 900 cut to 280. The removed B photo
    // leaves no backdrop, while B's text still shows.
    QCOMPARE(w.kPhoto->backdrop().size(), QSize(280, 33));
    t.advance(1000);
    QVERIFY(w.kPhoto->backdrop().isNull());
    QCOMPARE(w.kText->stageText(), QStringLiteral("B\r1"));
}

void TestIntro::stepsNeverWaitForAPhoto()
{
    TestStage t;
    // With the lane held, photo decoding runs only when runNext is called, so the test decides
    // when each reading arrives.
    t.photoLane.setHeld(true);
    MainWin &w = openWithPrizes(t, {"1-A_1.png", "2-B_1.png", "3-C_1.png"}, 0);
    QVERIFY(t.photoLane.runNext()); // A, as at the load
    w.shokaiBtn_Action();
    // A is read again from the folder before its step.
    QCOMPARE(t.photoLane.waiting(), (QStringList{"1-A_1.png", "2-B_1.png", "3-C_1.png"}));
    t.advance(100);
    QCOMPARE(rowShown(w), 0); // the copy of the load, until the new reading is in
    // After A's step, B's reading comes first, ahead of A's pending re-reading.
    QCOMPARE(t.photoLane.waiting(), (QStringList{"2-B_1.png", "1-A_1.png", "3-C_1.png"}));
    t.advance(1000);
    QCOMPARE(w.kText->stageText(), QStringLiteral("B\r1"));
    QCOMPARE(rowShown(w), -1); // not in yet: the canvas waits, and the stage does not
    QCOMPARE(t.photoLane.waiting().value(0), QStringLiteral("2-B_1.png"));
    QVERIFY(t.photoLane.runNext());
    QCOMPARE(rowShown(w), 1);
    // By now only A and B have been decoded.
    QCOMPARE(t.photoLane.decoded, (QStringList{"1-A_1.png", "2-B_1.png"}));
}

void TestIntro::oneFewerAfterLastPieceHandedOut()
{
    TestStage t;
    MainWin &w = openWithPrizes(t, {"1-A_2.png", "2-B_1.png"}, 0);
    t.dice.setLenient(false);
    t.dice.push({0, 0, 0});
    for (int i = 0; i < 25; ++i)
        t.dice.push(1); // r = 2: B
    w.KeihinSelect();
    t.advance(2900);
    QCOMPARE(w.kText->stageText(), QStringLiteral("B\r終了！"));
    QVERIFY(t.dice.faults().isEmpty());

    // B's only piece was drawn, so the introduction skips it: A shows at 100 ms, then the close
    // comes at 1100.
    const qint64 start = t.clock.now();
    w.shokaiBtn_Action();
    const QList<Step> expected{{100, 0, QStringLiteral("A\r2")}, {1100, -1, {}}};
    QCOMPARE(runToEnd(t, w, start), expected);
}

void TestIntro::emptyCatalogueClosesAtOnce()
{
    TestStage t;
    MainWin &w = openWithPrizes(t, {}, 0);
    w.shokaiBtn_Action();
    QVERIFY(w.No->isHidden());
    // With no prize files, the first step at 100 ms closes at once and the number shows again.
    t.advance(100);
    QCOMPARE(w.kTime->mode(), TimerMode::Off);
    QVERIFY(!w.No->isHidden());
    QCOMPARE(w.kText->stageText(), QString());
    QCOMPARE(w.kMax, 0);
}

void TestIntro::prizeDrawEndsIntroduction()
{
    TestStage t;
    MainWin &w = openWithPrizes(t, {"1-A_2.png", "2-B_2.png", "3-C_2.png"}, 0);
    w.shokaiBtn_Action();
    t.advance(1100);
    QCOMPARE(rowShown(w), 1);

    w.KeihinSelect();
    // The prize draw stops both the introduction timer and the opening timer, and its own result
    // text stays on past the introduction's timing.
    QCOMPARE(w.kTime->mode(), TimerMode::Off);
    QCOMPARE(w.kMax, 3);
    QCOMPARE(w.opent->mode(), TimerMode::Off);
    t.advance(2900);
    QCOMPARE(w.kText->stageText(), QStringLiteral("A\r残り 1"));
    t.advance(5000);
    QCOMPARE(w.kText->stageText(), QStringLiteral("A\r残り 1"));

    // The next introduction starts from the first prize again.
    w.shokaiBtn_Action();
    t.advance(100);
    QCOMPARE(rowShown(w), 0);
    QCOMPARE(w.kText->stageText(), QStringLiteral("A\r1"));
}

void TestIntro::numberSpinEndsIntroduction()
{
    TestStage t;
    MainWin &w = openWithPrizes(t, {"1-A_2.png", "2-B_2.png", "3-C_2.png"}, 0);
    w.startBtn->setText(QStringLiteral("スタート")); // between draws
    w.shokaiBtn_Action();
    t.advance(1100);
    QCOMPARE(w.kMax, 1);

    // A number spin between draws stops the introduction and clears its photo and text. 5000 ms
    // later nothing has come back.
    w.StartBtnpush();
    QCOMPARE(w.kTime->mode(), TimerMode::Off);
    QVERIFY(!w.No->isHidden());
    QVERIFY(w.kPhoto->backdrop().isNull());
    QCOMPARE(w.kText->stageText(), QString());
    QCOMPARE(w.kMax, 3);
    t.advance(5000);
    QCOMPARE(w.kMax, 3);
    QCOMPARE(w.kText->stageText(), QString());
}

QTEST_MAIN(TestIntro)
#include "tst_intro_win.moc"
