// The stage's rules without the stage: the pick, the board's geometry, the layout and lettering formulas.
#include "stage/board.h"
#include "stage/draw.h"
#include "stage/layout.h"
#include "stage/lettering.h"
#include "support/dice.h"

#include <QMap>
#include <QTest>
#include <cmath>
#include <vector>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Dice that always land on the same number, as far as the range allows.
class StuckRandom : public RandomSource
{
public:
    explicit StuckRandom(int value) : m_value(value) {}
    // std::max(lo, hi) keeps the upper bound at least lo, since std::clamp needs lo ≤ hi; a stuck
    // value of 1 therefore always comes back as lo when the range starts at 1.
    int uniform(int lo, int hi) override { return std::clamp(m_value, lo, std::max(lo, hi)); }

private:
    int m_value;
};

} // namespace

// QtTest runs each private slot as one test, and each slot ending in _data supplies named rows
// that QFETCH reads in the slot of the same name.
class TestStageRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pickIsUniformOverUndrawn();
    void pickPassesChiSquare_data();
    void pickPassesChiSquare();
    void pickTakesKthUndrawnWithOneRoll_data();
    void pickTakesKthUndrawnWithOneRoll();
    void geometry_data();
    void geometry();
    void layoutTable_data();
    void layoutTable();
    void letteringFormulas_data();
    void letteringFormulas();
    void zoomScale_data();
    void zoomScale();
    void zoomedLayout_data();
    void zoomedLayout();
    void zoomedElements_data();
    void zoomedElements();
};

void TestStageRules::pickIsUniformOverUndrawn()
{
    // Index n − 1 holds number n, so setting indices 0 to 14 marks 1 to 15 as drawn and leaves 16
    // to 20 undrawn in the range.
    DrawnFlags P{};
    for (int i = 0; i < 15; ++i)
        P[i] = 1;
    // A fixed seed gives the same counts on every run, so the tolerance below is checked against
    // one fixed outcome.
    SeededRandom random(20240601);
    QMap<int, int> hits;
    const int picks = 50000;
    for (int i = 0; i < picks; ++i)
        ++hits[pickUndrawn(P, drawRange(1, 20), random)];
    // Only the five undrawn numbers may appear; QMap returns its keys sorted, so the list compares
    // directly.
    QCOMPARE(hits.keys(), (QList<int>{16, 17, 18, 19, 20}));
    for (int n : hits.keys())
        QVERIFY2(std::abs(hits.value(n) - picks / 5) < 450, qPrintable(QString::number(hits.value(n))));

    // One number left of the widest range: found, with dice that keep landing on drawn ones.
    DrawnFlags full{};
    full.fill(1);
    // Index 4321 is number 4322, the only flag left clear.
    full[4321] = 0;
    StuckRandom stuck(1);
    // The roll counts undrawn numbers only, as the one-roll rows below show, so rank 1 of the
    // single number left is 4322.
    QCOMPARE(pickUndrawn(full, drawRange(1, 10001), stuck), 4322);
}

void TestStageRules::pickPassesChiSquare_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("drawnEvery"); // every n-th number is drawn already; 0 for none

    QTest::newRow("1-75") << 75 << 0;
    QTest::newRow("1-9999") << 9999 << 0;
    QTest::newRow("1-9999, every other number drawn") << 9999 << 2;
}

