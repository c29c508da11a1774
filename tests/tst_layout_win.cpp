/*
 * Checks where the draw window's stage elements stand and how they are lettered. It covers
 * design-size rectangles and stacking order at open, how back, result and ContBox move with the
 * window size, number and board text sizes after the first press, font choice and the title
 * shadow. It also covers zoom to screen, which scales elements by view height over 580. Tests open
 * a MainWin in a TestStage, mostly through openStage. It writes def.txt with the given options,
 * optionally putting a font on the fifth line. sizeView hides the menu bar so the view gets the
 * whole window, as full screen does.
 */
#include "platform/fontwarmup.h"
#include "stage/board.h"
#include "stage/layout.h"
#include "stage/lettering.h"
#include "support/teststage.h"

#include <QAction>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

MainWin &openStage(TestStage &t, int max, std::initializer_list<std::pair<int, int>> options,
                   const QString &font = QString())
{
    QString def = defText(1, max, QStringLiteral("T"), QString(), 6, options);
    if (!font.isEmpty()) {
        QStringList lines = def.split(u'\n');
        // Index 4 is def.txt's fifth line; it is replaced only when a font is given.
        lines[4] = font;
        def = lines.join(u'\n');
    }
    t.writeText(QStringLiteral("def.txt"), def);
    return t.open();
}

// Where an element stands in the window's (the stage view's) coordinates.
QRect placed(const MainWin &w, const QWidget *element)
{
    // Maps the element's origin into view coordinates, so an element inside back or ContBox
    // compares with top-level ones.
    return QRect(element->mapTo(w.view, QPoint(0, 0)), element->size());
}

// The window's drawing area at this size, as full screen gives it: no menu bar.
void sizeView(MainWin &w, QSize size)
{
    w.setMenuBarShown(false);
    w.resize(size);
    // Lets the resize reach the view before its size is checked.
    QCoreApplication::processEvents();
    QCOMPARE(w.view->size(), size);
}

double pixelSize(const QFont &f)
{
    // QFontInfo reports the pixel size the font resolves to, so fonts set in points compare too.
    return QFontInfo(f).pixelSize();
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void designRectangles();
    void stackingOrder();
    void stageFollowsWindow_data();
    void stageFollowsWindow();
    void nothingMovesBeforeSettings();
    void textSizesOnStage_data();
    void textSizesOnStage();
    void fonts_data();
    void fonts();
    void titleWithShadow();
    void programFontWritesJapanese();
    void fontWarmUpEndsEitherWay();
    void numberPosition_data();
    void numberPosition();
    void numberCentredInOval_data();
    void numberCentredInOval();
    void menuBarCoversTopBandInFullScreen();
    void oneLayoutPerResize();
    void zoomEnlargesEveryElement();
    void zoomedStartButtonTakesClicks();
    void zoomedBoardIsPaintedEnlarged();
    void zoomIsRememberedForTheUser();
};

