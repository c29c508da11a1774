/*
 * Tests the results board. Drawn numbers are recorded through cList and P. Disp paints them as
 * discs in draw order, or latest first when entry 23 of the settings is 1. Dispjun and kakuBtn
 * switch to number order on black discs. The board's accessible description lists the numbers
 * shown. boardStage builds a stage as after the first press, over a plain grey backdrop, so every
 * pixel outside a disc can be compared exactly with kBackground while disc places come from
 * boardGeometry.
 */
#include "stage/board.h"
#include "support/teststage.h"

#include <QTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// No disc colour, rim or number uses this grey, so an exact match tells backdrop from paint.
const QColor kBackground(90, 90, 90);

// A board after the first press (it then carries the number lettering) over a plain backdrop.
MainWin &boardStage(TestStage &t, int yoko, int order = 0)
{
    // Entry 23 is the order setting: 0 keeps draw order and 1 puts the latest first, as
    // reverseOrderPutsLatestFirst and the direct change of sousa[23] below show.
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QString(), yoko, {{2, 10}, {9, 50}, {23, order}}));
    MainWin &w = t.open();
    w.startBtn->setText(QStringLiteral("スタート"));
    // A 340 × 557 backdrop. discsBelowTheBoardAreLeftOut relies on this height of 557.
    QImage backdrop(340, 557, QImage::Format_RGB32);
    backdrop.fill(kBackground);
    w.result->setBackdrop(backdrop);
    w.btnset(true);
    return w;
}

// A completed draw as the engine records it.
void addDrawn(MainWin &w, int number, const QColor &c)
{
    // P is indexed from number − 1, so number 1 sets P[0]. Adding the same number twice leaves P
    // at 1 while cList holds both entries, which repeatedExternalNumber uses.
    w.cList.append({QString::number(number), c.red(), c.green(), c.blue()});
    w.P[number - 1] = 1;
}

QImage board(MainWin &w)
{
    return w.result->grab().toImage();
}

// A point inside the disc, left of its number.
QColor discColour(const QImage &img, const QRect &disc)
{
    // Five pixels in from the left edge lies inside the rim and left of the centred digits, so the
    // sample reads the disc's fill.
    return img.pixelColor(disc.left() + 5, disc.center().y());
}

bool isBackground(const QImage &img, int x, int y)
{
    // An exact match with no tolerance: the board is painted, not compressed.
    return img.pixelColor(x, y) == kBackground;
}

// Eight colours, reused with i % 8 when more discs are drawn.
const QList<QColor> kColours{QColor(224, 0, 0),   QColor(0, 224, 0),   QColor(0, 0, 224),
                             QColor(224, 224, 0), QColor(0, 224, 224), QColor(224, 0, 224),
                             QColor(14, 112, 70), QColor(70, 14, 112)};

QList<QColor> discColours(const QImage &img, int yoko, int discs)
{
    const BoardGeometry geo = boardGeometry(yoko);
    QList<QColor> out;
    for (int k = 0; k < discs; ++k)
        out.append(discColour(img, geo.discRect(k)));
    return out;
}

} // namespace

class TestBoard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void drawOrderDiscsAtTheirPlaces();
    void reverseOrderPutsLatestFirst();
    void numberOrderOnBlackDiscs();
    void repeatedExternalNumber();
    void boardKeepsTheViewItsToggleNames_data();
    void boardKeepsTheViewItsToggleNames();
    void spinStartReturnsToDrawOrder();
    void emptyAndClearedBoardPaintsNothing();
    void numbersWhiteAndCentred();
    void handEditedYokoPaints_data();
    void handEditedYokoPaints();
    void discsBelowTheBoardAreLeftOut();
    void describesNumbersShown();
};

