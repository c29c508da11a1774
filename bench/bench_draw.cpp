// Costs of the number draw on the GUI thread: one spin step in the worst case, against the pick
// and generator it replaced (kept here as the reference), and a repaint of the results board.
// Prints figures; it checks nothing.
#include "app/menubar_win.h"
#include "benchstage.h"
#include "stage/draw.h"
#include "stage/mainwin.h"
#include "support/dice.h"
#include "support/fakes.h"
#include "support/manualclock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace zelvo;
using namespace zelvo::test;

namespace {

struct Figures
{
    double mean = 0;
    double median = 0;
    double p99 = 0;
    double worst = 0;
};

// Microseconds per run of f.
Figures measure(int runs, const std::function<void()> &f)
{
    std::vector<double> us;
    us.reserve(runs);
    // Warm caches first: the figures are for a stage that has been spinning.
    for (int i = 0; i < std::min(runs, 20); ++i)
        f();
    QElapsedTimer clock;
    for (int i = 0; i < runs; ++i) {
        clock.start();
        f();
        us.push_back(clock.nsecsElapsed() / 1000.0);
    }
    std::sort(us.begin(), us.end());
    Figures out;
    for (double v : us)
        out.mean += v;
    out.mean /= runs;
    out.median = us[us.size() / 2];
    out.p99 = us[us.size() * 99 / 100];
    out.worst = us.back();
    return out;
}

void print(const char *what, const Figures &f)
{
    std::printf("%-56s mean %8.1f  median %8.1f  p99 %8.1f  worst %8.1f us\n", what, f.mean, f.median, f.p99,
                f.worst);
}

// A stage on a manual clock whose random numbers come from the given source.
struct BenchStage
{
    explicit BenchStage(RandomSource *random)
    {
        win = std::make_unique<MainWin>(seams.platform(&clock, random, dir.path()), new MenuBar);
        win->show();
        // As after the first press: the number lettering is set.
        win->startBtn->setText(QStringLiteral("スタート"));
        win->mini = 1;
        win->max = 9999;
        win->yoko = 6;
        win->sousa[9] = 50;
        win->Fontset();
        win->TextSizeSet();
    }

    QTemporaryDir dir;
    ManualClock clock;
    bench::QuietSeams seams;
    std::unique_ptr<MainWin> win;
};

// The generator as it was: the operating system's device read for every number, mapped by
// uniform_int_distribution.
class RandomDevicePerCall : public RandomSource
{
public:
    int uniform(int lo, int hi) override
    {
        if (hi <= lo)
            return lo;
        std::uniform_int_distribution<int> range(lo, hi);
        return range(m_device);
    }

private:
    std::random_device m_device;
};

// The pick as it was: rejection over the whole range, as many tries as the range has numbers,
// then a rank among the undrawn ones.
int rejectionPick(const DrawnFlags &P, DrawRange range, RandomSource &random)
{
    const int left = undrawnCount(P, range);
    if (left == 0)
        return 0;
    for (int i = 0; i < range.size(); ++i) {
        const int c = random.uniform(range.lo, range.hi);
        if (P[c - 1] == 0)
            return c;
    }
    return nthUndrawn(P, range, random.uniform(1, left));
}

void fillDrawn(MainWin &w, int count, int max)
{
    w.cList.clear();
    w.P.fill(0);
    w.max = max;
    SeededRandom colours(1);
    for (int n = 1; n <= count; ++n) {
        w.cList.append({QString::number(n), colours.uniform(0, 16) * 14, colours.uniform(0, 16) * 14,
                        colours.uniform(0, 16) * 14});
        w.P[n - 1] = 1;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::printf("One spin step, range 1-9999 with one number left (the worst case; target <= 20 us):\n");
    {
        // Before: the generator asked once per try, rejection over the whole range.
        RandomDevicePerCall device;
        DrawnFlags P{};
        P.fill(1);
        P[4999] = 0;
        print("before: pick by rejection, one device read per try",
              measure(500, [&] { rejectionPick(P, drawRange(1, 9999), device); }));
        BenchStage s(&device);
        s.win->P = P;
        auto rejectionPlot = [&] {
            const int c = rejectionPick(s.win->P, drawRange(1, 9999), device);
            const int red = device.uniform(0, 16) * 14;
            const int green = device.uniform(0, 16) * 14;
            const int blue = device.uniform(0, 16) * 14;
            s.win->back->setFillColor(QColor(red, green, blue));
            s.win->No->setStageText(QString::number(c));
        };
        print("before: spin step (pick, colour, label)", measure(500, rejectionPlot));
    }
    {
        SystemRandom random;
        BenchStage s(&random);
        s.win->P.fill(1);
        s.win->P[4999] = 0;
        DrawnFlags &P = s.win->P;
        print("after: pick by rank, buffered system generator",
              measure(5000, [&] { pickUndrawn(P, drawRange(1, 9999), random); }));
        print("after: plot (pick, colour, label)", measure(5000, [&] { s.win->plot(); }));
        SeededRandom seeded(7);
        print("after: pick by rank, mt19937",
              measure(5000, [&] { pickUndrawn(P, drawRange(1, 9999), seeded); }));
    }
    {
        SystemRandom random;
        BenchStage s(&random);
        print("after: plot, range 1-9999 with nothing drawn", measure(5000, [&] { s.win->plot(); }));
        s.win->P.fill(0);
        for (int n = 1; n <= 9999; n += 2)
            s.win->P[n - 1] = 1;
        print("after: plot, range 1-9999 half drawn", measure(5000, [&] { s.win->plot(); }));
    }

    std::printf("\nResults board, 340 x 557 canvas, 6 per row:\n");
    {
        SystemRandom random;
        BenchStage s(&random);
        QImage target(s.win->result->size(), QImage::Format_ARGB32_Premultiplied);
        auto paint = [&] {
            QPainter g(&target);
            s.win->result->render(&g);
        };
        for (int count : {75, 9999}) {
            fillDrawn(*s.win, count, count == 75 ? 75 : 9999);
            s.win->Disp();
            const QByteArray order = QByteArray::number(count);
            print(("paint, draw order, " + order + " drawn").constData(), measure(300, paint));
            s.win->sousa[23] = 1;
            print(("paint, reverse order, " + order + " drawn").constData(), measure(300, paint));
            s.win->sousa[23] = 0;
            s.win->Dispjun();
            print(("paint, number order, " + order + " drawn").constData(), measure(300, paint));
            print(("Disp (lettering, view, description), " + order + " drawn").constData(),
                  measure(300, [&] { s.win->Disp(); }));
        }
    }
    return 0;
}