void TestLayout::designRectangles()
{
    TestStage t;
    MainWin &w = t.open(false);
    // Elements inside back or ContBox sit at fixed offsets from them. With back at (14,15), kText
    // at (14,328) is (0,313) inside it. With ContBox at (14,441), startBtn at (24,449) is (10,8)
    // inside, the same offsets stageFollowsWindow checks.
    const QList<std::pair<const QWidget *, QRect>> table{
        {w.back, {14, 15, 420, 420}},
        {w.kText, {14, 328, 420, 107}},
        {w.kPhoto, {82, 122, 280, 200}},
        {w.No, {14, 113, 420, 315}},
        {w.keteibox, {121, 20, 204, 123}},
        {w.hitbox[0], {104, 307, 240, 130}},
        {w.hitbox[1], {104, 307, 240, 130}},
        {w.hitbox[2], {104, 307, 240, 130}},
        {w.hitbox[3], {104, 307, 240, 130}},
        {w.Noop, {21, 108, 408, 319}},
        {w.titleboxt[0], {0, 592, 800, 84}},
        {w.result, {454, 14, 340, 557}},
        {w.titleboxt[1], {-6, 592, 800, 84}},
        {w.ContBox, {14, 441, 420, 130}},
        {w.startBtn, {24, 449, 310, 50}},
        {w.sentakuBtn, {24, 513, 224, 32}},
        {w.fullBtn, {369, 521, 24, 24}},
        {w.autoBox, {341, 449, 80, 24}},
        {w.kakuBtn, {341, 475, 80, 24}},
        {w.shokaiBtn, {254, 513, 80, 32}},
        {w.setBtn, {341, 521, 24, 24}},
        {w.cwright, {17, 554, 415, 17}},
        // The player's open handler has it cover the design-size window already.
        {w.soundBtn, {397, 521, 24, 24}},
        {w.moviePlayer().widget(), {-1, -1, 830, 600}},
    };
    for (const auto &[element, rect] : table)
        QCOMPARE(placed(w, element), rect);
    // Carried elements belong to their carrier.
    for (const QWidget *e : {static_cast<QWidget *>(w.kText), static_cast<QWidget *>(w.No),
                             static_cast<QWidget *>(w.Noop), static_cast<QWidget *>(w.hitbox[2])})
        QCOMPARE(e->parentWidget(), w.back);
    for (const QWidget *e : {static_cast<QWidget *>(w.startBtn), static_cast<QWidget *>(w.cwright)})
        QCOMPARE(e->parentWidget(), w.ContBox);
    // At open only Noop and kText of back's upper elements are shown; the number, photo and
    // keteibox stay hidden.
    QVERIFY(w.No->isHidden() && w.kPhoto->isHidden() && w.keteibox->isHidden());
    QVERIFY(!w.Noop->isHidden() && !w.kText->isHidden());
    QVERIFY(w.cwright->stageText().startsWith(QStringLiteral("Zelvo ")));
}

void TestLayout::stackingOrder()
{
    TestStage t;
    MainWin &w = t.open(false);
    // Qt paints later children over earlier ones, so increasing indexes mean the listed order is
    // bottom to top. A missing element gives index -1, which is never above last, so the lambda
    // returns false.
    auto inOrder = [](const QWidget *parent, const QList<const QWidget *> &elements) {
        const QObjectList children = parent->children();
        qsizetype last = -1;
        for (const QWidget *e : elements) {
            const qsizetype at = children.indexOf(const_cast<QWidget *>(e));
            if (at <= last)
                return false;
            last = at;
        }
        return true;
    };
    QVERIFY(inOrder(w.back, {w.kText, w.kPhoto, w.No, w.keteibox, w.hitbox[0], w.hitbox[3], w.Noop,
                             w.hitbox[1], w.hitbox[2]}));
    QVERIFY(inOrder(w.view,
                    {w.back, w.titleboxt[0], w.result, w.titleboxt[1], w.ContBox, w.moviePlayer().widget()}));
    QVERIFY(inOrder(w.ContBox, {w.startBtn, w.sentakuBtn, w.fullBtn, w.autoBox, w.kakuBtn, w.shokaiBtn,
                                w.setBtn, w.cwright, w.soundBtn}));
}

void TestLayout::stageFollowsWindow_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("back");
    QTest::addColumn<QPoint>("result");
    QTest::addColumn<QPoint>("contBox");
    QTest::addColumn<int>("titleTop");
    // In every row x moves by half the extra width and y by 0.65 of the extra height. At 1024 x
    // 768: x gains (1024-800)/2 = 112, so back goes from 20 to 132. y gains 0.65 × 188 ≈ 122, so
    // 14 becomes 136 and the title top -86 becomes 36.
    QTest::newRow("800 x 580") << QSize(800, 580) << QPoint(20, 14) << QPoint(455, 16) << QPoint(20, 450)
                               << -86;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(132, 136) << QPoint(567, 138)
                                << QPoint(132, 572) << 36;
    QTest::newRow("1280 x 800") << QSize(1280, 800) << QPoint(260, 157) << QPoint(695, 159)
                                << QPoint(260, 593) << 57;
    QTest::newRow("640 x 480") << QSize(640, 480) << QPoint(-60, -51) << QPoint(375, -49) << QPoint(-60, 385)
                               << -151;
}

