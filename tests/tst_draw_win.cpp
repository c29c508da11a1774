/*
 * Exercises the number draw on a main window opened from a generated def.txt over a scripted
 * clock, dice, sound log and dialog log. Each test presses start, or calls the timer and
 * auto-pause handlers directly, then fires timers one at a time through runSpin. It checks the
 * order of shown numbers, the gaps between ticks, the dice ranges asked, the drawn list and the
 * flags. The helpers compare recorded gaps against autoStopGaps, count dice requests per range
 * with asks, and condense a draw that may need a stop press into drawOnce.
 */
#include "stage/draw.h"
#include "support/teststage.h"

#include <QTest>
#include <algorithm>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Texts the start button shows when idle, while spinning and after a stop press, then the message
// shown once no number in the range is left.
const QString kStart = QStringLiteral("スタート");
const QString kStop = QStringLiteral("ストップ");
const QString kStopping = QStringLiteral("選択中！");
const QString kAllDrawn = QStringLiteral("全ての番号を選択しました！");

// Writes def.txt from the range and the (key, value) option pairs before opening, so each test
// starts from exactly these settings; the pairs go to defText as they stand.
MainWin &openStage(TestStage &t, int mini, int max, std::initializer_list<std::pair<int, int>> options)
{
    t.writeText(QStringLiteral("def.txt"), defText(mini, max, QStringLiteral("T"), QString(), 6, options));
    return t.open();
}

// Gives the window two sound effects so the sound log records them: with sFlag set, the spin loops
// msound[0] and the end of the draw plays msound[1].
void loadSpinSounds(TestStage &t, MainWin &w)
{
    t.writeBytes(QStringLiteral("sound/sound_s1.wav"), "RIFF");
    t.writeBytes(QStringLiteral("sound/sound_s2.wav"), "RIFF");
    w.sFlag = true;
    w.msound[0] = t.sound.open(t.path(QStringLiteral("sound/sound_s1.wav")), SoundKind::Effect);
    w.msound[1] = t.sound.open(t.path(QStringLiteral("sound/sound_s2.wav")), SoundKind::Effect);
}

// One tick of the spin timer as the audience sees it.
struct Tick
{
    // Clock time, in ms, right after the timer fired.
    qint64 at;
    QString shown;
};

// Fires timers until the draw completes, recording every tick of the spin.
QList<Tick> runSpin(TestStage &t, MainWin &w, int guard = 500)
{
    QList<Tick> ticks;
    // The guard bounds the loop at 500 ticks, so a spin that never turns its timer off fails the
    // comparisons instead of hanging the test.
    while (w.Stimer->mode() != TimerMode::Off && guard-- > 0) {
        t.clock.fireNext();
        ticks.append({t.clock.now(), w.No->stageText()});
    }
    return ticks;
}

// Times between ticks, starting from `from`.
QList<qint64> gaps(const QList<Tick> &ticks, qint64 from)
{
    QList<qint64> out;
    for (const Tick &tick : ticks) {
        // The first gap is measured from `from`, usually the moment of the press, and each later
        // gap from the tick before it.
        out.append(tick.at - from);
        from = tick.at;
    }
    return out;
}

// The waits of an auto-stop spin of length n, as the rhythm table gives them.
QList<qint64> autoStopGaps(int n)
{
    // Example n = 10: 20, then 22 to 28 for i = 1..4, then 202, 204, 206, 208, 210: ten waits,
    // with the last five slow.
    QList<qint64> out{20};
    for (int i = 1; i <= n - 6; ++i)
        out.append(20 + 2 * i);
    out.append(202);
    for (int ms : {204, 206, 208, 210})
        out.append(ms);
    // For n below 6 the loop adds nothing and mid cuts the slow tail short, so n = 0 or negative
    // gives an empty list.
    return out.mid(0, n);
}

// Counts requests for one exact range string such as "1..73", optionally only those made after
// index `from`, so a test can count the rolls after a press.
int asks(const ScriptedRandom &dice, const QString &range, int from = 0)
{
    return int(dice.asked().mid(from).count(range));
}

