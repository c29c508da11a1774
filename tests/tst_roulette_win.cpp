/*
 * Runs the main window's prize roulette on the test stage's clock, dice, sound log and photo lane,
 * and checks what each step shows. openWithPrizes writes one PNG per prize name, with row i's
 * photo 10 + i pixels wide, and a def.txt that stores the pick rule in sousa[8] and the stop mode
 * in sousa[22]; rowShown reads the row back from the width of the photo on show. Each test scripts
 * the dice, starts the roulette with KeihinSelect or pressSpace, advances the clock, and checks
 * rows, texts, buttons, kList counts and sounds. The press takes three rolls before the first
 * step's roll, so step rolls are read from asked().mid(3).
 */
#include "prizes/catalogue.h"
#include "prizes/roulette.h"
#include "support/teststage.h"

#include <QBuffer>
#include <QDir>
#include <QTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Row i's photo is 10 + i pixels wide, so the photo on show tells the row.
MainWin &openWithPrizes(TestStage &t, const QStringList &names, int rule, int stopMode)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        QImage image(QSize(10 + int(i), 10), QImage::Format_RGB32);
        image.fill(Qt::yellow);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        t.writeBytes(QStringLiteral("item/") + names.at(i), bytes);
    }
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("年末ビンゴ"), QString(), 6, {{8, rule}, {22, stopMode}}));
    MainWin &w = t.open();
    // As after the first number: the opening animation is off and the prize buttons are on.
    w.opent->setMode(TimerMode::Off);
    w.btnset(true);
    return w;
}

int rowShown(const MainWin &w)
{
    // -1 means no photo has been placed yet; a photo 12 pixels wide means row 2.
    return w.kPhoto->backdrop().isNull() ? -1 : w.kPhoto->backdrop().width() - 10;
}

// What the key handler does with the space key.
void pressSpace(MainWin &w)
{
    // A disabled button swallows the key, as it does during an automatic stop.
    if (w.sentakuBtn->isEnabled())
        w.KeihinSelect();
}

void hookPrizeSounds(TestStage &t, MainWin &w)
{
    // Files holding only a RIFF header give the sound layer paths to open; slot 2 loops while the
    // roulette turns and slot 3 plays at the stop, as the logs below show.
    t.writeBytes(QStringLiteral("sound/sound_k1.wav"), QByteArray("RIFF"));
    t.writeBytes(QStringLiteral("sound/sound_k2.wav"), QByteArray("RIFF"));
    w.sFlag = true;
    w.msound[2] = t.sound.open(t.path(QStringLiteral("sound/sound_k1.wav")), SoundKind::Effect);
    w.msound[3] = t.sound.open(t.path(QStringLiteral("sound/sound_k2.wav")), SoundKind::Effect);
}

QStringList prizeSoundLog(const TestStage &t)
{
    // Keeps only the prize sounds' lines, in the order they were logged.
    QStringList out;
    for (const QString &line : t.sound.log) {
        if (line.contains(QStringLiteral("sound_k")))
            out << line;
    }
    return out;
}

} // namespace

class TestRoulette : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void walkOverEveryR_data();
    void walkOverEveryR();
    void automaticStop();
    void manualStopAtTheNextStep();
    void manualStopEndsItselfAfter1000Steps();
    void countdownAtTheStop_data();
    void countdownAtTheStop();
    void emptyCatalogueSaysNoPrizes();
    void endsWhileKMaxIsZero();
    void resetToEmptyFolderEndsRoulette();
    void stepsNeverWaitForAPhoto();
    void resultPhotoShownWhenItArrives_data();
    void resultPhotoShownWhenItArrives();
};