void TestLayout::stageFollowsWindow()
{
    QFETCH(QSize, window);
    QFETCH(QPoint, back);
    QFETCH(QPoint, result);
    QFETCH(QPoint, contBox);
    QFETCH(int, titleTop);
    TestStage t;
    MainWin &w = openStage(t, 75, {{10, 100}});
    // Through a larger size first: each layout comes from the window size alone.
    sizeView(w, QSize(1400, 1000));
    sizeView(w, window);

    QCOMPARE(placed(w, w.back).topLeft(), back);
    QCOMPARE(placed(w, w.result).topLeft(), result);
    QCOMPARE(placed(w, w.ContBox).topLeft(), contBox);
    QCOMPARE(placed(w, w.titleboxt[1]), QRect(-6, titleTop, window.width(), 84));
    // The shadow label lies 2 px right of and below the title.
    QCOMPARE(placed(w, w.titleboxt[0]), QRect(-4, titleTop + 2, window.width(), 84));
    // The movie widget overhangs the view by 1 px left and top, and reaches 30 px wider and 20 px
    // taller than the window.
    QCOMPARE(placed(w, w.moviePlayer().widget()), QRect(-1, -1, window.width() + 30, window.height() + 20));
    // The board's bottom edge follows the window's.
    QCOMPARE(w.result->height(), 557 + window.height() - 580);
    // Carried elements keep their offsets.
    QCOMPARE(placed(w, w.No).topLeft(), back + QPoint(0, 100));
    QCOMPARE(placed(w, w.kText).topLeft(), back + QPoint(0, 313));
    QCOMPARE(placed(w, w.hitbox[1]).topLeft(), back + QPoint(90, 292));
    QCOMPARE(placed(w, w.startBtn).topLeft(), contBox + QPoint(10, 8));
    QCOMPARE(placed(w, w.cwright).topLeft(), contBox + QPoint(3, 113));
    QCOMPARE(w.back->size(), QSize(420, 420));
    QCOMPARE(w.result->width(), 340);
}

void TestLayout::nothingMovesBeforeSettings()
{
    TestStage t;
    MainWin &w = t.open(false);
    w.view->resize(1280, 800);
    // The view is resized and the resize handler called directly, yet back, result and ContBox
    // stay at their design places.
    w.Event_Resized();
    QCOMPARE(placed(w, w.back).topLeft(), QPoint(14, 15));
    QCOMPARE(placed(w, w.result), QRect(454, 14, 340, 557));
    QCOMPARE(placed(w, w.ContBox).topLeft(), QPoint(14, 441));
}

void TestLayout::textSizesOnStage_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("digits");
    // The factor falls as the number of digits of max rises: 220 for two, 190 for three, 160 for
    // four.
    QTest::newRow("max 99") << 99 << 220 << 2;
    QTest::newRow("max 100") << 100 << 190 << 3;
    QTest::newRow("max 999") << 999 << 190 << 3;
    QTest::newRow("max 1000") << 1000 << 160 << 4;
}

void TestLayout::textSizesOnStage()
{
    QFETCH(int, max);
    QFETCH(int, factor);
    QFETCH(int, digits);
    TestStage t;
    MainWin &w = openStage(t, max, {{2, 10}, {9, 60}}, QStringLiteral("Noto Sans CJK JP"));
    // Until the first press, TextSizeSet leaves the number at 200 px and sets no board lettering.
    w.TextSizeSet();
    // Before the first press the number keeps its design size and the board its own lettering.
    QCOMPARE(pixelSize(w.No->font()), 200.0);
    QVERIFY(!w.boardLetteringSet);

    // What the first press does to the lettering.
    w.startBtn->setText(QStringLiteral("スタート"));
    w.Fontset();
    w.TextSizeSet();
    QCOMPARE(w.No->font().family(), QStringLiteral("Noto Sans CJK JP"));
    QFont probe(QStringLiteral("Noto Sans CJK JP"));
    probe.setPixelSize(240);
    const double w0 = QFontMetricsF(probe, w.result).horizontalAdvance(QStringLiteral("0"));
    // k grows as the digit "0" narrows: 200 over the width of "0" at 240 px, times 30, plus 60.
    const int k = int(200.0 / w0 * 30 + 60);
    // The number's size is k × factor / 100, scaled by 60/50, within 1 px for rounding.
    QVERIFY(std::abs(pixelSize(w.No->font()) - k * factor / 100.0 * 60 / 50) <= 1.0);
    // The board size divides 345 by 6 and by the digit count, applies k / 100 and 60/50, then
    // takes 90 %. It is compared to 1e-9, so the code must compute it exactly this way.
    QVERIFY(std::abs(w.boardTextSize - 345.0 / 6 / digits * k / 100 * 60 / 50 * 0.9) < 1e-9);
    QCOMPARE(w.boardFont.family(), QStringLiteral("Noto Sans CJK JP"));
}