// Returns the 1-based numbers whose flag in P is 1, in ascending order.
QList<int> flagged(const MainWin &w)
{
    QList<int> out;
    for (int i = 0; i < kFlagCount; ++i) {
        if (w.P[i] == 1)
            out.append(i + 1);
    }
    return out;
}

QStringList drawnTexts(const MainWin &w)
{
    QStringList out;
    for (const DrawnEntry &e : w.cList)
        out.append(e.text);
    return out;
}

// A whole draw: start, and for a spin that never ends by itself, a stop press.
void drawOnce(TestStage &t, MainWin &w)
{
    w.StartBtnpush();
    // When sousa[1] is nonzero or sousa[2] is not positive, the spin is treated as one needing a
    // stop press; one tick is fired first so the second press lands mid-spin rather than on the
    // start.
    if (w.sousa[1] != 0 || w.sousa[2] <= 0) {
        t.clock.fireNext();
        w.StartBtnpush();
    }
    runSpin(t, w);
}

} // namespace

class TestDraw : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void autoStopSpinSkipsDrawnNumbers();
    void autoStopRhythm_data();
    void autoStopRhythm();
    void stopPressEndsOnFourthTick_data();
    void stopPressEndsOnFourthTick();
    void returnWhileStoppingChangesNothing();
    void singleNumberRange();
    void firstPressLeavesOpening();
    void startPressLeavesPrizeDisplay();
    void autoBoxBeforeFirstPress();
    void autoDrawingRunsAndStops();
    void autoTimerRestartsHandStartedSpin();
    void autoPauseOfHandEditedSetting_data();
    void autoPauseOfHandEditedSetting();
    void externalOrder_data();
    void externalOrder();
    void missingOrderFile();
    void orderFileTooLarge();
    void rangeOutsideFlags_data();
    void rangeOutsideFlags();
    void exhaustedRangeNeverHangs();
};

void TestDraw::autoStopSpinSkipsDrawnNumbers()
{
    TestStage t;
    // Option 2 gives a spin of 10 ticks, option 12 a one-step auto pause, and option 1 at 0 the
    // auto-stop mode, going by how the other tests use these keys.
    MainWin &w = openStage(t, 1, 75, {{1, 0}, {2, 10}, {12, 1}});
    loadSpinSounds(t, w);
    // 5 and 9 count as drawn already: the spin must pass over them.
    w.P[4] = w.P[8] = 1;
    w.cList = {{QStringLiteral("5"), 0, 0, 0}, {QStringLiteral("9"), 0, 0, 0}};
    // Strict dice: any roll off the script is recorded as a fault, which the faults and remaining
    // checks below turn into failures.
    t.dice.setLenient(false);
    // Each step rolls the rank of its number among the 73 undrawn ones, then the colour.
    t.dice.push({5, 1, 2, 3}); // the fifth undrawn number is 6: 5 is passed over
    t.dice.push({8, 4, 5, 6}); // the eighth is 10: 9 is passed over
    for (int rank : {38, 39, 40, 41, 42, 43})
        t.dice.push({rank, 16, 0, 8}); // 40 to 45
    t.dice.push({68, 7, 8, 9});        // last step, 70: its colour is the entry's
    t.dice.push(2);                    // the character picture

    const qint64 pressed = t.clock.now();
    w.startBtn->click();
    QCOMPARE(w.startBtn->text(), kStop);
    QVERIFY(!w.sentakuBtn->isEnabled() && !w.shokaiBtn->isEnabled() && !w.kakuBtn->isEnabled());
    const QList<Tick> ticks = runSpin(t, w);

    // Nine numbered steps plus a last tick; only the first nine texts are compared.
    QCOMPARE(ticks.size(), 10);
    QStringList shown;
    for (const Tick &tick : ticks.mid(0, 9))
        shown << tick.shown;
    QCOMPARE(shown, (QStringList{"6", "10", "40", "41", "42", "43", "44", "45", "70"}));
    QCOMPARE(gaps(ticks, pressed), autoStopGaps(10));
    QVERIFY2(t.dice.faults().isEmpty(), qPrintable(t.dice.faults().join(u'\n')));
    QCOMPARE(t.dice.remaining(), 0);
    // One roll per step for the number, whatever is drawn already.
    QCOMPARE(asks(t.dice, QStringLiteral("1..73")), 9);

    QCOMPARE(w.cList.size(), 3);
    const DrawnEntry &e = w.cList.last();
    QCOMPARE(e.text, QStringLiteral("70"));
    // The entry keeps the colour of its last step, and the backdrop is repainted with the same
    // colour.
    QCOMPARE(QColor(e.red, e.green, e.blue), QColor(98, 112, 126));
    QCOMPARE(w.back->fillColor(), QColor(98, 112, 126));
    QCOMPARE(w.P[69], 1);
    QCOMPARE(flagged(w), (QList<int>{5, 9, 70}));

    QCOMPARE(w.startBtn->text(), kStart);
    QVERIFY(w.startBtn->isEnabled());
    QVERIFY(w.sentakuBtn->isEnabled() && w.shokaiBtn->isEnabled() && w.kakuBtn->isEnabled());
    QVERIFY(!w.hitbox[2]->isHidden());
    QVERIFY(w.hitbox[0]->isHidden() && w.hitbox[1]->isHidden() && w.hitbox[3]->isHidden());
    QCOMPARE(w.autoTimer->mode(), TimerMode::Off);
    // The spin sound loops from the press, stops at the end, and the end sound plays once.
    QCOMPARE(t.sound.log,
             (QStringList{"loop sound/sound_s1.wav", "stop sound/sound_s1.wav", "play sound/sound_s2.wav"}));
}

