// The rhythm of real spins on real timers: how far each interval strays from the period in
// force, and how late a whole spin ends against the sum of its periods. The stage spins on
// the program's timers and, in the same run, on the arming they replaced (restarted after each
// tick's work, in whole milliseconds), kept here as the reference. Prints figures; checks nothing.
//
//   bench_timers [spins per timer kind, default 4]
#include "app/menubar_win.h"
#include "benchstage.h"
#include "stage/mainwin.h"
#include "statistics.h"
#include "support/fakes.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace zelvo;
using namespace zelvo::test;
using namespace zelvo::bench;

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The arming before deadlines: a QTimer that QTimer::setInterval restarts from the moment the
// action changes the period, and that rearms a single timer after the action.
class RestartedTimer : public Timer
{
public:
    RestartedTimer(int periodMs, TimerMode mode)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(std::max(1, periodMs));
        QObject::connect(&m_timer, &QTimer::timeout, [this] { onTimeout(); });
        setMode(mode);
    }
    void setMode(TimerMode mode) override
    {
        m_mode = mode;
        if (mode == TimerMode::Off) {
            m_timer.stop();
            return;
        }
        m_timer.setSingleShot(mode == TimerMode::Single);
        m_timer.start();
    }
    TimerMode mode() const override { return m_mode; }
    void setPeriod(int ms) override { m_timer.setInterval(std::max(1, ms)); }
    int period() const override { return m_timer.interval(); }

private:
    void onTimeout()
    {
        if (m_mode == TimerMode::Single)
            m_mode = TimerMode::Off;
        runAction();
    }
    QTimer m_timer;
    TimerMode m_mode = TimerMode::Off;
};

class RestartedTimerSource : public TimerSource
{
public:
    std::unique_ptr<Timer> createTimer(int periodMs, TimerMode mode) override
    {
        return std::make_unique<RestartedTimer>(periodMs, mode);
    }
};

// One interval between two ticks (or from the start of a wait to its tick).
struct Interval
{
    Clock::time_point from;
    double actual = 0;
    int period = 0;
};

// A timer in front of another that notes when each tick comes and which period it waited.
class RecordingTimer : public Timer
{
public:
    explicit RecordingTimer(std::unique_ptr<Timer> inner) : m_inner(std::move(inner))
    {
        m_inner->setAction([this] { onTick(); });
    }
    void setMode(TimerMode mode) override
    {
        m_inner->setMode(mode);
        if (!m_inAction && mode != TimerMode::Off)
            waitFrom(Clock::now());
    }
    TimerMode mode() const override { return m_inner->mode(); }
    void setPeriod(int ms) override
    {
        m_inner->setPeriod(ms);
        if (!m_inAction && m_inner->mode() != TimerMode::Off)
            waitFrom(Clock::now());
    }
    int period() const override { return m_inner->period(); }

    std::vector<Interval> intervals;
    Clock::time_point lastTick;

private:
    void waitFrom(Clock::time_point t)
    {
        m_waitStart = t;
        m_period = m_inner->period();
    }
    void onTick()
    {
        const Clock::time_point t = Clock::now();
        intervals.push_back({m_waitStart, msBetween(m_waitStart, t), m_period});
        lastTick = t;
        m_inAction = true;
        runAction();
        m_inAction = false;
        waitFrom(t);
    }

    std::unique_ptr<Timer> m_inner;
    bool m_inAction = false;
    Clock::time_point m_waitStart;
    int m_period = 0;
};

class RecordingSource : public TimerSource
{
public:
    explicit RecordingSource(TimerSource &inner) : m_inner(inner) {}
    std::unique_ptr<Timer> createTimer(int periodMs, TimerMode mode) override
    {
        auto t = std::make_unique<RecordingTimer>(m_inner.createTimer(periodMs, mode));
        made.push_back(t.get());
        return t;
    }
    std::vector<RecordingTimer *> made;

private:
    TimerSource &m_inner;
};

// The real stage on real timers, after its first press, spinning in auto stop mode.
struct SpinStage
{
    explicit SpinStage(TimerSource &timers) : recording(timers)
    {
        win = std::make_unique<MainWin>(seams.platform(&recording, &random, dir.path()), new MenuBar);
        win->show();
        win->finishOpening();
        for (RecordingTimer *t : recording.made) {
            if (t == win->Stimer.get())
                stimer = t;
        }
        win->sousa[1] = 0;
        win->sousa[2] = kSpinLength;
    }

    static constexpr int kSpinLength = 50; // the longest spin the settings offer

    // One draw, from the press to the completing tick; the end's error against the periods.
    double spin()
    {
        const size_t first = stimer->intervals.size();
        win->StartBtnpush();
        while (win->Stimer->mode() != TimerMode::Off)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        double periods = 0;
        for (size_t i = first; i < stimer->intervals.size(); ++i)
            periods += stimer->intervals[i].period;
        return msBetween(stimer->intervals.at(first).from, stimer->lastTick) - periods;
    }

    QTemporaryDir dir;
    RecordingSource recording;
    SystemRandom random;
    QuietSeams seams;
    std::unique_ptr<MainWin> win;
    RecordingTimer *stimer = nullptr;
};

void report(const char *what, const SpinStage &stage, const std::vector<double> &ends)
{
    std::vector<double> errors;
    double mean = 0;
    for (const Interval &i : stage.stimer->intervals) {
        errors.push_back(std::abs(i.actual - i.period));
        mean += i.actual - i.period;
    }
    mean /= double(std::max<size_t>(1, errors.size()));
    std::vector<double> late;
    for (double e : ends)
        late.push_back(std::abs(e));
    std::printf("%-34s intervals %4zu  |interval - period| median %5.2f  p99 %5.2f  worst %6.2f ms"
                "  (mean signed %+5.2f)\n",
                what, errors.size(), percentile(errors, 0.5), percentile(errors, 0.99),
                errors.empty() ? 0.0 : *std::max_element(errors.begin(), errors.end()), mean);
    std::printf("%-34s spins %2zu  end against the sum of periods: median %+6.2f  worst |%6.2f| ms\n", "",
                ends.size(), percentile(ends, 0.5),
                late.empty() ? 0.0 : *std::max_element(late.begin(), late.end()));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int spins = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;

    RestartedTimerSource restarted;
    QtTimerSource deadlines;
    SpinStage before(restarted);
    SpinStage after(deadlines);
    std::vector<double> endsBefore, endsAfter;
    std::printf("Spins of length %d in auto stop mode (periods 20 ms growing by 2 ms, then 200 ms + 2 ms "
                "per step), %d per timer kind, alternating:\n",
                SpinStage::kSpinLength, spins);
    for (int i = 0; i < spins; ++i) {
        endsBefore.push_back(before.spin());
        endsAfter.push_back(after.spin());
    }
    report("restarted after each tick (before)", before, endsBefore);
    report("armed from deadlines (after)", after, endsAfter);
    std::printf("Targets: p99 |interval - period| <= 2 ms; a spin ends within 2 ms of its periods' sum.\n");
    return 0;
}
