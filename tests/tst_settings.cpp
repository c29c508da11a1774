// The settings window's rules without the window: presets, popup rows, the range arrows and
// what the operator is told.
#include "settings/limits.h"
#include "settings/lists.h"
#include "settings/notices.h"

#include <QTest>
#include <limits>

using namespace zelvo::settings;

// One private slot runs each rule, and its _data slot fills the table that QFETCH and QTEST read
// by column name, so a column's name must be spelled the same in both.
class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void titlePresets();
    void popupRows_data();
    void popupRows();
    void rangeArrows_data();
    void rangeArrows();
    void lastRowOfAList_data();
    void lastRowOfAList();
    void writeFailureReasons_data();
    void writeFailureReasons();
    void perRowRows_data();
    void perRowRows();
    void typedRange_data();
    void typedRange();
    void orderCount_data();
    void orderCount();
    void messageRowsAndText_data();
    void messageRowsAndText();
    void prizePhotoNames_data();
    void prizePhotoNames();
    void jpegContent_data();
    void jpegContent();
};

void TestSettings::titlePresets()
{
    // Only the count and four positions are pinned, so moving, adding or dropping a preset shifts
    // index 6 or 10 or the count and fails here.
    const QStringList presets = zelvo::settings::titlePresets();
    QCOMPARE(presets.size(), 14);
    QCOMPARE(presets.first(), QStringLiteral("選択"));
    QCOMPARE(presets.at(6), QStringLiteral("Happy Wedding !"));
    QCOMPARE(presets.at(10), QStringLiteral("Merry Christmas !"));
    QCOMPARE(presets.last(), QStringLiteral("今年もお世話になりました"));
}

void TestSettings::popupRows_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");

    // popupRow clamps a stored value into the popup's rows: 7 with 3 rows gives the last row, 2;
    // -4 with 2 rows gives 0; with no rows the answer is -1 whatever the value.
    QTest::newRow("in the list") << 1 << 3 << 1;
    QTest::newRow("past the end: last row") << 7 << 3 << 2;
    QTest::newRow("negative: first row") << -4 << 2 << 0;
    QTest::newRow("empty popup: none") << 0 << 0 << -1;
}

void TestSettings::popupRows()
{
    QFETCH(int, value);
    QFETCH(int, rows);
    QFETCH(int, row);
    QCOMPARE(popupRow(value, rows), row);
}

void TestSettings::rangeArrows_data()
{
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QString>("mini");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("result"); // empty: the arrow does nothing

    // Both ends move by one inside 1..9999; maxUp reads only the highest, and miniDown only the
    // lowest, because nothing else limits them.
    QTest::newRow("max up") << QStringLiteral("maxUp") << QStringLiteral("1") << QStringLiteral("75")
                            << QStringLiteral("76");
    QTest::newRow("max up to 9999") << QStringLiteral("maxUp") << QStringLiteral("1")
                                    << QStringLiteral("9998") << QStringLiteral("9999");
    QTest::newRow("max up stops at 9999")
        << QStringLiteral("maxUp") << QStringLiteral("1") << QStringLiteral("9999") << QStringLiteral("");
    QTest::newRow("max down") << QStringLiteral("maxDown") << QStringLiteral("1") << QStringLiteral("75")
                              << QStringLiteral("74");
    // With lowest and highest both 10, maxDown would put the highest below the lowest, so it
    // refuses; miniUp refuses the mirror case.
    QTest::newRow("max down stops at the lowest")
        << QStringLiteral("maxDown") << QStringLiteral("10") << QStringLiteral("10") << QStringLiteral("");
    QTest::newRow("mini up stops at the highest")
        << QStringLiteral("miniUp") << QStringLiteral("10") << QStringLiteral("10") << QStringLiteral("");
    QTest::newRow("mini up") << QStringLiteral("miniUp") << QStringLiteral("9") << QStringLiteral("10")
                             << QStringLiteral("10");
    QTest::newRow("mini down") << QStringLiteral("miniDown") << QStringLiteral("10") << QStringLiteral("10")
                               << QStringLiteral("9");
    QTest::newRow("mini down stops at 1")
        << QStringLiteral("miniDown") << QStringLiteral("1") << QStringLiteral("75") << QStringLiteral("");
}

void TestSettings::rangeArrows()
{
    QFETCH(QString, arrow);
    QFETCH(QString, mini);
    QFETCH(QString, max);
    QFETCH(QString, result);

    // An arrow that refuses leaves next empty, and value_or turns that into "", which is how the
    // result column writes "does nothing".
    std::optional<QString> next;
    // Any arrow name other than these three falls through to arrowMiniDown, so a misspelt name in
    // the table silently tests miniDown.
    if (arrow == QStringLiteral("maxUp"))
        next = arrowMaxUp(max);
    else if (arrow == QStringLiteral("maxDown"))
        next = arrowMaxDown(mini, max);
    else if (arrow == QStringLiteral("miniUp"))
        next = arrowMiniUp(mini, max);
    else
        next = arrowMiniDown(mini);
    QCOMPARE(next.value_or(QString()), result);
}