void TestRoulette::walkOverEveryR_data()
{
    // Under rule 2, r is checked against running totals, and a row wins when r is below the sum up
    // to and including it. With 5 and 1, r = 1…4 pick row 0, r = 5 picks row 1, and r = 6 falls
    // through to row 0, so row 0 still gets five rolls in six.
    QTest::addColumn<int>("rule");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("rolls");
    QTest::addColumn<QList<int>>("rows");

    // Weighted: the roll is r − 1; r = total falls through to row 0.
    QTest::newRow("five and one") << 2 << QStringList{"1-A_5.png", "2-B_1.png"}
                                  << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{0, 0, 0, 0, 1, 0};
    // Rule 0 takes the same weighted walk as rule 2.
    QTest::newRow("rule 0 walks as rule 2") << 0 << QStringList{"1-A_5.png", "2-B_1.png"}
                                            << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{0, 0, 0, 0, 1, 0};
    // With 2, 2, 2: r = 1 picks row 0, r = 2 and 3 row 1, r = 4 and 5 row 2, and r = 6 goes back
    // to row 0, two rolls each.
    QTest::newRow("equal counts") << 2 << QStringList{"1-A_2.png", "2-B_2.png", "3-C_2.png"}
                                  << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{0, 1, 1, 2, 2, 0};
    // With 0, 3, 2 the empty first row wins only through the fall-through at r = 5.
    QTest::newRow("first row without pieces only at r = total")
        << 2 << QStringList{"1-A_0.png", "2-B_3.png", "3-C_2.png"} << QList<int>{0, 1, 2, 3, 4}
        << QList<int>{1, 1, 2, 2, 0};
    // A name with no count counts as zero, like _0: with 2, 0, 1 the middle row is never picked.
    QTest::newRow("middle row without pieces never") << 2 << QStringList{"1-A_2.png", "2-B.png", "3-C_1.png"}
                                                     << QList<int>{0, 1, 2} << QList<int>{0, 2, 0};
    // Rule 1 ignores the counts: the roll is the row itself.
    QTest::newRow("rule 1 rolls the row") << 1 << QStringList{"1-A_5.png", "2-B_1.png", "3-C_9.png"}
                                          << QList<int>{2, 0, 1} << QList<int>{2, 0, 1};
    // With a total of 0, the weighted walk also rolls the row directly.
    QTest::newRow("no pieces at all rolls the row") << 2 << QStringList{"1-A_0.png", "2-B.png", "3-C_0.png"}
                                                    << QList<int>{1, 2, 0} << QList<int>{1, 2, 0};
}

void TestRoulette::walkOverEveryR()
{
    QFETCH(int, rule);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, rolls);
    QFETCH(QList<int>, rows);

    TestStage t;
    // Manual stop: the roulette turns long enough for every roll.
    MainWin &w = openWithPrizes(t, names, rule, 1);
    // With leniency off, the dice's faults list must stay empty; the three zeros feed the press,
    // and the rest feed one roll per 100 ms step.
    t.dice.setLenient(false);
    t.dice.push({0, 0, 0});
    for (int roll : rolls)
        t.dice.push(roll);
    w.KeihinSelect();

    QList<int> shown;
    for (qsizetype i = 0; i < rolls.size(); ++i) {
        t.advance(100);
        shown << rowShown(w);
    }
    QCOMPARE(shown, rows);
    QVERIFY2(t.dice.faults().isEmpty(), qPrintable(t.dice.faults().join(u'\n')));
    int total = 0;
    for (const PrizeRow &row : w.kList)
        total += countValue(row);
    // Rule 1 or an empty total rolls over the rows, and otherwise over the pieces; five and one
    // asks 0..5 at each step.
    const int range = (rule == 1 || total <= 0) ? int(names.size()) : total;
    const QString asked = QStringLiteral("0..%1").arg(range - 1);
    QCOMPARE(t.dice.asked().mid(3), QList<QString>(rolls.size(), asked));
}