void TestDraw::autoStopRhythm_data()
{
    QTest::addColumn<int>("length");
    // With length 6 the ramp loop adds nothing, so the 202 ms wait comes right after the first 20
    // ms tick.
    QTest::newRow("length 6: slow from the first tick") << 6;
    QTest::newRow("length 10") << 10;
    QTest::newRow("length 50") << 50;
}

void TestDraw::autoStopRhythm()
{
    QFETCH(int, length);
    TestStage t;
    MainWin &w = openStage(t, 1, 75, {{1, 0}, {2, length}});
    const qint64 pressed = t.clock.now();
    w.StartBtnpush();
    const QList<Tick> ticks = runSpin(t, w);
    QCOMPARE(gaps(ticks, pressed), autoStopGaps(length));
    // One number roll per tick except one: length 10 asks "1..75" nine times.
    QCOMPARE(asks(t.dice, QStringLiteral("1..75")), length - 1);
    QCOMPARE(w.cList.size(), 1);
}

void TestDraw::stopPressEndsOnFourthTick_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("pressAfter"); // ticks before the press
    QTest::addColumn<QList<qint64>>("before");
    QTest::addColumn<QList<qint64>>("after");

    // After a stop press the spin always runs four more ticks; auto-stop mode slows by 2 ms per
    // tick from 200, while start-then-stop mode waits a flat 200.
    const QList<qint64> autoAfter{200, 202, 204, 206};
    const QList<qint64> handAfter{200, 200, 200, 200};
    QTest::newRow("auto stop, on the tick before the end")
        << 0 << 10 << 9 << autoStopGaps(10).mid(0, 9) << autoAfter;
    QTest::newRow("auto stop, in the fast phase") << 0 << 10 << 2 << QList<qint64>{20, 22} << autoAfter;
    QTest::newRow("auto stop, spin length 0")
        << 0 << 0 << 6 << QList<qint64>{20, 22, 24, 26, 28, 30} << autoAfter;
    QTest::newRow("auto stop, spin length -7") << 0 << -7 << 3 << QList<qint64>{20, 22, 24} << autoAfter;
    // QList(12, 20) is twelve gaps of 20 ms: in start-then-stop mode the spin keeps its fast pace
    // until pressed.
    QTest::newRow("start then stop") << 1 << 10 << 12 << QList<qint64>(12, 20) << handAfter;
    QTest::newRow("start then stop, spin length 0") << 1 << 0 << 4 << QList<qint64>(4, 20) << handAfter;
}