void TestLayout::fonts_data()
{
    QTest::addColumn<int>("ownFont");
    QTest::addColumn<QString>("numberFont");
    QTest::addColumn<QString>("expected");
    // Option 7 selects the number's own font; kSameFontAsTitle chosen as that font leads back to
    // the title font.
    QTest::newRow("title font") << 0 << "Noto Serif CJK JP"
                                << "Noto Sans CJK JP";
    QTest::newRow("own font") << 1 << "Noto Serif CJK JP"
                              << "Noto Serif CJK JP";
    QTest::newRow("own font set to the title's")
        << 1 << QString::fromUtf16(kSameFontAsTitle) << "Noto Sans CJK JP";
}

void TestLayout::fonts()
{
    QFETCH(int, ownFont);
    QFETCH(QString, numberFont);
    QFETCH(QString, expected);
    TestStage t;
    MainWin &w = openStage(t, 75, {{7, ownFont}}, QStringLiteral("Noto Sans CJK JP"));
    w.fontname[1] = numberFont;
    w.Fontset();
    QCOMPARE(w.No->font().family(), expected);
    // kText keeps the def.txt font whatever option 7 says.
    QCOMPARE(w.kText->font().family(), QStringLiteral("Noto Sans CJK JP"));
}

void TestLayout::programFontWritesJapanese()
{
    // The set-up installs fonts-noto-cjk; a misspelt family would fall back without a word.
    QVERIFY2(QFontDatabase::hasFamily(kJapaneseFamily), "the set-up's Noto CJK fonts are not installed");
    QFont desktop(QStringLiteral("Sans Serif"), 11);
    desktop.setBold(true);
    // japaneseFirst must change only the family, keeping the point size of 11 and the bold weight.
    const QFont font = japaneseFirst(desktop);
    QCOMPARE(QFontInfo(font).family(), kJapaneseFamily);
    QCOMPARE(font.pointSize(), 11);
    QVERIFY(font.bold());
}

void TestLayout::fontWarmUpEndsEitherWay()
{
    // Whether the application came up or not, the warm-up's thread ends with it.
    {
        // Destroyed without applicationReady ever being called.
        FontWarmUp never;
    }
    {
        FontWarmUp ready;
        ready.applicationReady();
        // A second call must be tolerated before destruction.
        ready.applicationReady();
    }
    // The font database still answers after both objects are gone.
    QVERIFY(!QFontDatabase::families().isEmpty());
}

void TestLayout::titleWithShadow()
{
    TestStage t;
    // Options 13 to 15 hold 200, 30 and 40, which the title's text colour then shows.
    MainWin &w = openStage(t, 75, {{13, 200}, {14, 30}, {15, 40}}, QStringLiteral("Noto Serif CJK JP"));
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("T"));
    w.terop = QStringLiteral("年末ビンゴ大会");
    w.TitleDraw();
    for (StageLabel *l : w.titleboxt) {
        QCOMPARE(l->stageText(), QStringLiteral("年末ビンゴ大会"));
        QCOMPARE(l->font().family(), QStringLiteral("Noto Serif CJK JP"));
        QCOMPARE(l->alignment(), Qt::AlignCenter);
    }
    QCOMPARE(w.titleboxt[1]->palette().color(QPalette::WindowText), QColor(200, 30, 40));
    QCOMPARE(w.titleboxt[0]->palette().color(QPalette::WindowText), QColor(Qt::black));
    // The shadow lies 2 px right of and below the title, and under it.
    QCOMPARE(w.titleboxt[0]->pos() - w.titleboxt[1]->pos(), QPoint(2, 2));
    // The shadow is an earlier child of the view, so it is painted beneath the title.
    QVERIFY(w.view->children().indexOf(w.titleboxt[0]) < w.view->children().indexOf(w.titleboxt[1]));
}

