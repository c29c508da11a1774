// The settings window's rules without the window: presets, popup rows and the range arrows.
#include "settings/limits.h"

#include <QTest>

using namespace zelvo::settings;

class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void titlePresets();
    void popupRows_data();
    void popupRows();
    void rangeArrows_data();
    void rangeArrows();
};

void TestSettings::titlePresets()
{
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

    QTest::newRow("max up") << QStringLiteral("maxUp") << QStringLiteral("1") << QStringLiteral("75")
                            << QStringLiteral("76");
    QTest::newRow("max up to 9999") << QStringLiteral("maxUp") << QStringLiteral("1")
                                    << QStringLiteral("9998") << QStringLiteral("9999");
    QTest::newRow("max up stops at 9999")
        << QStringLiteral("maxUp") << QStringLiteral("1") << QStringLiteral("9999") << QStringLiteral("");
    QTest::newRow("max down") << QStringLiteral("maxDown") << QStringLiteral("1") << QStringLiteral("75")
                              << QStringLiteral("74");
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

    std::optional<QString> next;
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

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