void TestDraw::stopPressEndsOnFourthTick()
{
    QFETCH(int, mode);
    QFETCH(int, length);
    QFETCH(int, pressAfter);
    QFETCH(QList<qint64>, before);
    QFETCH(QList<qint64>, after);
    TestStage t;
    MainWin &w = openStage(t, 1, 75, {{1, mode}, {2, length}});
    loadSpinSounds(t, w);
    const qint64 started = t.clock.now();
    w.StartBtnpush();
    QList<Tick> ticks;
    for (int i = 0; i < pressAfter; ++i) {
        t.clock.fireNext();
        ticks.append({t.clock.now(), w.No->stageText()});
    }
    QCOMPARE(gaps(ticks, started), before);
    QCOMPARE(w.startBtn->text(), kStop);

    const qint64 pressed = t.clock.now();
    // Snapshot of the dice log, so only rolls made after the press are counted below.
    const int asked = int(t.dice.asked().size());
    w.startBtn->click();
    QCOMPARE(w.startBtn->text(), kStopping);
    QVERIFY(!w.startBtn->isEnabled());
    QCOMPARE(t.sound.log.last(), QStringLiteral("stop sound/sound_s1.wav"));

    const QList<Tick> rest = runSpin(t, w);
    QCOMPARE(gaps(rest, pressed), after);
    // Four ticks after the press but three number rolls.
    QCOMPARE(asks(t.dice, QStringLiteral("1..75"), asked), 3);
    QCOMPARE(w.startBtn->text(), kStart);
    QCOMPARE(w.cList.size(), 1);
}

void TestDraw::returnWhileStoppingChangesNothing()
{
    TestStage t;
    MainWin &w = openStage(t, 1, 75, {{1, 1}, {2, 10}});
    w.StartBtnpush();
    t.clock.fireNext();
    w.StartBtnpush();
    const qint64 due = t.clock.nextDue();
    const int asked = int(t.dice.asked().size());
    w.StartBtnpush(); // Return reaches the press even while the button is disabled
    QCOMPARE(w.startBtn->text(), kStopping);
    // The press leaves the stopping countdown at 4 and the 200 ms period; a second stop press
    // would otherwise restart or shorten the tail.
    QCOMPARE(w.count, 4);
    QCOMPARE(w.Stimer->period(), 200);
    QCOMPARE(t.clock.nextDue(), due);
    QCOMPARE(int(t.dice.asked().size()), asked);
    runSpin(t, w);
    QCOMPARE(w.cList.size(), 1);
}

void TestDraw::singleNumberRange()
{
    TestStage t;
    MainWin &w = openStage(t, 7, 7, {{2, 10}});
    w.StartBtnpush();
    const QList<Tick> ticks = runSpin(t, w);
    for (const Tick &tick : ticks)
        QCOMPARE(tick.shown, QStringLiteral("7"));
    QCOMPARE(drawnTexts(w), QStringList{"7"});

    w.StartBtnpush();
    QCOMPARE(t.dialogs.messages, QStringList{kAllDrawn});
    QCOMPARE(w.Stimer->mode(), TimerMode::Off);
    QCOMPARE(w.startBtn->text(), kStart);
    // The opening colours come back once the message is dismissed.
    QCOMPARE(w.opent->mode(), TimerMode::Multiple);
    // Each further press while all numbers are drawn shows the message again rather than starting
    // a spin.
    w.StartBtnpush();
    QCOMPARE(t.dialogs.messages.size(), 2);
}

void TestDraw::firstPressLeavesOpening()
{
    TestStage t;
    MainWin &w = openStage(t, 1, 75, {{2, 10}});
    // Lets the opening animation run long enough to show its placeholder before the first press.
    t.advance(1000);
    QVERIFY(!w.Noop->isHidden());
    w.OpenTmode = 2;
    w.StartBtnpush();
    // The first press ends the opening mode and its timer, swaps the placeholder for the number
    // label, and starts a 10-tick spin whose first tick is due 20 ms later.
    QCOMPARE(w.OpenTmode, 0);
    QCOMPARE(w.opent->mode(), TimerMode::Off);
    QVERIFY(w.Noop->isHidden());
    QVERIFY(!w.No->isHidden());
    QCOMPARE(w.startBtn->text(), kStop);
    QCOMPARE(w.count, 10);
    QCOMPARE(w.Stimer->mode(), TimerMode::Multiple);
    QCOMPARE(t.clock.nextDue(), t.clock.now() + 20);
}