void TestLayout::numberPosition_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("top");
    // For settings 20 to 180 the top is 200 minus the setting. 0 behaves as 100, and 900 ends at
    // the same 20 as 180.
    QTest::newRow("normal") << 100 << 100;
    QTest::newRow("slider low end") << 20 << 180;
    QTest::newRow("slider high end") << 180 << 20;
    QTest::newRow("0 reads as normal") << 0 << 100;
    QTest::newRow("beyond the slider") << 900 << 20;
}

void TestLayout::numberPosition()
{
    QFETCH(int, setting);
    QFETCH(int, top);
    TestStage t;
    MainWin &w = openStage(t, 75, {{10, setting}});
    // At design size this top is relative to back; after resizing it must keep the same offset
    // from back.
    QCOMPARE(w.No->y(), top);
    sizeView(w, QSize(1280, 800));
    QCOMPARE(placed(w, w.No).top(), placed(w, w.back).top() + top);
}

void TestLayout::numberCentredInOval_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("number");
    // Fonts of fonts-noto-cjk, which the set-up installs: a font the machine lacks would be
    // replaced by whatever fontconfig picks, and the test would measure that instead.
    QTest::newRow("Noto Sans Mono CJK JP") << "Noto Sans Mono CJK JP" << 75 << "88";
    QTest::newRow("Noto Sans CJK JP") << "Noto Sans CJK JP" << 75 << "88";
    QTest::newRow("Noto Serif CJK JP, four digits") << "Noto Serif CJK JP" << 1000 << "1000";
}