void TestStageRules::pickPassesChiSquare()
{
    QFETCH(int, max);
    QFETCH(int, drawnEvery);
    DrawnFlags P{};
    if (drawnEvery > 0) {
        // With drawnEvery 2, n runs 2, 4, 6, …, so every even number is drawn and 5000 of 9999 are
        // left.
        for (int n = drawnEvery; n <= max; n += drawnEvery)
            P[n - 1] = 1;
    }
    const DrawRange range = drawRange(1, max);
    const int left = undrawnCount(P, range);
    SeededRandom random(19750401);
    // Sized max + 1 so a picked number indexes its own slot; slot 0 must stay empty because
    // numbers start at 1.
    std::vector<int> hits(max + 1, 0);
    const int draws = 1000000;
    for (int i = 0; i < draws; ++i)
        ++hits[pickUndrawn(P, range, random)];

    QCOMPARE(hits[0], 0);
    // For 1-75: 1000000 / 75 ≈ 13333 expected hits for each undrawn number.
    const double expected = double(draws) / left;
    double chiSquare = 0;
    for (int n = 1; n <= max; ++n) {
        if (P[n - 1] != 0) {
            QVERIFY2(hits[n] == 0, qPrintable(QStringLiteral("drawn number %1 picked").arg(n)));
            continue;
        }
        // Every undrawn number comes up: a rank that can never be reached would show here first.
        QVERIFY2(hits[n] > 0, qPrintable(QStringLiteral("undrawn number %1 never picked").arg(n)));
        // Pearson's sum runs over undrawn numbers only; drawn ones were just checked to have no
        // hits.
        chiSquare += (hits[n] - expected) * (hits[n] - expected) / expected;
    }
    // The upper 0.1 % point of chi-square with left - 1 degrees of freedom (Wilson-Hilferty).
    const double df = left - 1;
    const double z = 3.090;
    // For left = 75, df = 74: 2 / 666 ≈ 0.003003 with root ≈ 0.0548, so the limit is 74 × (1 −
    // 0.003003 + 3.090 × 0.0548)³ ≈ 74 × 1.5866 ≈ 117.4.
    const double limit = df * std::pow(1 - 2 / (9 * df) + z * std::sqrt(2 / (9 * df)), 3);
    QVERIFY2(
        chiSquare < limit,
        qPrintable(
            QStringLiteral("chi-square %1 over %2 numbers, limit %3").arg(chiSquare).arg(left).arg(limit)));
}

void TestStageRules::pickTakesKthUndrawnWithOneRoll_data()
{
    QTest::addColumn<int>("mini");
    QTest::addColumn<int>("max");
    QTest::addColumn<QList<int>>("drawn");
    QTest::addColumn<int>("roll");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("picked");

    // Numbers 3 and 5 are the two left; the asked span 1..2 shows the roll is taken over the
    // undrawn count, and roll 1 takes the lower one.
    QTest::newRow("first of two left") << 1 << 5 << QList<int>{1, 2, 4} << 1 << "1..2" << 3;
    QTest::newRow("last of two left") << 1 << 5 << QList<int>{1, 2, 4} << 2 << "1..2" << 5;
    QTest::newRow("nothing drawn: the roll is the number") << 1 << 75 << QList<int>{} << 42 << "1..75" << 42;
    // 9995 to 10001 holds seven numbers with one drawn, so the roll is asked over 1..6 and rank 2
    // skips 9996 to land on 9997.
    QTest::newRow("ranks count from the range's low end")
        << 9995 << 10001 << QList<int>{9996} << 2 << "1..6" << 9997;
    // Asking 1..7 for 9995 to 20000 shows the range stops at 10001, the highest number the flags
    // hold, and rank 7 is that number.
    QTest::newRow("the last flag") << 9995 << 20000 << QList<int>{} << 7 << "1..7" << 10001;
    // All six drawn numbers lie below the answer, so rank 200 lands at 200 + 6 = 206; 9999 − 6 =
    // 9993 remain to be ranked.
    QTest::newRow("skips drawn numbers across blocks")
        << 1 << 9999 << QList<int>{1, 2, 3, 64, 65, 200} << 200 << "1..9993" << 206;
    QTest::newRow("the last number of a long range")
        << 1 << 9999 << QList<int>{} << 9999 << "1..9999" << 9999;
}