// Seven discs in the six-wide layout. For each one, the pixels just left of and just above its
// rect are backdrop, its leftmost pixel is the light rim (every channel at least 180), and the
// rect's corner inset by 2 is backdrop because the disc is round.
void TestBoard::drawOrderDiscsAtTheirPlaces()
{
    TestStage t;
    MainWin &w = boardStage(t, 6);
    for (int i = 0; i < 7; ++i)
        addDrawn(w, 10 + i, kColours.at(i));
    w.Disp();
    const QImage img = board(w);
    QCOMPARE(discColours(img, 6, 7), kColours.mid(0, 7));
    const BoardGeometry geo = boardGeometry(6);
    for (int k = 0; k < 7; ++k) {
        const QRect r = geo.discRect(k);
        QVERIFY2(isBackground(img, r.left() - 1, r.center().y()), qPrintable(QString::number(k)));
        QVERIFY(isBackground(img, r.center().x(), r.top() - 1));
        const QColor rim = img.pixelColor(r.left(), r.center().y()); // the white outline
        QVERIFY(std::min({rim.red(), rim.green(), rim.blue()}) >= 180);
        QVERIFY(isBackground(img, r.left() + 2, r.top() + 2)); // outside the circle
    }
    // Nothing where an eighth disc would go.
    QVERIFY(isBackground(img, geo.discRect(7).center().x(), geo.discRect(7).center().y()));
}

// The reverse setting puts 42, the latest, first on the board and in the description alike.
void TestBoard::reverseOrderPutsLatestFirst()
{
    TestStage t;
    MainWin &w = boardStage(t, 6, 1);
    addDrawn(w, 5, kColours.at(0));
    addDrawn(w, 17, kColours.at(1));
    addDrawn(w, 42, kColours.at(2));
    w.Disp();
    QCOMPARE(discColours(board(w), 6, 3), (QList<QColor>{kColours.at(2), kColours.at(1), kColours.at(0)}));
    QCOMPARE(w.result->accessibleDescription(), QStringLiteral("42、17、5"));
}

// Drawn as 42, 5, 17 with the reverse setting. The first click shows 5, 17, 42 on black discs; the
// second returns to the reversed draw order 17, 5, 42.
void TestBoard::numberOrderOnBlackDiscs()
{
    TestStage t;
    MainWin &w = boardStage(t, 6, 1); // the direction setting does not apply to number order
    addDrawn(w, 42, kColours.at(0));
    addDrawn(w, 5, kColours.at(1));
    addDrawn(w, 17, kColours.at(2));
    w.Disp();
    w.kakuBtn->click();
    QVERIFY(w.kakuBtn->isChecked());
    // The button's label changes with each click, so it is checked along with the checked state.
    QCOMPARE(w.kakuBtn->text(), QStringLiteral("抽選順表示"));
    QCOMPARE(discColours(board(w), 6, 3), QList<QColor>(3, Qt::black));
    QCOMPARE(w.result->accessibleDescription(), QStringLiteral("5、17、42"));

    w.kakuBtn->click();
    QCOMPARE(w.kakuBtn->text(), QStringLiteral("番号順表示"));
    QCOMPARE(discColours(board(w), 6, 3), (QList<QColor>{kColours.at(2), kColours.at(1), kColours.at(0)}));
    QCOMPARE(w.result->accessibleDescription(), QStringLiteral("17、5、42"));
}

// 7 is drawn twice. Draw order shows all three discs, but number order shows 3 and 7 once each and
// leaves the third place empty.
void TestBoard::repeatedExternalNumber()
{
    TestStage t;
    MainWin &w = boardStage(t, 6);
    addDrawn(w, 7, kColours.at(0));
    addDrawn(w, 3, kColours.at(1));
    addDrawn(w, 7, kColours.at(2));
    w.Disp();
    QCOMPARE(discColours(board(w), 6, 3), kColours.mid(0, 3));
    w.Dispjun();
    const QImage img = board(w);
    QCOMPARE(discColours(img, 6, 2), QList<QColor>(2, Qt::black));
    const QRect third = boardGeometry(6).discRect(2);
    QVERIFY(isBackground(img, third.center().x(), third.center().y()));
    QCOMPARE(w.result->accessibleDescription(), QStringLiteral("3、7"));
}