void TestRoulette::automaticStop()
{
    TestStage t;
    MainWin &w = openWithPrizes(t, {"1-A_3.png", "2-B_1.png"}, 2, 0);
    hookPrizeSounds(t, w);
    // Shown only to check that the press hides them.
    w.hitbox[2]->show();
    w.No->show();
    // A pause of the automatic number draw is running.
    w.autoTimer->setPeriod(1500);
    w.autoTimer->setMode(TimerMode::Single);
    t.dice.setLenient(false);
    // Three rolls for the press, then 25 steps of one roll each.
    t.dice.push({16, 5, 0});
    for (int i = 0; i < 24; ++i)
        t.dice.push(i % 4); // r = 1 … 4: A, A, B, A in turn
    t.dice.push(0);         // the 25th step decides: A

    const qint64 start = t.clock.now();
    w.KeihinSelect();
    QCOMPARE(w.back->fillColor(), QColor(160, 50, 0));
    QCOMPARE(w.sentakuBtn->text(), QStringLiteral("選択中！"));
    QVERIFY(!w.sentakuBtn->isEnabled());
    QVERIFY(!w.startBtn->isEnabled());
    QVERIFY(!w.shokaiBtn->isEnabled());
    QVERIFY(!w.kakuBtn->isEnabled());
    QVERIFY(w.No->isHidden());
    QVERIFY(w.hitbox[2]->isHidden());
    QVERIFY(!w.kPhoto->isHidden());
    QCOMPARE(w.autoTimer->mode(), TimerMode::Off);
    QCOMPARE(w.tMax, 4);
    QCOMPARE(prizeSoundLog(t), QStringList{"loop sound/sound_k1.wav"});

    QList<qint64> times;
    // Fires timer events one at a time and records each step's time since the press; the guard
    // caps the run at 100 steps.
    for (int guard = 0; guard < 100 && w.FindTimer->mode() != TimerMode::Off && t.clock.fireNext(); ++guard) {
        times << t.clock.now() - start;
        // The space key has nothing to stop: the button is disabled.
        if (times.size() == 3)
            pressSpace(w);
    }
    QList<qint64> expected;
    qint64 at = 0;
    // Step k waits 20 + 8(k − 1) ms: 20, 28, 36 and so on up to 212 for step 25, which add up to
    // 2900 ms.
    for (int k = 1; k <= 25; ++k)
        expected << (at += 20 + 8 * (k - 1));
    QCOMPARE(times, expected);
    QCOMPARE(expected.last(), 2900);

    QCOMPARE(rowShown(w), 0);
    // A had 3 pieces; the stop takes one and shows what is left after a CR.
    QCOMPARE(w.kText->stageText(), QStringLiteral("A\r残り 2"));
    QCOMPARE(w.kList.at(0).countText, QStringLiteral("2"));
    QCOMPARE(w.titleboxt[0]->stageText(), QStringLiteral("A"));
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("A"));
    QVERIFY(!w.keteibox->isHidden());
    QCOMPARE(w.keteibox->backdrop(), w.pictures.get(QStringLiteral("kete.gif")));
    QCOMPARE(w.sentakuBtn->text(), QStringLiteral("景品選択"));
    QVERIFY(w.sentakuBtn->isEnabled() && w.startBtn->isEnabled() && w.shokaiBtn->isEnabled() &&
            w.kakuBtn->isEnabled());
    QVERIFY(w.No->isHidden());
    // The stop sound plays before the loop stops.
    QCOMPARE(prizeSoundLog(t),
             (QStringList{"loop sound/sound_k1.wav", "play sound/sound_k2.wav", "stop sound/sound_k1.wav"}));
    QVERIFY2(t.dice.faults().isEmpty(), qPrintable(t.dice.faults().join(u'\n')));

    // The next draw puts the event title back before it turns.
    t.dice.setLenient(true);
    // Lenient dice let this draw run without scripted rolls; only its start is checked.
    w.KeihinSelect();
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("年末ビンゴ"));
    QVERIFY(w.keteibox->isHidden());
    QCOMPARE(w.kText->stageText(), QString());
}