void TestSettings::lastRowOfAList_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    const QStringList fonts{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"),
                            QStringLiteral("C")};
    // lastRowOf wants an exact, case-sensitive match and returns the last one: "A" sits at rows 0
    // and 2, so the answer is 2, and "a" finds nothing.
    QTest::newRow("one match") << fonts << "B" << 1;
    QTest::newRow("two matches: the last") << fonts << "A" << 2;
    QTest::newRow("none") << fonts << "Z" << -1;
    QTest::newRow("exact text only") << fonts << "a" << -1;
    QTest::newRow("empty list") << QStringList() << "A" << -1;
}

void TestSettings::lastRowOfAList()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, text);
    // QTEST reads the expected "row" column itself, so no QFETCH is needed for it.
    QTEST(lastRowOf(rows, text), "row");
}

void TestSettings::writeFailureReasons_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("reason");
    // Three known system messages each get their own sentence, followed by the system text in
    // full-width parentheses; unknown text is kept in those parentheses alone, and an empty
    // message gets a fixed sentence with no parentheses.
    QTest::newRow("full disk") << "No space left on device"
                               << "ディスクの空き容量が足りません。（No space left on device）";
    QTest::newRow("read-only folder") << "Permission denied"
                                      << "書き込む権限がありません。（Permission denied）";
    QTest::newRow("read-only disk") << "Read-only file system"
                                    << "読み取り専用の場所です。（Read-only file system）";
    QTest::newRow("unknown, passed on") << "Something odd"
                                        << "（Something odd）";
    QTest::newRow("none given") << ""
                                << "原因は分かりません。";
}

void TestSettings::writeFailureReasons()
{
    QFETCH(QString, system);
    QTEST(writeFailureReason(system), "reason");
    // The whole notice is checked only for its opening sentence and the file path, so the rest of
    // its wording can change without this test failing.
    const QString text = settingsNotSavedText(QStringLiteral("/event/def.txt"), system);
    QVERIFY(text.startsWith(QStringLiteral("設定を保存できませんでした。")));
    QVERIFY(text.contains(QStringLiteral("/event/def.txt")));
}

void TestSettings::perRowRows_data()
{
    QTest::addColumn<int>("yoko");
    QTest::addColumn<int>("row");
    // perRowRow gives row yoko - 3 for 3..10, -1 below 3 and 8 above 10, so 11 and the highest int
    // both land on row 8.
    QTest::newRow("3, the first row") << 3 << 0;
    QTest::newRow("10, the last row") << 10 << 7;
    QTest::newRow("2, just before the list") << 2 << -1;
    QTest::newRow("11, just after the list") << 11 << 8;
    // Subtracting 3 from the lowest int would overflow, so this row checks that the low end is
    // caught before any arithmetic.
    QTest::newRow("lowest int, no overflow") << std::numeric_limits<int>::min() << -1;
    QTest::newRow("highest int") << std::numeric_limits<int>::max() << 8;
}

void TestSettings::perRowRows()
{
    QFETCH(int, yoko);
    QTEST(perRowRow(yoko), "row");
}

void TestSettings::typedRange_data()
{
    QTest::addColumn<QString>("end");   // which field is typed into
    QTest::addColumn<QString>("typed"); // its text
    QTest::addColumn<int>("other");     // the other end in force
    QTest::addColumn<int>("taken");     // what the stage takes

    // The typed lowest is cut to a whole number and held inside 1..9999 and at or below the
    // highest in force: "80" against 75 gives 75, "-5" gives 1, "12.7" gives 12, and full-width
    // digits read as 12.
    QTest::newRow("lowest as typed") << "mini"
                                     << "10" << 75 << 10;
    QTest::newRow("lowest equal to highest") << "mini"
                                             << "75" << 75 << 75;
    QTest::newRow("lowest above highest: held at the highest") << "mini"
                                                               << "80" << 75 << 75;
    QTest::newRow("lowest above 9999") << "mini"
                                       << "12000" << 9999 << 9999;
    QTest::newRow("lowest negative") << "mini"
                                     << "-5" << 75 << 1;
    QTest::newRow("lowest with a fraction") << "mini"
                                            << "12.7" << 75 << 12;
    QTest::newRow("lowest in full-width digits") << "mini"
                                                 << "１２" << 75 << 12;
    QTest::newRow("highest as typed") << "max"
                                      << "90" << 1 << 90;
    // The typed highest is held at 9999 and at or above the lowest; text that does not read as a
    // number above 0, such as "0", "" or "abc", leaves the lowest.
    QTest::newRow("highest above 9999") << "max"
                                        << "12000" << 1 << 9999;
    QTest::newRow("highest far above int") << "max"
                                           << "99999999999" << 1 << 9999;
    QTest::newRow("highest below lowest: held at the lowest") << "max"
                                                              << "5" << 10 << 10;
    QTest::newRow("highest 0: stays at the lowest") << "max"
                                                    << "0" << 10 << 10;
    QTest::newRow("highest empty: stays at the lowest") << "max"
                                                        << "" << 10 << 10;
    QTest::newRow("highest text: stays at the lowest") << "max"
                                                       << "abc" << 3 << 3;
    QTest::newRow("highest with a fraction") << "max"
                                             << "75.9" << 1 << 75;
    // The other end is clamped too: a lowest of 0 still lets 75 through, while a lowest of 20000
    // is first held at 9999, which the highest then follows.
    QTest::newRow("highest, lowest never set (0)") << "max"
                                                   << "75" << 0 << 75;
    QTest::newRow("highest, lowest out of range (20000)") << "max"
                                                          << "75" << 20000 << 9999;
}