void TestStageRules::pickTakesKthUndrawnWithOneRoll()
{
    QFETCH(int, mini);
    QFETCH(int, max);
    QFETCH(QList<int>, drawn);
    QFETCH(int, roll);
    QFETCH(QString, asked);
    QFETCH(int, picked);
    DrawnFlags P{};
    for (int n : drawn)
        P[n - 1] = 1;
    ScriptedRandom dice;
    // One pushed roll, no faults and a one-entry asked list together require pickUndrawn to call
    // the dice exactly once.
    dice.push(roll);
    QCOMPARE(pickUndrawn(P, drawRange(mini, max), dice), picked);
    QVERIFY2(dice.faults().isEmpty(), qPrintable(dice.faults().join(u'\n')));
    QCOMPARE(dice.asked(), QList<QString>{asked});
}

void TestStageRules::geometry_data()
{
    QTest::addColumn<int>("yoko");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("disc");
    QTest::addColumn<QList<QPoint>>("corners"); // discs 0 to 6

    // In every row disc k sits at (12 + (k mod n) × pitch, 20 + (k div n) × pitch) and is pitch −
    // 2 square; with 6 per row disc 6 starts the second row at y 20 + 53 = 73.
    QTest::newRow("6 per row") << 6 << 53 << 51 << QList<QPoint>{{12, 20},  {65, 20},  {118, 20}, {171, 20},
                                                                 {224, 20}, {277, 20}, {12, 73}};
    QTest::newRow("3 per row") << 3 << 106 << 104
                               << QList<QPoint>{{12, 20},   {118, 20},  {224, 20}, {12, 126},
                                                {118, 126}, {224, 126}, {12, 232}};
    QTest::newRow("10 per row") << 10 << 32 << 30 << QList<QPoint>{{12, 20},  {44, 20},  {76, 20}, {108, 20},
                                                                   {140, 20}, {172, 20}, {204, 20}};
    QTest::newRow("0 reads as 6") << 0 << 53 << 51
                                  << QList<QPoint>{{12, 20},  {65, 20},  {118, 20}, {171, 20},
                                                   {224, 20}, {277, 20}, {12, 73}};
    QTest::newRow("negative reads as 6")
        << -3 << 53 << 51
        << QList<QPoint>{{12, 20}, {65, 20}, {118, 20}, {171, 20}, {224, 20}, {277, 20}, {12, 73}};
    // With pitch 3 all seven discs stay in the first row, 3 pixels apart.
    QTest::newRow("huge reads as 106")
        << 5000 << 3 << 1
        << QList<QPoint>{{12, 20}, {15, 20}, {18, 20}, {21, 20}, {24, 20}, {27, 20}, {30, 20}};
}

void TestStageRules::geometry()
{
    QFETCH(int, yoko);
    QFETCH(int, pitch);
    QFETCH(int, disc);
    QFETCH(QList<QPoint>, corners);
    const BoardGeometry geo = boardGeometry(yoko);
    QCOMPARE(geo.pitch, pitch);
    QCOMPARE(geo.disc, disc);
    // Each discRect must equal the square of the disc size built on its listed corner.
    for (int k = 0; k < corners.size(); ++k)
        QCOMPARE(geo.discRect(k), QRect(corners.at(k), QSize(disc, disc)));
    // Baseline: the integer part of d / 2 + 0.4 of the text size.
    QCOMPARE(boardGeometry(6).baseline(27.16875), 36);
}