void TestRoulette::manualStopAtTheNextStep()
{
    TestStage t;
    MainWin &w = openWithPrizes(t, {"1-A_2.png", "2-B_2.png", "3-C_1.png"}, 1, 1);
    hookPrizeSounds(t, w);
    t.dice.setLenient(false);
    // Three rolls for the press, then ten steps that cycle through rows 0, 1 and 2 before the
    // stop.
    t.dice.push({0, 0, 0});
    for (int i = 0; i < 10; ++i)
        t.dice.push(i % 3);
    t.dice.push(2); // the step after the press decides: C

    pressSpace(w);
    QCOMPARE(w.sentakuBtn->text(), QStringLiteral("ストップ"));
    QVERIFY(w.sentakuBtn->isEnabled());
    QVERIFY(!w.startBtn->isEnabled());
    // cMax counts the steps left: 1000 for a manual stop, cut to 1 by the stop press.
    QCOMPARE(w.cMax, 1000);
    t.advance(1000);
    // Ten steps at 100 ms each rolled once apiece; the last, i = 9, rolled row 0.
    QCOMPARE(t.dice.asked().size(), 3 + 10);
    QCOMPARE(w.FindTimer->period(), 100);
    QCOMPARE(rowShown(w), 0);

    w.hitbox[1]->show();
    pressSpace(w);
    QVERIFY(w.hitbox[1]->isHidden());
    QCOMPARE(w.cMax, 1);
    QCOMPARE(t.dice.asked().size(), 3 + 10); // the stop press rolls nothing
    t.advance(99);
    // The remaining step fires a full period after the previous step, not at the press.
    QCOMPARE(w.FindTimer->mode(), TimerMode::Multiple);
    t.advance(1);
    QCOMPARE(w.FindTimer->mode(), TimerMode::Off);
    QCOMPARE(rowShown(w), 2);
    QCOMPARE(w.kText->stageText(), QStringLiteral("C\r終了！"));
    // C's single piece went, so its row is gone and kMax drops to 2.
    QCOMPARE(w.kList.size(), 2);
    QCOMPARE(w.kMax, 2);
    QCOMPARE(w.sentakuBtn->text(), QStringLiteral("景品選択"));
    QVERIFY(w.startBtn->isEnabled());
    QCOMPARE(prizeSoundLog(t),
             (QStringList{"loop sound/sound_k1.wav", "play sound/sound_k2.wav", "stop sound/sound_k1.wav"}));
    t.advance(1000);
    // Only the deciding step rolled after the press, and nothing rolls once the roulette is off.
    QCOMPARE(t.dice.asked().size(), 3 + 11);
    QVERIFY(t.dice.faults().isEmpty());

    // Photo indices stay with their rows: B is still shown with B's photo.
    t.dice.push({0, 0, 0, 1, 1});
    pressSpace(w);
    t.advance(100);
    pressSpace(w);
    t.advance(100);
    QCOMPARE(rowShown(w), 1);
    QCOMPARE(w.kText->stageText(), QStringLiteral("B\r残り 1"));
}

void TestRoulette::manualStopEndsItselfAfter1000Steps()
{
    TestStage t;
    MainWin &w = openWithPrizes(t, {"1-A_2.png"}, 2, 1);
    w.KeihinSelect();
    // 1000 steps of 100 ms end at 100000 ms, and one step is still left at 99999.
    t.advance(99999);
    QCOMPARE(w.FindTimer->mode(), TimerMode::Multiple);
    QCOMPARE(w.cMax, 1);
    t.advance(1);
    QCOMPARE(w.FindTimer->mode(), TimerMode::Off);
    QCOMPARE(w.kText->stageText(), QStringLiteral("A\r残り 1"));
    // Each of the 1000 steps rolled once.
    QCOMPARE(t.dice.asked().size(), 3 + 1000);
}

void TestRoulette::countdownAtTheStop_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left"); // column 1 afterwards; empty when the row went

    // The text between the dash and _count is the label, and the count drops by one at the stop.
    QTest::newRow("three leave two") << "1-液晶テレビ_3.jpg"
                                     << "液晶テレビ\r残り 2"
                                     << "2";
    QTest::newRow("the last piece finishes") << "1-液晶テレビ_1.jpg"
                                             << "液晶テレビ\r終了！"
                                             << "";
    // A count of 0 does not bar the pick: the stop takes one anyway, leaving -1 with the row in
    // place.
    QTest::newRow("no pieces goes below zero") << "1-A_0.jpg"
                                               << "A\r残り -1"
                                               << "-1";
    // Without an underscore, the label keeps the extension and the count reads as zero.
    QTest::newRow("no count goes below zero") << "1-A.jpg"
                                              << "A.jpg\r残り -1"
                                              << "-1";
    // Only the leading digits after the underscore are read as the count.
    QTest::newRow("count with words after it") << "2-B_2個.jpg"
                                               << "B\r残り 1"
                                               << "1";
    // With a second dash, the whole stem stays the label, number included.
    QTest::newRow("two dashes show the rank") << "1-A-B_2.jpg"
                                              << "1-A-B\r残り 1"
                                              << "1";
}