void TestDraw::startPressLeavesPrizeDisplay()
{
    TestStage t;
    MainWin &w = openStage(t, 1, 75, {{2, 10}});
    drawOnce(t, w);
    // A prize on show, as the prize draw leaves it.
    w.No->hide();
    QImage photo(280, 200, QImage::Format_RGB32);
    photo.fill(Qt::red);
    w.kPhoto->setBackdrop(photo);
    w.kText->setStageText(QStringLiteral("液晶テレビ\r残り 1"));
    w.kTime->setMode(TimerMode::Multiple);
    w.OpenTmode = 2;
    w.kList = {PrizeRow{}, PrizeRow{}, PrizeRow{}};
    w.kMax = 1;

    // A spin started by the automatic pause leaves the prize on show.
    w.autoTimer_Action();
    QVERIFY(w.No->isHidden());
    runSpin(t, w);

    // A start press by hand clears the photo, text and timer of the prize, restores the opening
    // colours and resets kMax to the three rows of kList.
    w.StartBtnpush();
    QVERIFY(!w.No->isHidden());
    QVERIFY(w.kPhoto->backdrop().isNull());
    QCOMPARE(w.kText->stageText(), QString());
    QCOMPARE(w.kTime->mode(), TimerMode::Off);
    QCOMPARE(w.opent->mode(), TimerMode::Multiple);
    QCOMPARE(w.kMax, 3);
    QCOMPARE(w.startBtn->text(), kStop);
}

void TestDraw::autoBoxBeforeFirstPress()
{
    TestStage t;
    MainWin &w = openStage(t, 1, 75, {{2, 10}, {12, 3}});
    // Checking the box before any draw only changes its label; no spin starts until the first
    // press.
    w.autoBox->click();
    QVERIFY(w.autoBox->isChecked());
    QCOMPARE(w.autoBox->text(), QStringLiteral("自動抽選開始"));
    QCOMPARE(w.Stimer->mode(), TimerMode::Off);
    QCOMPARE(w.startBtn->text(), QStringLiteral("抽選開始"));

    w.StartBtnpush();
    QCOMPARE(w.startBtn->text(), kStop);
    QVERIFY(w.startBtn->isEnabled());
    runSpin(t, w);
    QCOMPARE(w.autoTimer->mode(), TimerMode::Single);
    const qint64 done = t.clock.now();
    // Setting 3 is three half-second steps: at 1499 ms the spin timer is still off, and the next
    // millisecond starts the automatic spin.
    t.advance(1499);
    QCOMPARE(w.Stimer->mode(), TimerMode::Off);
    t.advance(1);
    QCOMPARE(t.clock.now() - done, 1500);
    QCOMPARE(w.startBtn->text(), kStop);
    QCOMPARE(w.autoBox->text(), QStringLiteral("自動抽選開始"));
}

void TestDraw::autoDrawingRunsAndStops()
{
    TestStage t;
    MainWin &w = openStage(t, 1, 75, {{2, 10}, {12, 2}});
    drawOnce(t, w);
    w.autoBox->click();
    QCOMPARE(w.autoBox->text(), QStringLiteral("自動抽選停止"));
    QCOMPARE(w.startBtn->text(), kStop);
    QVERIFY(w.startBtn->isEnabled()); // each automatic spin can still be stopped by hand
    runSpin(t, w);
    QCOMPARE(w.cList.size(), 2);
    // Setting 2 makes each pause 1000 ms, after which the next automatic spin is already running.
    t.advance(1000);
    QCOMPARE(w.startBtn->text(), kStop);
    runSpin(t, w);
    QCOMPARE(w.cList.size(), 3);

    // Switched off during the pause: the pause still gives one draw, and that is the last.
    w.autoBox->click();
    QCOMPARE(w.autoBox->text(), QStringLiteral("自動抽選開始"));
    QVERIFY(w.startBtn->isEnabled());
    t.advance(1000);
    runSpin(t, w);
    QCOMPARE(w.cList.size(), 4);
    QCOMPARE(w.autoTimer->mode(), TimerMode::Off);
    // Once the last automatic draw is done, no later pause fires, so the drawn list stays at four.
    t.advance(10000);
    QCOMPARE(w.cList.size(), 4);
}

