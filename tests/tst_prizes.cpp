// The prize pick, without the roulette.
#include "prizes/roulette.h"
#include "support/dice.h"

#include <QTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Sums (observed − expected)² / expected over the rows whose expected share is nonzero, and leaves
// in *freedom that row count minus one; with {3, 0, 2} the zero row is skipped, so two rows give
// one degree of freedom.
double chiSquare(const QList<int> &observed, const QList<double> &expected, int draws, int *freedom)
{
    double chi = 0;
    *freedom = -1;
    for (qsizetype i = 0; i < observed.size(); ++i) {
        // A zero share would divide by zero; the caller checks such rows for an exact count of
        // zero instead.
        if (expected.at(i) == 0)
            continue;
        const double e = expected.at(i) * draws;
        chi += (observed.at(i) - e) * (observed.at(i) - e) / e;
        ++*freedom;
    }
    return chi;
}

} // namespace

class TestPrizes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pickFrequencies_data();
    void pickFrequencies();
};

void TestPrizes::pickFrequencies_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<double>>("expected");

    QTest::newRow("rule 1: every rank alike") << 1 << QList<int>{5, 1} << QList<double>{0.5, 0.5};
    QTest::newRow("rule 2: every piece alike") << 2 << QList<int>{5, 1} << QList<double>{5.0 / 6, 1.0 / 6};
    QTest::newRow("rule 0 picks as rule 2") << 0 << QList<int>{5, 1} << QList<double>{5.0 / 6, 1.0 / 6};
    QTest::newRow("rule 2 with a row of no pieces")
        << 2 << QList<int>{3, 0, 2} << QList<double>{3.0 / 5, 0, 2.0 / 5};
    QTest::newRow("no pieces at all: rows alike")
        << 2 << QList<int>{0, 0, 0} << QList<double>{1.0 / 3, 1.0 / 3, 1.0 / 3};
}

void TestPrizes::pickFrequencies()
{
    QFETCH(int, rule);
    QFETCH(QList<int>, counts);
    QFETCH(QList<double>, expected);

    // A fixed seed makes the 60000 picks come out the same on each run, so a pass or a failure
    // repeats.
    SeededRandom random(20241207);
    int total = 0;
    for (int c : counts)
        total += c;
    // 60000 draws: a pick off by one piece in six (4/6 for 5/6) scores in the thousands.
    constexpr int draws = 60000;
    QList<int> observed(counts.size(), 0);
    for (int i = 0; i < draws; ++i) {
        const int sel = pickPrize(rule, counts, total, random);
        QVERIFY(sel >= 0 && sel < counts.size());
        ++observed[sel];
    }
    for (qsizetype i = 0; i < counts.size(); ++i) {
        if (expected.at(i) == 0)
            QCOMPARE(observed.at(i), 0);
    }
    int freedom = 0;
    // With {5, 1} under rule 2 the rows expect 50000 and 10000 picks; every case here has one
    // degree of freedom except {0, 0, 0}, whose three equal rows give two.
    const double chi = chiSquare(observed, expected, draws, &freedom);
    // Critical values at p = 0.001 for 1 and 2 degrees of freedom.
    const double critical = freedom == 1 ? 10.83 : 13.82;
    // On failure the message shows the first two observed counts.
    QVERIFY2(chi < critical, qPrintable(QStringLiteral("chi-square %1 for %2")
                                            .arg(chi)
                                            .arg(QString::number(observed.at(0)) + QStringLiteral(" / ") +
                                                 QString::number(observed.at(1)))));
}

QTEST_GUILESS_MAIN(TestPrizes)
#include "tst_prizes.moc"