void TestRoulette::countdownAtTheStop()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, left);

    TestStage t;
    MainWin &w = openWithPrizes(t, {name}, 2, 0);
    w.KeihinSelect();
    // 2900 ms covers all 25 automatic steps.
    t.advance(2900);
    QCOMPARE(w.FindTimer->mode(), TimerMode::Off);
    QCOMPARE(w.kText->stageText(), text);
    if (left.isEmpty()) {
        QVERIFY(w.kList.isEmpty());
        QCOMPARE(w.kMax, 0);
        // With the only row gone, the next press reports no prizes and never starts the timer.
        w.KeihinSelect();
        QCOMPARE(w.kText->stageText(), QStringLiteral("景品がありません！"));
        QCOMPARE(w.FindTimer->mode(), TimerMode::Off);
    } else {
        QCOMPARE(w.kList.size(), 1);
        QCOMPARE(w.kList.at(0).countText, left);
        QCOMPARE(w.kMax, 1);
    }
}

void TestRoulette::emptyCatalogueSaysNoPrizes()
{
    TestStage t;
    MainWin &w = openWithPrizes(t, {}, 2, 0);
    hookPrizeSounds(t, w);
    w.No->show();
    // A prize name left in the title must give way to the event title.
    w.titleboxt[1]->setStageText(QStringLiteral("液晶テレビ"));
    t.dice.push({3, 16, 1});
    w.KeihinSelect();
    QCOMPARE(w.kText->stageText(), QStringLiteral("景品がありません！"));
    // The no-prize path sets its own green background, hides the number, restores the title and
    // starts no sound.
    QCOMPARE(w.back->fillColor(), QColor(30, 160, 10));
    QVERIFY(w.No->isHidden());
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("年末ビンゴ"));
    QCOMPARE(w.FindTimer->mode(), TimerMode::Off);
    QVERIFY(w.startBtn->isEnabled() && w.sentakuBtn->isEnabled());
    QCOMPARE(w.sentakuBtn->text(), QStringLiteral("景品選択"));
    QVERIFY(prizeSoundLog(t).isEmpty());
}

void TestRoulette::endsWhileKMaxIsZero()
{
    // The one-per-click introduction leaves kMax at 0 after its last prize.
    TestStage t;
    MainWin &w = openWithPrizes(t, {"1-A_2.png", "2-B_2.png"}, 2, 0);
    // kMax at 0 must neither stop the roulette from ending nor keep the buttons disabled.
    w.kMax = 0;
    w.KeihinSelect();
    t.advance(2900);
    QCOMPARE(w.FindTimer->mode(), TimerMode::Off);
    QCOMPARE(w.kText->stageText(), QStringLiteral("A\r残り 1"));
    QVERIFY(w.startBtn->isEnabled());

    w.KeihinSelect();
    // Zeroed again while the timer runs.
    w.kMax = 0;
    t.advance(2900);
    QCOMPARE(w.FindTimer->mode(), TimerMode::Off);
    QVERIFY(w.sentakuBtn->isEnabled());
}

void TestRoulette::resetToEmptyFolderEndsRoulette()
{
    TestStage t;
    MainWin &w = openWithPrizes(t, {"1-A_2.png"}, 2, 1);
    hookPrizeSounds(t, w);
    w.KeihinSelect();
    // Three manual steps in, the item folder is removed and LoadKeihin reloads an empty catalogue.
    t.advance(300);
    QDir(t.path(QStringLiteral("item"))).removeRecursively();
    w.LoadKeihin();
    // The next step finds no prizes, ends the roulette and stops the loop sound.
    t.advance(100);
    QCOMPARE(w.FindTimer->mode(), TimerMode::Off);
    QCOMPARE(w.kText->stageText(), QStringLiteral("景品がありません！"));
    QCOMPARE(w.sentakuBtn->text(), QStringLiteral("景品選択"));
    QVERIFY(!w.sentakuBtn->isEnabled()); // as the reset left it, until a number is drawn
    QVERIFY(w.startBtn->isEnabled());
    QCOMPARE(prizeSoundLog(t).last(), QStringLiteral("stop sound/sound_k1.wav"));
}