void TestDraw::autoTimerRestartsHandStartedSpin()
{
    TestStage t;
    MainWin &w = openStage(t, 1, 75, {{2, 10}, {12, 2}});
    loadSpinSounds(t, w);
    drawOnce(t, w);
    w.autoBox->click();
    runSpin(t, w);
    // The pause is due 1000 ms after the automatic spin ended; the hand spin starts 100 ms into
    // it.
    const qint64 pauseEnds = t.clock.now() + 1000;
    t.advance(100);
    w.startBtn->click(); // a spin by hand during the pause
    // Stops 1 ms before the pause ends, while the hand spin is still counting down.
    t.advance(pauseEnds - t.clock.now() - 1);
    QVERIFY(w.count < 10);
    const int loops = int(t.sound.log.count(QStringLiteral("loop sound/sound_s1.wav")));
    t.advance(1);
    // When the pause ends it restarts the running spin from scratch: full count, fast period, a
    // fresh sound loop and the auto-stop rhythm counted from the pause end.
    QCOMPARE(w.count, 10);
    QCOMPARE(w.Stimer->period(), 20);
    QCOMPARE(t.clock.nextDue(), pauseEnds + 20);
    QCOMPARE(t.sound.log.count(QStringLiteral("loop sound/sound_s1.wav")), loops + 1);
    const QList<Tick> ticks = runSpin(t, w);
    QCOMPARE(gaps(ticks, pauseEnds), autoStopGaps(10));
}

void TestDraw::autoPauseOfHandEditedSetting_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<qint64>("pause");
    // Each setting step is 500 ms; zero and negative settings are raised to one step, and large
    // ones are capped at an hour.
    QTest::newRow("5 half-seconds") << 5 << qint64(2500);
    QTest::newRow("0 waits the shortest step") << 0 << qint64(500);
    QTest::newRow("negative waits the shortest step") << -4 << qint64(500);
    QTest::newRow("huge is held to an hour") << 2000000000 << qint64(3600000);
}

void TestDraw::autoPauseOfHandEditedSetting()
{
    QFETCH(int, setting);
    QFETCH(qint64, pause);
    TestStage t;
    MainWin &w = openStage(t, 1, 75, {{2, 10}, {12, setting}});
    drawOnce(t, w);
    w.autoBox->click();
    runSpin(t, w);
    QCOMPARE(t.clock.nextDue() - t.clock.now(), pause);
}

void TestDraw::externalOrder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("draws");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<QString>("board"); // the texts as the board letters them

    QTest::newRow("7, 3, 7 then random")
        << "7,3,7" << 4 << QStringList{"7", "3", "7", "1"} << QList<int>{1, 3, 7} << "7、3、7、1";
    QTest::newRow("blanks stay in the text, a line end after a comma adds no field")
        << "7,\r\n3 , 12\r\n"
        << 3 << QStringList{"7", "3 ", " 12"} << QList<int>{3, 7, 12} << "7、3 、 12";
    QTest::newRow("one number per line, as a spreadsheet writes a column")
        << "7\n3\n12\n"
        << 4 << QStringList{"7", "3", "12", "1"} << QList<int>{1, 3, 7, 12} << "7、3、12、1";
    QTest::newRow("rows of a sheet, CR LF, an empty line")
        << "7,3\r\n\r\n12,5\r\n"
        << 4 << QStringList{"7", "3", "12", "5"} << QList<int>{3, 5, 7, 12} << "7、3、12、5";
    QTest::newRow("old Mac line ends") << "7\r3" << 2 << QStringList{"7", "3"} << QList<int>{3, 7} << "7、3";
    QTest::newRow("full-width digits")
        << "７,１２" << 2 << QStringList{"７", "１２"} << QList<int>{7, 12} << "７、１２";
    QTest::newRow("trailing comma leaves the spun number")
        << "7," << 2 << QStringList{"7", "1"} << QList<int>{1, 7} << "7、1";
    // Every field is drawn as written, but only 10001 sets a flag: the others are not numbers
    // inside the flag range 1..kFlagCount.
    QTest::newRow("fields the flags cannot hold")
        << "0,abc,-5,10002,99999999999,10001" << 6
        << QStringList{"0", "abc", "-5", "10002", "99999999999", "10001"} << QList<int>{10001}
        << "0、abc、-5、10002、99999999999、10001";
}