void TestLayout::numberCentredInOval()
{
    QFETCH(QString, font);
    QFETCH(int, max);
    QFETCH(QString, number);
    const QFont asked(font);
    // A font that is missing would be silently replaced, so the test stops early instead of
    // measuring the substitute.
    QVERIFY2(QFontInfo(asked).family() == font, qPrintable(font + QStringLiteral(" is not installed")));
    TestStage t;
    MainWin &w = openStage(t, max, {{2, 10}, {9, 50}, {10, 100}}, font);
    w.startBtn->setText(QStringLiteral("スタート"));
    w.Fontset();
    w.TextSizeSet();
    // Shows the number, not Noop, on a black back so only the lettering is bright.
    w.Noop->hide();
    w.No->show();
    w.back->setFillColor(Qt::black);
    w.No->setStageText(number);
    const QImage img = w.back->grab().toImage();
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // (210,210) is the centre of the 420 × 420 back; pixels beyond radius 195 are skipped.
            if (std::hypot(x - 210.0, y - 210.0) > 195)
                continue; // the white rim
            // Bright pixels are the number's ink; their bounding box gives its centre.
            if (qGray(img.pixel(x, y)) > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY(bottom > top);
    const QString where = QStringLiteral("%1..%2 x %3..%4").arg(left).arg(right).arg(top).arg(bottom);
    // The ink's centre must lie within 3 px of the oval's centre vertically and within 6 px
    // horizontally.
    QVERIFY2(std::abs((top + bottom) / 2.0 - 210) <= 3, qPrintable(where));
    QVERIFY2(std::abs((left + right) / 2.0 - 210) <= 6, qPrintable(where));
}

void TestLayout::menuBarCoversTopBandInFullScreen()
{
    TestStage t;
    MainWin &w = openStage(t, 75, {{10, 100}});
    // Full screen with the bar hidden: the stage is laid out from the whole window's size.
    w.setFullScreenFlag(true);
    w.setMenuBarShown(false);
    QCoreApplication::processEvents();
    QVERIFY(w.isFullScreenFlag());
    auto inWindow = [&](const QWidget *e) { return e->mapTo(&w, QPoint(0, 0)); };
    const StageLayout expected = computeLayout(w.size());
    QCOMPARE(inWindow(w.back), expected.back);
    QCOMPARE(inWindow(w.result), expected.result);
    QCOMPARE(inWindow(w.ContBox), expected.contBox);

    // The pointer brings the bar in: it lies over the top band, and nothing of the stage moves.
    w.setMenuBarShown(true);
    QCoreApplication::processEvents();
    QVERIFY(w.MenuBar1->isVisible());
    QCOMPARE(w.MenuBar1->mapTo(&w, QPoint(0, 0)), QPoint(0, 0));
    QCOMPARE(inWindow(w.back), expected.back);
    QCOMPARE(inWindow(w.result), expected.result);
    QCOMPARE(inWindow(w.ContBox), expected.contBox);
    QCOMPARE(inWindow(w.titleboxt[1]).y(), expected.title1Top);
    QCOMPARE(w.view->geometry(), w.rect());
    // The background still fills the whole window, under the bar too.
    QCOMPARE(w.view->backdrop().isNull() ? w.view->size() : w.view->backdrop().size(), w.size());
    QVERIFY(w.view->children().indexOf(w.back) >= 0);
    // The bar is a later child of the window than the view, so it is painted over it.
    QVERIFY(w.children().indexOf(w.MenuBar1) > w.children().indexOf(w.view));

    // A window keeps its bar above the stage, which is laid out in the room below it.
    w.setFullScreenFlag(false);
    QCoreApplication::processEvents();
    QVERIFY(w.MenuBar1->isVisible());
    // Out of full screen the view starts below the bar and is laid out from its own smaller size.
    QCOMPARE(w.view->y(), w.MenuBar1->height());
    QCOMPARE(inWindow(w.back), computeLayout(w.view->size()).back + QPoint(0, w.MenuBar1->height()));
}

void TestLayout::oneLayoutPerResize()
{
    TestStage t;
    MainWin &w = openStage(t, 75, {{10, 100}});
    sizeView(w, QSize(1024, 768));
    // layoutPasses counts layouts; one resize must add exactly one, even with processEvents in
    // between.
    const int before = w.layoutPasses;
    sizeView(w, QSize(1280, 800));
    QCOMPARE(w.layoutPasses - before, 1);
}

void TestLayout::zoomEnlargesEveryElement()
{
    TestStage t;
    t.preferences.zoom = true;
    MainWin &w = openStage(t, 75, {{2, 10}, {9, 50}, {10, 100}}, QStringLiteral("Noto Sans CJK JP"));
    sizeView(w, QSize(1920, 1080));
    // s = 1080 / 580 ≈ 1.862.
    const double s = 1080.0 / 580;
    QVERIFY(std::abs(w.stageScale() - s) < 1e-9);
    const StageLayout l = computeLayout(w.view->size(), s);
    QCOMPARE(placed(w, w.back), QRect(l.back, scaledRect(designRect(StageElement::Back), s).size()));
    // The width 633 is 340 × 1.862 rounded; the height comes from the computed layout.
    QCOMPARE(placed(w, w.result), QRect(l.result, QSize(633, l.resultHeight)));
    QCOMPARE(placed(w, w.ContBox).topLeft(), l.contBox);
    const QList<std::pair<const QWidget *, StageElement>> carried{
        {w.kText, StageElement::KText},       {w.kPhoto, StageElement::KPhoto},
        {w.hitbox[2], StageElement::Hitbox},  {w.keteibox, StageElement::Keteibox},
        {w.startBtn, StageElement::StartBtn}, {w.kakuBtn, StageElement::KakuBtn},
        {w.soundBtn, StageElement::SoundBtn}, {w.cwright, StageElement::Cwright},
    };
    for (const auto &[element, name] : carried)
        QCOMPARE(element->geometry(), scaledRect(designRect(name), s));
    // qRound(100 × 1.862) = 186.
    QCOMPARE(w.No->y(), qRound(100 * s));
    // Lettering at the enlarged size, not a stretched picture of the small one.
    QVERIFY(std::abs(pixelSize(w.titleboxt[1]->font()) - 80 * s) <= 1);
    QVERIFY(std::abs(pixelSize(w.startBtn->font()) - 16 * s) <= 1);
    QVERIFY(std::abs(pixelSize(w.kText->font()) - 28 * s) <= 1);
    QVERIFY(w.kText->font().bold());
    QCOMPARE(w.fullBtn->iconSize(), QSize(37, 37));
    QCOMPARE(w.back->rim(), 3 * s);
    w.startBtn->setText(QStringLiteral("スタート"));
    w.Fontset();
    w.TextSizeSet();
    TestStage plain;
    MainWin &p = openStage(plain, 75, {{2, 10}, {9, 50}, {10, 100}}, QStringLiteral("Noto Sans CJK JP"));
    p.startBtn->setText(QStringLiteral("スタート"));
    p.Fontset();
    p.TextSizeSet();
    // The number's font grows by s, but boardTextSize keeps the unzoomed value, and the board is
    // enlarged when painted.
    QVERIFY(std::abs(pixelSize(w.No->font()) - pixelSize(p.No->font()) * s) <= 1);
    QCOMPARE(w.boardTextSize, p.boardTextSize);
    // Movies still cover the window, and the background fills it.
    QCOMPARE(placed(w, w.moviePlayer().widget()), QRect(-1, -1, 1950, 1100));

    // Off again: the design size, re-centred, exactly as without the zoom.
    w.setZoomToScreen(false);
    QCOMPARE(w.stageScale(), 1.0);
    const StageLayout d = computeLayout(w.view->size());
    QCOMPARE(placed(w, w.back), QRect(d.back, QSize(420, 420)));
    QCOMPARE(w.startBtn->geometry(), designRect(StageElement::StartBtn));
    QCOMPARE(w.No->geometry(), QRect(0, 100, 420, 315));
    QCOMPARE(pixelSize(w.titleboxt[1]->font()), 80.0);
    QCOMPARE(pixelSize(w.No->font()), pixelSize(p.No->font()));
    QCOMPARE(w.back->rim(), 3.0);
}

void TestLayout::zoomedStartButtonTakesClicks()
{
    TestStage t;
    t.preferences.zoom = true;
    MainWin &w = openStage(t, 75, {{2, 10}, {9, 50}, {10, 100}});
    sizeView(w, QSize(1920, 1080));
    w.StartBtnpush(); // the first press, and its spin to the end
    // Sixty seconds of fake time let the spin run to its end.
    t.advance(60000);
    QCOMPARE(w.startBtn->text(), QStringLiteral("スタート"));
    QCOMPARE(w.cList.size(), 1);

    const double s = w.stageScale();
    const QRect design = designRect(StageElement::StartBtn);
    const QPoint contBox = computeLayout(w.view->size(), s).contBox;
    const QPoint centre = contBox + scaledRect(design, s).center();
    // A point the button at its design size would not cover.
    QVERIFY(!design.translated(contBox).contains(centre));
    QWidget *hit = w.view->childAt(centre);
    QCOMPARE(hit, static_cast<QWidget *>(w.startBtn));
    // The point is mapped from view to button coordinates for the click.
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(w.view, centre));
    QVERIFY(w.Stimer->mode() != TimerMode::Off);
    QVERIFY(w.startBtn->text() != QStringLiteral("スタート"));
    t.advance(60000);
    QCOMPARE(w.cList.size(), 2);
}