void TestStageRules::layoutTable_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");
    QTest::addColumn<QPoint>("back");
    QTest::addColumn<QPoint>("result");
    QTest::addColumn<QPoint>("contBox");
    QTest::addColumn<int>("titleTop");

    // Every row fits h = (width − 800) / 2 and v = 0.65 × (height − 580), both cut toward zero:
    // 1024 × 768 gives 224 / 2 = 112 and 188 × 0.65 = 122.2 → 122.
    QTest::newRow("800 x 580") << QSize(800, 580) << 0 << 0 << QPoint(20, 14) << QPoint(455, 16)
                               << QPoint(20, 450) << -86;
    // Each position is the 800 × 580 one moved by (h, v): back (20, 14) + (112, 122) = (132, 136),
    // and titleTop is −86 + v = 36.
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 112 << 122 << QPoint(132, 136) << QPoint(567, 138)
                                << QPoint(132, 572) << 36;
    QTest::newRow("1280 x 800") << QSize(1280, 800) << 240 << 143 << QPoint(260, 157) << QPoint(695, 159)
                                << QPoint(260, 593) << 57;
    QTest::newRow("801 x 581: halves truncated")
        << QSize(801, 581) << 0 << 0 << QPoint(20, 14) << QPoint(455, 16) << QPoint(20, 450) << -86;
    QTest::newRow("799 x 579: toward zero")
        << QSize(799, 579) << 0 << 0 << QPoint(20, 14) << QPoint(455, 16) << QPoint(20, 450) << -86;
    // A window below the design size gives negative offsets, and the layout keeps them as they
    // are.
    QTest::newRow("640 x 480: negative")
        << QSize(640, 480) << -80 << -65 << QPoint(-60, -51) << QPoint(375, -49) << QPoint(-60, 385) << -151;
}

void TestStageRules::layoutTable()
{
    QFETCH(QSize, window);
    QFETCH(int, h);
    QFETCH(int, v);
    QFETCH(QPoint, back);
    QFETCH(QPoint, result);
    QFETCH(QPoint, contBox);
    QFETCH(int, titleTop);
    const StageLayout l = computeLayout(window);
    QCOMPARE(l.h, h);
    QCOMPARE(l.v, v);
    QCOMPARE(l.back, back);
    QCOMPARE(l.result, result);
    QCOMPARE(l.contBox, contBox);
    QCOMPARE(l.title1Top, titleTop);
    // title0 sits 2 pixels below title1 in every row.
    QCOMPARE(l.title0Top, titleTop + 2);
    // mvp ignores the offsets: it spans the window plus 30 across and 20 down from (−1, −1).
    QCOMPARE(l.mvp, QRect(-1, -1, window.width() + 30, window.height() + 20));
}

void TestStageRules::zoomScale_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<double>("scale");
    // Each zoomed row is the smaller of width / 800 and height / 580: for 1920 × 1080, 2.4 against
    // 1080 / 580 ≈ 1.862.
    QTest::newRow("design size") << QSize(800, 580) << true << 1.0;
    QTest::newRow("1920 x 1080: the height decides") << QSize(1920, 1080) << true << 1.862;
    QTest::newRow("1280 x 800") << QSize(1280, 800) << true << 1.379;
    // 600 / 800 = 0.75 is below 1, so zoom also shrinks the stage.
    QTest::newRow("narrower than tall: the width decides") << QSize(600, 1000) << true << 0.75;
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << true << 3.724;
    // With zoom off the scale is 1 whatever the window size.
    QTest::newRow("zoom off on a large screen") << QSize(1920, 1080) << false << 1.0;
    QTest::newRow("zoom off on a small window") << QSize(640, 480) << false << 1.0;
}

void TestStageRules::zoomScale()
{
    QFETCH(QSize, window);
    QFETCH(bool, zoom);
    QFETCH(double, scale);
    // The tolerance of 0.0005 covers the three decimals written in the rows.
    QVERIFY2(std::abs(stageScale(window, zoom) - scale) < 0.0005,
             qPrintable(QString::number(stageScale(window, zoom))));
}

