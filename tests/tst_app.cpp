// The settings file and the opening title, without the stage.
#include "app/deffile.h"
#include "app/opening.h"
#include "platform/files.h"
#include "platform/textcodec.h"

#include <QTest>

using namespace zelvo;

namespace {

QStringList lines48()
{
    QStringList l{"1", "90", "年末ビンゴ", "夜空", "Noto Sans CJK JP", QString::fromUtf16(kSameFontAsTitle),
                  "8"};
    for (int n = 0; n < 41; ++n)
        l << QString::number(n + 100);
    return l;
}

} // namespace

class TestApp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsLines_data();
    void readsLines();
    void keepsSecondBlockOfShortFile();
    void writesFortyEightLines();
    void readsFileOfEarlierLayout();
    void characters_data();
    void characters();
    void steps_data();
    void steps();
};

void TestApp::readsLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("mini");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("terop");
    QTest::addColumn<int>("yoko");
    QTest::addColumn<int>("spin");   // sousa(2)
    QTest::addColumn<int>("volume"); // sousa(20)
    QTest::addColumn<int>("order");  // sousa(21)

    const QStringList full = lines48();
    QTest::newRow("full file") << full << int(DefExtent::Full) << 1 << 90 << "年末ビンゴ" << 8 << 102 << 120
                               << 121;
    QTest::newRow("lines after 48 ignored") << (full + QStringList{"7", "8", "9"}) << int(DefExtent::Full)
                                            << 1 << 90 << "年末ビンゴ" << 8 << 102 << 120 << 121;
    QTest::newRow("head alone") << full.mid(0, 7) << int(DefExtent::HeadOnly) << 1 << 90 << "年末ビンゴ" << 8
                                << 12 << 0 << 0;
    QTest::newRow("three lines") << full.mid(0, 3) << int(DefExtent::HeadOnly) << 1 << 90 << "年末ビンゴ" << 0
                                 << 12 << 0 << 0;
    QTest::newRow("empty file") << QStringList{} << int(DefExtent::HeadOnly) << 0 << 0 << "" << 0 << 12 << 0
                                << 0;
    QTest::newRow("ends inside first block")
        << full.mid(0, 12) << int(DefExtent::FirstBlock) << 1 << 90 << "年末ビンゴ" << 8 << 102 << 0 << 0;
    QStringList zero = full.mid(0, 28);
    zero[27] = QStringLiteral("0");
    QTest::newRow("line 28 zero reads 70")
        << zero << int(DefExtent::FirstBlock) << 1 << 90 << "年末ビンゴ" << 8 << 102 << 70 << 0;
    for (const char *v : {"00", " 0", ""}) {
        QStringList other = zero;
        other[27] = QString::fromLatin1(v);
        QTest::newRow(qPrintable(QStringLiteral("line 28 \"%1\" reads 0").arg(QString::fromLatin1(v))))
            << other << int(DefExtent::FirstBlock) << 1 << 90 << "年末ビンゴ" << 8 << 102 << 0 << 0;
    }
}

void TestApp::readsLines()
{
    QFETCH(QStringList, lines);
    StageState s;
    const DefExtent extent = readDefLines(lines, s);
    QTEST(int(extent), "extent");
    QTEST(s.mini, "mini");
    QTEST(s.max, "max");
    QTEST(s.terop, "terop");
    QTEST(s.yoko, "yoko");
    QTEST(s.sousa[2], "spin");
    QTEST(s.sousa[20], "volume");
    QTEST(s.sousa[21], "order");
}

void TestApp::keepsSecondBlockOfShortFile()
{
    StageState s;
    s.sousa[21] = 1;
    s.sousa[40] = 9;
    readDefLines(lines48().mid(0, 28), s);
    QCOMPARE(s.sousa[21], 1);
    QCOMPARE(s.sousa[40], 9);
}

void TestApp::writesFortyEightLines()
{
    StageState s;
    readDefLines(lines48(), s);
    const QStringList out = defLines(s);
    QCOMPARE(out.size(), kDefLineCount);
    QCOMPARE(out, lines48());

    // A line break in a text would shift every later line.
    s.terop = QStringLiteral("一行目\n二行目");
    QCOMPARE(defLines(s).size(), kDefLineCount);
    QCOMPARE(defLines(s).at(2), QStringLiteral("一行目 二行目"));
}

void TestApp::readsFileOfEarlierLayout()
{
    // 28 lines as an earlier version wrote them, Shift_JIS with CR LF, saved on Windows.
    const std::optional<QString> content =
        readTextFile(QStringLiteral(ZELVO_TEST_DATA "/def-28-lines-crlf.txt"));
    QVERIFY(content);
    StageState s;
    s.sousa[30] = 5;
    QCOMPARE(int(readDefLines(text::splitLines(*content), s)), int(DefExtent::FirstBlock));
    QCOMPARE(s.terop, QStringLiteral("忘年会ビンゴ大会"));
    QCOMPARE(s.theme, QStringLiteral("パーティー"));
    QCOMPARE(s.fontname[0], QStringLiteral("ＭＳ ゴシック"));
    QCOMPARE(s.fontname[1], QString::fromUtf16(kSameFontAsTitle));
    QCOMPARE(s.yoko, 7);
    QCOMPARE(s.sousa[9], 55);
    QCOMPARE(s.sousa[19], 1);
    // Line 28 "0": the volume of a file from before there was a volume setting.
    QCOMPARE(s.sousa[20], 70);
    // Entries the file does not reach keep what they held.
    QCOMPARE(s.sousa[30], 5);
}

void TestApp::characters_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("count");

    QTest::newRow("kana and latin") << QStringLiteral("ようこそZelvoへ！") << 11;
    QTest::newRow("emoji is one") << QStringLiteral("🎉祝") << 2;
    QTest::newRow("kana with its combining mark is one") << QStringLiteral("か\u3099い") << 2;
    QTest::newRow("empty") << QString() << 0;
}

void TestApp::characters()
{
    QFETCH(QString, title);
    QFETCH(int, count);
    QCOMPARE(titleCharacters(title).size(), count);
}

void TestApp::steps_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("next");

    // "AB " : three ticks, then over again.
    QTest::newRow("first") << 1 << "A" << 2;
    QTest::newRow("last character") << 2 << "B" << 3;
    QTest::newRow("the blank wraps") << 3 << " " << 1;
    QTest::newRow("0 after a spin starts over") << 0 << "A" << 2;
    QTest::newRow("beyond a shortened title starts over") << 9 << "A" << 2;
}

void TestApp::steps()
{
    QFETCH(int, count);
    QFETCH(QString, shown);
    QFETCH(int, next);
    const OpeningStep step = openingStep(titleCharacters(QStringLiteral("AB ")), count);
    QCOMPARE(step.shown, shown);
    QCOMPARE(step.next, next);
}

QTEST_GUILESS_MAIN(TestApp)
#include "tst_app.moc"