void TestRoulette::stepsNeverWaitForAPhoto()
{
    TestStage t;
    // A held lane decodes photos only when runNext or runAll is called, so the test controls which
    // photos exist.
    t.photoLane.setHeld(true);
    MainWin &w = openWithPrizes(t, {"1-A_1.png", "2-B_1.png", "3-C_1.png", "4-D_1.png"}, 1, 0);
    // Opening queues every photo in row order.
    QCOMPARE(t.photoLane.waiting(), (QStringList{"1-A_1.png", "2-B_1.png", "3-C_1.png", "4-D_1.png"}));
    // Only A is decoded before the draw.
    QVERIFY(t.photoLane.runNext());
    t.dice.setLenient(false);
    t.dice.push({0, 0, 0});
    for (int i = 0; i < 24; ++i)
        t.dice.push(2); // C
    t.dice.push(3);     // D decides

    w.KeihinSelect();
    // Every row is drawn at the press; the loader takes the result first, then the steps' photos.
    QCOMPARE(t.dice.asked().size(), 3 + 25);
    QCOMPARE(t.photoLane.waiting(), (QStringList{"4-D_1.png", "3-C_1.png", "2-B_1.png"}));
    t.advance(20);
    QCOMPARE(rowShown(w), 0); // C is not in: A, the only photo decoded, stands in
    QVERIFY(t.photoLane.runNext());
    // Step 2 comes 28 ms after step 1, at 48 ms.
    t.advance(28);
    QCOMPARE(rowShown(w), 3); // D is now nearer C than A
    t.advance(2900 - 48);
    // Later steps still ask for C, which stays undecoded, so D stays shown until the last step
    // picks D itself.
    QCOMPARE(w.FindTimer->mode(), TimerMode::Off);
    QCOMPARE(rowShown(w), 3);
    QCOMPARE(w.kText->stageText(), QStringLiteral("D\r終了！"));
    // Nothing was decoded but what the lane ran.
    QCOMPARE(t.photoLane.decoded, (QStringList{"1-A_1.png", "4-D_1.png"}));
    QVERIFY(t.dice.faults().isEmpty());
}

void TestRoulette::resultPhotoShownWhenItArrives_data()
{
    QTest::addColumn<bool>("numberSpinFirst");
    QTest::newRow("photo arrives on the decided stage") << false;
    QTest::newRow("a number spin has cleared the stage") << true;
}

void TestRoulette::resultPhotoShownWhenItArrives()
{
    QFETCH(bool, numberSpinFirst);

    TestStage t;
    t.photoLane.setHeld(true);
    // Rule 1 with a manual stop, and a held lane that has decoded nothing.
    MainWin &w = openWithPrizes(t, {"1-A_2.png", "2-B_2.png"}, 1, 1);
    t.dice.push({0, 0, 0, 1});
    w.KeihinSelect();
    t.advance(100);
    QCOMPARE(rowShown(w), -1); // nothing decoded yet, nothing to stand in
    pressSpace(w);
    // The roll for the step after the stop press, which decides B.
    t.dice.push(1);
    t.advance(100);
    QCOMPARE(w.FindTimer->mode(), TimerMode::Off);
    QCOMPARE(w.kText->stageText(), QStringLiteral("B\r残り 1"));
    QCOMPARE(rowShown(w), -1);
    // B's photo heads the queue, still undecoded.
    QCOMPARE(t.photoLane.waiting().value(0), QStringLiteral("2-B_2.png"));
    if (numberSpinFirst)
        w.StartBtnpush();
    t.photoLane.runAll();
    QCOMPARE(rowShown(w), numberSpinFirst ? -1 : 1);
}

QTEST_MAIN(TestRoulette)
#include "tst_roulette_win.moc"