void TestStageRules::zoomedLayout_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("back");
    QTest::addColumn<QPoint>("result");
    QTest::addColumn<QPoint>("contBox");
    QTest::addColumn<int>("titleTop");
    QTest::addColumn<int>("resultHeight");
    // Laid out as the design size on a window 1 / scale the size, then enlarged.
    QTest::newRow("800 x 580: as designed")
        << QSize(800, 580) << QPoint(20, 14) << QPoint(455, 16) << QPoint(20, 450) << -86 << 557;
    // 1920 / 1.862 ≈ 1031 design pixels across and 580 down: h = (1031.1 − 800) / 2 → 115 and v =
    // 0, so back is (20 + 115) × 1.862 ≈ 251 across and 14 × 1.862 ≈ 26 down.
    QTest::newRow("1920 x 1080: centred across, flush down")
        << QSize(1920, 1080) << QPoint(251, 26) << QPoint(1061, 30) << QPoint(251, 838) << -160 << 1037;
    QTest::newRow("1280 x 800: 928 design pixels across")
        << QSize(1280, 800) << QPoint(116, 19) << QPoint(716, 22) << QPoint(116, 621) << -119 << 768;
    // At scale 0.75 the design window is 800 × 1333.3, so v = 0.65 × 753.3 → 489 and title1Top =
    // (−86 + 489) × 0.75 ≈ 302, inside the window.
    QTest::newRow("600 x 1000: lower than centred, title in view")
        << QSize(600, 1000) << QPoint(15, 377) << QPoint(341, 379) << QPoint(15, 704) << 302 << 982;
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << QPoint(503, 52) << QPoint(2123, 60)
                                 << QPoint(503, 1676) << -320 << 2074;
}

void TestStageRules::zoomedLayout()
{
    QFETCH(QSize, window);
    QFETCH(QPoint, back);
    QFETCH(QPoint, result);
    QFETCH(QPoint, contBox);
    QFETCH(int, titleTop);
    QFETCH(int, resultHeight);
    const StageLayout l = computeLayout(window, stageScale(window, true));
    QCOMPARE(l.back, back);
    QCOMPARE(l.result, result);
    QCOMPARE(l.contBox, contBox);
    QCOMPARE(l.title1Top, titleTop);
    QCOMPARE(l.resultHeight, resultHeight);
    // Movies cover the window whatever the zoom.
    QCOMPARE(l.mvp, QRect(-1, -1, window.width() + 30, window.height() + 20));
}

void TestStageRules::zoomedElements_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<double>("textSize");
    auto row = [](const char *name, StageElement e, double s, QRect r, double size) {
        QTest::newRow(name) << int(e) << s << r << size;
    };
    // 1080 / 580 ≈ 1.862, the scale of 1920 × 1080, where the height decides.
    const double fullHd = 1080.0 / 580;
    // scaledRect rounds each value: 14 × 1.862 = 26.07 → 26, 15 × 1.862 = 27.93 → 28, 420 × 1.862
    // = 782.07 → 782.
    row("oval, design", StageElement::Back, 1.0, {14, 15, 420, 420}, 0);
    row("oval, 1920 x 1080", StageElement::Back, fullHd, {26, 28, 782, 782}, 0);
    row("start button, design", StageElement::StartBtn, 1.0, {10, 8, 310, 50}, 16);
    // 10 × 1.862 = 18.6 → 19 and 50 × 1.862 = 93.1 → 93, while the text size 16 × 1.862 = 29.79
    // keeps its fraction.
    row("start button, 1920 x 1080", StageElement::StartBtn, fullHd, {19, 15, 577, 93}, 29.79);
    row("prize photo, 1920 x 1080", StageElement::KPhoto, fullHd, {127, 199, 521, 373}, 0);
    row("number, 1280 x 800", StageElement::No, 800.0 / 580, {0, 135, 579, 435}, 275.86);
    row("title, 1920 x 1080", StageElement::Title1, fullHd, {-11, 1102, 1489, 157}, 148.97);
    row("notice, half size", StageElement::Cwright, 0.5, {2, 57, 207, 8}, 5.5);
    // Touching at the design size, touching enlarged: 8 + 24 + 2 = 34.
    row("automatic toggle, 3840 x 2160", StageElement::AutoBox, 2160.0 / 580, {1218, 30, 298, 89}, 44.69);
    // The toggle below starts at 34 × 3.724 = 126.6 → 127, while the one above scales 8 → 30 and
    // 24 → 89.
    row("order toggle below it", StageElement::KakuBtn, 2160.0 / 580, {1218, 127, 298, 89}, 44.69);
}