void TestSettings::typedRange()
{
    QFETCH(QString, end);
    QFETCH(QString, typed);
    QFETCH(int, other);
    const int taken =
        end == QStringLiteral("mini") ? lowestInForce(typed, other) : highestInForce(typed, other);
    QTEST(taken, "taken");
    // Whatever the table expects, every row must also land inside 1..9999.
    QVERIFY(taken >= 1 && taken <= 9999);
}

void TestSettings::orderCount_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("label");
    // Fields are split at commas and at line ends: "5,12," counts the empty field after the last
    // comma as a third, yet "5\r\n12\r\n33\r\n" counts 3, so a final line break adds none.
    QTest::newRow("three numbers") << "5,12,33"
                                   << "設定数3";
    QTest::newRow("one number") << "7"
                                << "設定数1";
    QTest::newRow("trailing comma counts a field") << "5,12,"
                                                   << "設定数3";
    QTest::newRow("one number per line") << "5\r\n12\r\n33\r\n"
                                         << "設定数3";
    // Commas and line breaks are counted together, so two lines of two fields make 4.
    QTest::newRow("two columns") << "5,12\n33,40\n"
                                 << "設定数4";
}

void TestSettings::orderCount()
{
    QFETCH(QString, order);
    QTEST(orderCountLabel(order), "label");
}

void TestSettings::messageRowsAndText_data()
{
    QTest::addColumn<QString>("mess");
    QTest::addColumn<QStringList>("rows");
    // Each LF-terminated line is one row: "\n" gives a single empty row, and "b" after the last LF
    // is dropped.
    QTest::newRow("none") << "" << QStringList();
    QTest::newRow("one empty message") << "\n" << QStringList{QString()};
    QTest::newRow("two") << "a\nb\n" << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("text after the last LF is no row") << "a\nb" << QStringList{QStringLiteral("a")};
}

void TestSettings::messageRowsAndText()
{
    QFETCH(QString, mess);
    QFETCH(QStringList, rows);
    QCOMPARE(messageRows(mess), rows);
    // messageText ends every row with LF, so the round trip can only give back a message that
    // already ended in LF; the dropped tail can never return.
    if (mess.endsWith(u'\n'))
        QCOMPARE(messageText(rows), mess);
    // A line break typed or pasted into a message would shift every later key.
    QCOMPARE(messageText({QStringLiteral("上\r\n下"), QStringLiteral("左\n右")}),
             QStringLiteral("上 下\n左 右\n"));
}

void TestSettings::prizePhotoNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("follows");
    // A name follows the rule with a numeric rank, one dash, a name without dots or dashes, an
    // underscore, a count of 1 or more, and .jpg or .jpeg in any case; a name that cannot be
    // written in Shift_JIS is refused too.
    QTest::newRow("the rule") << "1-液晶テレビ_2.jpg" << true;
    QTest::newRow("upper-case extension") << "12-商品券_10.JPG" << true;
    QTest::newRow(".jpeg") << "3-お菓子_1.jpeg" << true;
    QTest::newRow("no rank") << "液晶テレビ_2.jpg" << false;
    QTest::newRow("rank not a number") << "A-液晶テレビ_2.jpg" << false;
    QTest::newRow("no count") << "1-液晶テレビ.jpg" << false;
    QTest::newRow("count 0") << "1-液晶テレビ_0.jpg" << false;
    QTest::newRow("count not a number") << "1-液晶テレビ_two.jpg" << false;
    QTest::newRow("a dot in the name") << "1-Ver.2_1.jpg" << false;
    QTest::newRow("a second dash") << "1-A-B_1.jpg" << false;
    QTest::newRow("empty name") << "1-_1.jpg" << false;
    QTest::newRow("png") << "1-液晶テレビ_2.png" << false;
    QTest::newRow("not Shift_JIS") << "1-Café_2.jpg" << false;
}

void TestSettings::prizePhotoNames()
{
    QFETCH(QString, name);
    QTEST(isPrizePhotoName(name), "follows");
}

void TestSettings::jpegContent_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("jpeg");
    // The "too short" row is just the first two bytes of the JFIF row, so those two bytes alone
    // must not be taken as a JPEG.
    QTest::newRow("JFIF") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF") << true;
    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n") << false;
    QTest::newRow("text") << QByteArray("hello") << false;
    QTest::newRow("too short") << QByteArray("\xFF\xD8") << false;
}

void TestSettings::jpegContent()
{
    QFETCH(QByteArray, head);
    QTEST(looksLikeJpeg(head), "jpeg");
}

// QTEST_GUILESS_MAIN runs on a QCoreApplication, which these rules need since they use no widgets.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