void TestDraw::externalOrder()
{
    QFETCH(QString, file);
    QFETCH(int, draws);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, flags);
    QFETCH(QString, board);
    TestStage t;
    t.writeText(QStringLiteral("select.csv"), file);
    MainWin &w = openStage(t, 1, 75, {{2, 10}, {21, 1}});
    // Option 21 reads select.csv at open, and the raw content is kept untouched in CyusenList.
    QCOMPARE(w.CyusenList, file);
    for (int i = 0; i < draws; ++i)
        drawOnce(t, w);
    QCOMPARE(drawnTexts(w), texts);
    QCOMPARE(w.No->stageText(), texts.last());
    // Lettered on one line, so a line end cannot push the number out of the oval.
    // What the label shows: the field on one line.
    QCOMPARE(w.No->text(), QString(texts.last()).remove(u'\r').remove(u'\n'));
    QCOMPARE(w.result->accessibleDescription(), board);
    QCOMPARE(flagged(w), flags);
    QVERIFY(t.dialogs.messages.isEmpty());
    // The spin itself stays random: every other roll is a rank among the range's undrawn numbers.
    const int flaggedInRange = int(std::count_if(flags.begin(), flags.end(), [](int n) { return n <= 75; }));
    for (const QString &a : t.dice.asked()) {
        if (a == QStringLiteral("0..16") || a == QStringLiteral("0..3"))
            continue;
        // A roll outside the "1..k" form maps to -1, which fails the bound check.
        const int undrawn = a.startsWith(QStringLiteral("1..")) ? a.mid(3).toInt() : -1;
        QVERIFY2(undrawn >= 75 - flaggedInRange && undrawn <= 75, qPrintable(a));
    }
}

void TestDraw::missingOrderFile()
{
    TestStage t;
    MainWin &w = openStage(t, 1, 75, {{2, 10}, {21, 1}});
    // Opening without select.csv shows one message and leaves the order empty, so draws fall back
    // to the spin.
    QCOMPARE(t.dialogs.messages, QStringList{QStringLiteral("「select.csv」がありません。")});
    QCOMPARE(w.CyusenList, QString());
    drawOnce(t, w);
    QCOMPARE(drawnTexts(w), QStringList{"1"});

    // Read again once it is there.
    t.writeText(QStringLiteral("select.csv"), QStringLiteral("42"));
    // GetClist reads the file again on demand and shows no message when it succeeds.
    w.GetClist();
    QCOMPARE(w.CyusenList, QStringLiteral("42"));
    QCOMPARE(t.dialogs.messages.size(), 1);
}

void TestDraw::orderFileTooLarge()
{
    TestStage t;
    // The file is kMaxTextFileBytes plus two bytes, just past the size limit, though it starts
    // with a valid field.
    t.writeBytes(QStringLiteral("select.csv"), QByteArray("7,") + QByteArray(kMaxTextFileBytes, ' '));
    MainWin &w = openStage(t, 1, 75, {{2, 10}, {21, 1}});
    // It is there: the operator is told it is too large, not that it is missing.
    QCOMPARE(t.dialogs.messages, QStringList{QStringLiteral("「select.csv」は大きすぎて読み込めません。")});
    QCOMPARE(w.CyusenList, QString());
    drawOnce(t, w);
    QCOMPARE(drawnTexts(w), QStringList{"1"});
}