void TestBoard::boardKeepsTheViewItsToggleNames_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("exposure") << "exposure";
    QTest::newRow("window resize") << "resize";
    QTest::newRow("new board picture") << "backdrop";
    QTest::newRow("hidden and shown") << "hide";
}

// Number order must survive each event in the data rows, so it is kept as state rather than
// painted once.
void TestBoard::boardKeepsTheViewItsToggleNames()
{
    QFETCH(QString, event);
    TestStage t;
    MainWin &w = boardStage(t, 6);
    addDrawn(w, 42, kColours.at(0));
    addDrawn(w, 5, kColours.at(1));
    w.Disp();
    w.kakuBtn->click();
    if (event == QStringLiteral("exposure")) {
        w.result->repaint();
    } else if (event == QStringLiteral("resize")) {
        w.resize(1024, 800);
        QCoreApplication::processEvents();
    } else if (event == QStringLiteral("backdrop")) {
        QImage other(340, 557, QImage::Format_RGB32);
        other.fill(kBackground);
        w.result->setBackdrop(other);
    } else {
        w.result->hide();
        w.result->show();
    }
    QCoreApplication::processEvents();
    QCOMPARE(w.kakuBtn->text(), QStringLiteral("抽選順表示"));
    QCOMPARE(discColours(board(w), 6, 2), QList<QColor>(2, Qt::black));
    QCOMPARE(w.result->accessibleDescription(), QStringLiteral("5、42"));
}

// StartBtnpush unchecks kakuBtn, and the single disc shows its own colour again instead of black.
void TestBoard::spinStartReturnsToDrawOrder()
{
    TestStage t;
    MainWin &w = boardStage(t, 6);
    addDrawn(w, 42, kColours.at(0));
    w.Disp();
    w.kakuBtn->click();
    w.StartBtnpush();
    QVERIFY(!w.kakuBtn->isChecked());
    QCOMPARE(w.kakuBtn->text(), QStringLiteral("番号順表示"));
    QCOMPARE(discColours(board(w), 6, 1), QList<QColor>{kColours.at(0)});
}

// With nothing drawn, both orders paint only the backdrop. The grab is converted to RGB32 so it
// compares with blank pixel for pixel.
void TestBoard::emptyAndClearedBoardPaintsNothing()
{
    TestStage t;
    MainWin &w = boardStage(t, 6);
    QImage blank(340, 557, QImage::Format_RGB32);
    blank.fill(kBackground);
    w.Disp();
    QCOMPARE(board(w).convertToFormat(QImage::Format_RGB32), blank);
    w.Dispjun();
    QCOMPARE(board(w).convertToFormat(QImage::Format_RGB32), blank);

    addDrawn(w, 42, kColours.at(0));
    addDrawn(w, 5, kColours.at(1));
    w.Disp();
    QVERIFY(board(w).convertToFormat(QImage::Format_RGB32) != blank);
    // The reset empties the flags and the list, then clears the board.
    w.P.fill(0);
    w.cList.clear();
    w.Cls();
    QCOMPARE(board(w).convertToFormat(QImage::Format_RGB32), blank);
    QCOMPARE(w.result->accessibleDescription(), QString());
}