void TestLayout::zoomedBoardIsPaintedEnlarged()
{
    TestStage t;
    t.preferences.zoom = true;
    MainWin &w = openStage(t, 75, {{2, 10}, {9, 50}});
    sizeView(w, QSize(1920, 1080));
    w.startBtn->setText(QStringLiteral("スタート"));
    // The backdrop is made at the design size of 340 × 557 in flat grey, so scaled-up grey shows
    // it covers the enlarged board.
    QImage backdrop(340, 557, QImage::Format_RGB32);
    backdrop.fill(QColor(90, 90, 90));
    w.result->setBackdrop(backdrop);
    const QList<QColor> colours{QColor(224, 0, 0), QColor(0, 224, 0), QColor(0, 0, 224)};
    // Twelve entries cycle red, green and blue, so disc k shows colour k mod 3.
    for (int i = 0; i < 12; ++i) {
        const QColor c = colours.at(i % 3);
        w.cList.append({QString::number(i + 1), c.red(), c.green(), c.blue()});
        w.P[i] = 1;
    }
    w.Disp();
    const QImage img = w.result->grab().toImage();
    const double s = w.stageScale();
    const BoardGeometry geo = boardGeometry(6);
    for (int k : {0, 5, 6, 11}) {
        // Each disc rectangle is taken at design size from boardGeometry(6) and multiplied by s.
        const QRectF disc(geo.discRect(k).x() * s, geo.discRect(k).y() * s, geo.disc * s, geo.disc * s);
        // Inside the enlarged disc near both ends of its middle row, and in the corner of its square.
        const int middle = int(disc.center().y());
        // Points 6 design px inside each end of the middle row must show the disc colour; the
        // square's corner, 3 px in, must show the backdrop.
        QCOMPARE(img.pixelColor(int(disc.left() + 6 * s), middle), colours.at(k % 3));
        QCOMPARE(img.pixelColor(int(disc.right() - 6 * s), middle), colours.at(k % 3));
        QCOMPARE(img.pixelColor(int(disc.left() + 3 * s), int(disc.top() + 3 * s)), QColor(90, 90, 90));
    }
    // The backdrop covers the enlarged board.
    QCOMPARE(img.pixelColor(int(335 * s), int(550 * s)), QColor(90, 90, 90));

    // What the board shows changes, the enlarged discs follow: a thirteenth draw, then number order.
    auto leftOf = [&](const QImage &board, int k) {
        const QRect r = geo.discRect(k);
        return board.pixelColor(int((r.x() + 6) * s), int((r.y() + r.height() / 2.0) * s));
    };
    // Disc 12 is empty until a thirteenth entry is added.
    QCOMPARE(leftOf(img, 12), QColor(90, 90, 90));
    w.cList.append({QStringLiteral("40"), 0, 160, 0});
    w.P[39] = 1;
    w.Disp();
    QCOMPARE(leftOf(w.result->grab().toImage(), 12), QColor(0, 160, 0));
    // After Dispjun the board in number order shows black at discs 0 and 12.
    w.Dispjun();
    const QImage ordered = w.result->grab().toImage();
    QCOMPARE(leftOf(ordered, 0), QColor(Qt::black));
    QCOMPARE(leftOf(ordered, 12), QColor(Qt::black));
    // And a new backdrop (another theme) shows under them.
    backdrop.fill(QColor(20, 40, 60));
    w.result->setBackdrop(backdrop);
    // The new backdrop shows at once through the enlarged board.
    QCOMPARE(w.result->grab().toImage().pixelColor(int(335 * s), int(550 * s)), QColor(20, 40, 60));
}