void TestStageRules::zoomedElements()
{
    QFETCH(int, element);
    QFETCH(double, scale);
    QFETCH(QRect, rect);
    QFETCH(double, textSize);
    const auto e = StageElement(element);
    QCOMPARE(scaledRect(designRect(e), scale), rect);
    // Text sizes stay fractional, so they are compared within 0.01 rather than exactly.
    QVERIFY(std::abs(designTextSize(e) * scale - textSize) < 0.01);
}

void TestStageRules::letteringFormulas_data()
{
    QTest::addColumn<double>("zeroWidth");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("yoko");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("k");
    QTest::addColumn<double>("number");
    QTest::addColumn<double>("board");

    // The rows fit number = F × k / 100 × size / 50, with F taken from the digit count D: 220 ×
    // 1.05 = 231, 190 × 1.05 = 199.5, 160 × 1.05 = 168.
    QTest::newRow("worked example") << 133.0 << 75 << 6 << 50 << 105 << 231.0 << 27.16875;
    QTest::newRow("max 99: D 2, F 220") << 133.0 << 99 << 6 << 50 << 105 << 231.0 << 27.16875;
    // The board size goes as 2 / D: three digits give 27.16875 × 2 / 3 = 18.1125, and four give
    // half of 27.16875, 13.584375.
    QTest::newRow("max 100: D 3, F 190") << 133.0 << 100 << 6 << 50 << 105 << 199.5 << 18.1125;
    QTest::newRow("max 999: D 3, F 190") << 133.0 << 999 << 6 << 50 << 105 << 199.5 << 18.1125;
    QTest::newRow("max 1000: D 4, F 160") << 133.0 << 1000 << 6 << 50 << 105 << 168.0 << 13.584375;
    // widthFactor(100) = 120 gives 220 × 1.2 = 264.
    QTest::newRow("narrow digits") << 100.0 << 75 << 6 << 50 << 120 << 264.0 << 31.05;
    // sizeFactor(80) = 1.6: 231 × 1.6 = 369.6 and 27.16875 × 1.6 = 43.47.
    QTest::newRow("size 80") << 133.0 << 75 << 6 << 80 << 105 << 369.6 << 43.47;
    // Sizes 0 and 500 come back as 50 and 80, so these rows repeat the size 50 and size 80
    // results.
    QTest::newRow("size 0 reads as 50") << 133.0 << 75 << 6 << 0 << 105 << 231.0 << 27.16875;
    QTest::newRow("size above 80 is 80") << 133.0 << 75 << 6 << 500 << 105 << 369.6 << 43.47;
    // Ten per row scales the board size by 6 / 10: 27.16875 × 0.6 = 16.30125.
    QTest::newRow("10 per row") << 133.0 << 75 << 10 << 50 << 105 << 231.0 << 16.30125;
    QTest::newRow("0 per row reads as 6") << 133.0 << 75 << 0 << 50 << 105 << 231.0 << 27.16875;
}

void TestStageRules::letteringFormulas()
{
    QFETCH(double, zeroWidth);
    QFETCH(int, max);
    QFETCH(int, yoko);
    QFETCH(int, size);
    QFETCH(int, k);
    QFETCH(double, number);
    QFETCH(double, board);
    QCOMPARE(widthFactor(zeroWidth), k);
    // These sizes are floating-point products, so they are compared within 1e-9.
    QVERIFY(std::abs(numberTextSize(max, k, sizeFactor(size)) - number) < 1e-9);
    QVERIFY(std::abs(boardTextSize(yoko, max, k, sizeFactor(size)) - board) < 1e-9);
}

// QTEST_GUILESS_MAIN starts a QCoreApplication, which is enough because these tests build no
// widgets.
QTEST_GUILESS_MAIN(TestStageRules)
#include "tst_stage.moc"