void TestBoard::numbersWhiteAndCentred()
{
    TestStage t;
    MainWin &w = boardStage(t, 6);
    addDrawn(w, 42, QColor(224, 0, 0));
    w.Disp();
    // The board font shares No's family, and its pixel size is within one pixel of boardTextSize.
    QCOMPARE(w.boardFont.family(), w.No->font().family());
    QVERIFY(std::abs(QFontInfo(w.boardFont).pixelSize() - w.boardTextSize) <= 1.0);

    const QImage img = board(w);
    const BoardGeometry geo = boardGeometry(6);
    const QRect r = geo.discRect(0);
    // The white of the number, away from the outline.
    int left = INT_MAX, right = -1, bottom = -1;
    const QPointF centre = QRectF(r).center();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) > r.width() / 2.0 - 3)
                continue;
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 240 && c.green() > 240 && c.blue() > 240) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    QVERIFY(right > left);
    // The digits' horizontal middle lies within 2 pixels of the disc's centre.
    QVERIFY2(std::abs((left + right) / 2.0 - (r.left() + r.width() / 2.0)) <= 2.0,
             qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    // The digits stand on the baseline b below the disc's top.
    QVERIFY2(
        std::abs(bottom - (r.top() + geo.baseline(w.boardTextSize))) <= 1,
        qPrintable(QStringLiteral("%1 %2 %3").arg(bottom).arg(r.top()).arg(geo.baseline(w.boardTextSize))));
}

// Settings a hand-edited def.txt could hold. Both must paint as the six-wide layout does, which is
// what the checks assume.
void TestBoard::handEditedYokoPaints_data()
{
    QTest::addColumn<int>("yoko");
    QTest::newRow("0") << 0;
    QTest::newRow("negative") << -2;
}

void TestBoard::handEditedYokoPaints()
{
    QFETCH(int, yoko);
    TestStage t;
    MainWin &w = boardStage(t, yoko);
    for (int i = 0; i < 7; ++i)
        addDrawn(w, 10 + i, kColours.at(i));
    w.Disp();
    // A zero or negative yoko must still give a finite, positive text size.
    QVERIFY(std::isfinite(w.boardTextSize) && w.boardTextSize > 0);
    QCOMPARE(discColours(board(w), 6, 7), kColours.mid(0, 7));
    w.Dispjun();
    QCOMPARE(discColours(board(w), 6, 7), QList<QColor>(7, Qt::black));
}

void TestBoard::discsBelowTheBoardAreLeftOut()
{
    TestStage t;
    MainWin &w = boardStage(t, 3);
    for (int i = 0; i < 75; ++i)
        addDrawn(w, i + 1, kColours.at(i % kColours.size()));
    w.Disp();
    // 557 high with 106 between rows: six rows start on the board, the sixth cut by its edge.
    const QImage img = board(w);
    // Discs 0 to 14 carry colours i % 8: the eight colours, then the first seven again.
    QCOMPARE(discColours(img, 3, 15), kColours.mid(0, 8) + kColours.mid(0, 7));
    // Near the board's bottom edge, (64, 553) shows disc 15's colour (15 % 8 = 7), a disc of the
    // sixth row cut off by the edge.
    QCOMPARE(img.pixelColor(64, 553), kColours.at(15 % 8));
    // Eighteen discs start above 557: six rows of three, so discs 15 to 17 form the cut row.
    QCOMPARE(boardGeometry(3).discsStartingAbove(557), 18);
    // Reverse order keeps the latest in view.
    w.sousa[23] = 1;
    w.Disp();
    QCOMPARE(discColour(board(w), boardGeometry(3).discRect(0)), kColours.at(74 % 8));
}

// The description follows each Disp, Dispjun and StartBtnpush, starting empty.
void TestBoard::describesNumbersShown()
{
    // Qt announces every change of the description to assistive technology.
    TestStage t;
    MainWin &w = boardStage(t, 6);
    QCOMPARE(w.result->accessibleDescription(), QString());
    addDrawn(w, 42, kColours.at(0));
    w.Disp();
    QCOMPARE(w.result->accessibleDescription(), QStringLiteral("42"));
    addDrawn(w, 5, kColours.at(1));
    w.Disp();
    QCOMPARE(w.result->accessibleDescription(), QStringLiteral("42、5"));
    w.Dispjun();
    QCOMPARE(w.result->accessibleDescription(), QStringLiteral("5、42"));
    w.StartBtnpush(); // a spin start shows draw order again
    QCOMPARE(w.result->accessibleDescription(), QStringLiteral("42、5"));
}

QTEST_MAIN(TestBoard)
#include "tst_board_win.moc"
