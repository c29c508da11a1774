// The theme browser's miniatures: sizes and places from the screen and the browser's width.
#include "themes/browsergeometry.h"

#include <QTest>

using namespace zelvo::browser;

// Each private slot is one test; table and heightUpToTheScreen take their rows from the _data
// slots.
class TestThemes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void table_data();
    void table();
    void placesRowByRow();
    void miniatureOfTheStage();
    void heightUpToTheScreen_data();
    void heightUpToTheScreen();
};

void TestThemes::table_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("browserWidth");
    QTest::addColumn<int>("themes");
    QTest::addColumn<int>("tw");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QSize>("window");

    // The rows fit width = columns × (tw + 10) + 30 and height = 90 + 100 × rows: five at 128 give
    // 5 × 138 + 30 = 720, and one row gives 190.
    QTest::newRow("1280 x 800, 5 themes") << QSize(1280, 800) << 765 << 5 << 128 << 5 << QSize(720, 190);
    QTest::newRow("1024 x 768, 7 themes: two rows")
        << QSize(1024, 768) << 765 << 7 << 106 << 6 << QSize(726, 290);
    // With no themes the 90-pixel frame remains.
    QTest::newRow("no themes") << QSize(1024, 768) << 765 << 0 << 106 << 6 << QSize(726, 90);
    QTest::newRow("one row exactly full") << QSize(1280, 800) << 765 << 10 << 128 << 5 << QSize(720, 290);
    QTest::newRow("full HD") << QSize(1920, 1080) << 765 << 1 << 142 << 4 << QSize(638, 190);
    // A browser narrower than one thumbnail still lays them out, one to a row.
    QTest::newRow("too narrow") << QSize(1280, 800) << 100 << 2 << 128 << 1 << QSize(168, 290);
}

void TestThemes::table()
{
    QFETCH(QSize, screen);
    QFETCH(int, browserWidth);
    QFETCH(int, themes);
    QFETCH(int, tw);
    QFETCH(int, columns);
    QFETCH(QSize, window);

    const ThumbnailGeometry g = thumbnailGeometry(screen, browserWidth);
    QCOMPARE(g.tw, tw);
    QCOMPARE(g.columns, columns);
    QCOMPARE(g.windowSize(themes), window);
}

void TestThemes::placesRowByRow()
{
    const ThumbnailGeometry g = thumbnailGeometry(QSize(1280, 800), 765);
    QCOMPARE(g.place(0), QPoint(20, 10));
    // Columns are tw + 10 = 138 apart from x 20, and row r starts at 10 + 105 × r.
    QCOMPARE(g.place(4), QPoint(4 * 138 + 20, 10));
    // Rows are 105 apart.
    QCOMPARE(g.place(5), QPoint(20, 115));
    // Theme 11 is column 1 of row 2: x 138 + 20, y 10 + 2 × 105 = 220.
    QCOMPARE(g.place(11), QPoint(138 + 20, 220));
}

void TestThemes::miniatureOfTheStage()
{
    const ThumbnailGeometry g = thumbnailGeometry(QSize(1280, 800), 765);
    QCOMPARE(g.scale, 0.1);
    // 340 × 0.1 = 34 and 557 × 0.1 = 55.7, kept as 55.
    QCOMPARE(g.board(QSize(340, 557)), QRect(69, 15, 34, 55));
    QCOMPARE(g.oval(), QRect(26, 15, 42, 42));
    // 1024 x 768: the stage block stands at (132, 136.2) of the screen, the board at (567, 138.2).
    const ThumbnailGeometry small = thumbnailGeometry(QSize(1024, 768), 765);
    QCOMPARE(small.oval(), QRect(13, 14, 43, 43));
    QCOMPARE(small.board(QSize(340, 550)), QRect(59, 14, 35, 57));
}

void TestThemes::heightUpToTheScreen_data()
{
    QTest::addColumn<int>("themes");
    QTest::addColumn<int>("maxHeight");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<bool>("overflows");

    // 1280 x 800 at 765 wide: five to a row.
    QTest::newRow("no themes") << 0 << 760 << 90 << 0 << false;
    // contentHeight is 5 + 105 × rows: one row 110, six 635, ten 1055, eleven 1160.
    QTest::newRow("one row") << 5 << 760 << 190 << 110 << false;
    QTest::newRow("six rows, room to spare") << 30 << 760 << 690 << 635 << false;
    QTest::newRow("seven rows on a 760 screen") << 35 << 760 << 760 << 740 << true;
    // Overflow in these rows comes exactly when contentHeight passes the window height less 34:
    // 1055 stays under 1090 − 34 = 1056, and 1160 passes 1190 − 34 = 1156.
    QTest::newRow("ten rows fit above the buttons, uncapped") << 50 << 2000 << 1090 << 1055 << false;
    QTest::newRow("eleven rows reach under the buttons, uncapped") << 51 << 2000 << 1190 << 1160 << true;
    QTest::newRow("ten rows on a small screen") << 50 << 760 << 760 << 1055 << true;
    // The window never drops below the empty browser's 90, even for a maxHeight of 40, and the 110
    // of one row then overflows.
    QTest::newRow("a screen smaller than the empty browser") << 5 << 40 << 90 << 110 << true;
}

void TestThemes::heightUpToTheScreen()
{
    QFETCH(int, themes);
    QFETCH(int, maxHeight);
    QFETCH(int, height);
    QFETCH(int, contentHeight);
    QFETCH(bool, overflows);

    const ThumbnailGeometry g = thumbnailGeometry(QSize(1280, 800), 765);
    const QSize size = g.windowSize(themes, maxHeight);
    QCOMPARE(size, QSize(720, height));
    // Content is 20 narrower than the window, 700 of 720.
    QCOMPARE(g.contentSize(themes), QSize(720 - 20, contentHeight));
    QCOMPARE(g.overflows(themes, size.height()), overflows);
}

QTEST_GUILESS_MAIN(TestThemes)
#include "tst_themes.moc"