void TestLayout::zoomIsRememberedForTheUser()
{
    TestStage t;
    MainWin &w = openStage(t, 75, {});
    QAction *item = w.MenuBar1->item(QStringLiteral("zoommenu"));
    QVERIFY(item && item->isCheckable());
    QVERIFY(!item->isChecked()); // a new machine starts with it off
    // 1160 / 580 = 2.0, so zooming gives an exact scale.
    sizeView(w, QSize(1600, 1160));
    QCOMPARE(w.stageScale(), 1.0);
    item->trigger();
    QVERIFY(t.preferences.zoom);
    QCOMPARE(w.stageScale(), 2.0);
    item->setChecked(false); // the handler runs however the item flips
    QVERIFY(!t.preferences.zoom);
    QCOMPARE(w.stageScale(), 1.0);

    // A choice that cannot be kept is told, and the stage still follows it.
    t.preferences.failing = true;
    item->trigger();
    QCOMPARE(t.dialogs.messages.size(), 1);
    QCOMPARE(w.stageScale(), 2.0);

    TestStage again;
    // A stored zoom preference opens the next window zoomed with the item checked.
    again.preferences.zoom = true;
    MainWin &z = openStage(again, 75, {});
    QVERIFY(z.MenuBar1->item(QStringLiteral("zoommenu"))->isChecked());
    QVERIFY(z.zoomToScreen);
    // def.txt is not where it is kept: saved zoomed or not, it is the same file.
    auto saved = [&] {
        // An empty result means the save or the read failed, which the check below rejects.
        if (!z.SaveDef().ok)
            return QByteArray();
        QFile def(again.path(QStringLiteral("def.txt")));
        return def.open(QIODevice::ReadOnly) ? def.readAll() : QByteArray();
    };
    const QByteArray zoomed = saved();
    QVERIFY(!zoomed.isEmpty());
    z.setZoomToScreen(false);
    // def.txt is the same bytes with zoom off, so zoom is not stored in it.
    QCOMPARE(saved(), zoomed);
}

QTEST_MAIN(TestLayout)
#include "tst_layout_win.moc"