void TestDraw::rangeOutsideFlags_data()
{
    QTest::addColumn<bool>("withSettings");
    QTest::addColumn<int>("mini");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("numbers");

    // Without def.txt the range stays 0..75 in the window, but the spin rolls among 1..75 only.
    QTest::newRow("no def.txt: 0 to 75") << false << 0 << 75 << "1..75" << 75;
    QTest::newRow("below 1") << true << -20 << 5 << "1..5" << 5;
    // The upper end is clamped to kFlagCount: 9995..10001 leaves seven numbers.
    QTest::newRow("above 10001") << true << 9995 << 20000 << "1..7" << 7;
    // An inverted range has no numbers, so no draw runs and the first press reports all drawn.
    QTest::newRow("lowest above highest") << true << 50 << 10 << QString() << 0;
}

void TestDraw::rangeOutsideFlags()
{
    QFETCH(bool, withSettings);
    QFETCH(int, mini);
    QFETCH(int, max);
    QFETCH(QString, asked);
    QFETCH(int, numbers);
    TestStage t;
    MainWin &w = withSettings ? openStage(t, mini, max, {{2, 6}}) : t.open();
    QCOMPARE(w.mini, mini);
    QCOMPARE(w.max, max);
    for (int i = 0; i < numbers; ++i)
        drawOnce(t, w);
    QCOMPARE(w.cList.size(), numbers);
    QCOMPARE(flagged(w).size(), numbers);
    if (numbers > 0) {
        // The draws cover the clamped range exactly, so its ends are the lowest and highest flags.
        QCOMPARE(flagged(w).first(), std::max(mini, 1));
        QCOMPARE(flagged(w).last(), std::min(max, kFlagCount));
    }
    // Numbers come from the clamped range only: the first spin rolls a rank among all its
    // numbers, each later one among one fewer.
    QStringList allowed{QStringLiteral("0..16"), QStringLiteral("0..3")};
    // With n numbers the k-th spin asks "1..(n-k+1)", so the ranges allowed are "1..1" through
    // "1..n" plus the two other ranges the draw rolls.
    for (int k = 1; k <= numbers; ++k)
        allowed << QStringLiteral("1..%1").arg(k);
    for (const QString &a : t.dice.asked())
        QVERIFY2(allowed.contains(a), qPrintable(a));
    if (numbers > 0)
        QCOMPARE(t.dice.asked().first(), asked);
    QVERIFY(t.dialogs.messages.isEmpty());

    w.StartBtnpush();
    QCOMPARE(t.dialogs.messages, QStringList{kAllDrawn});
    QCOMPARE(w.Stimer->mode(), TimerMode::Off);
}

void TestDraw::exhaustedRangeNeverHangs()
{
    TestStage t;
    MainWin &w = openStage(t, 1, 5, {{2, 10}});
    drawOnce(t, w);
    // Every number of the range flagged with fewer entries than numbers (a range edited mid-game).
    for (int i = 0; i < 5; ++i)
        w.P[i] = 1;
    // Flags, not the count of entries, decide whether anything is left, so the press reports all
    // drawn instead of spinning over an empty range.
    w.StartBtnpush();
    QCOMPARE(t.dialogs.messages, QStringList{kAllDrawn});
    QCOMPARE(w.Stimer->mode(), TimerMode::Off);

    // A step with nothing left keeps the last number up and still turns the colour.
    w.No->setStageText(QStringLiteral("4"));
    t.dice.push({1, 1, 1, 1, 2, 3});
    // plot runs one spin step directly with scripted rolls; with nothing undrawn the number stays.
    w.plot();
    QCOMPARE(w.No->stageText(), QStringLiteral("4"));
    // pickUndrawn returns 0 when no number in the range is unflagged.
    QCOMPARE(pickUndrawn(w.P, drawRange(1, 5), t.dice), 0);
}

// Builds a test executable that runs every private slot of TestDraw, with one pass per data row
// for the data-driven ones.
QTEST_MAIN(TestDraw)
#include "tst_draw_win.moc"
