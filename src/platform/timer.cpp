#include "platform/timer.h"

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

namespace zelvo {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A timer kept on its intended deadlines: each tick is armed from the previous deadline plus
// the period in force, not from the moment the last action ended, so neither the actions'
// run time nor the event loop's wake-up delay add up over a spin.
class QtTimer : public Timer
{
public:
    QtTimer(int periodMs, TimerMode mode) : m_period(std::max(1, periodMs))
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { onTimeout(); });
        setMode(mode);
    }
    ~QtTimer() override { *m_alive = false; }

    void setMode(TimerMode mode) override
    {
        m_mode = mode;
        if (mode == TimerMode::Off) {
            m_timer.stop();
            return;
        }
        m_deadline = waitStart() + milliseconds(m_period);
        if (!m_inAction)
            arm();
    }
    TimerMode mode() const override { return m_mode; }

    void setPeriod(int ms) override
    {
        m_period = std::max(1, ms);
        // Inside the action the next wait is counted from this tick once the action returns.
        if (m_inAction || m_mode == TimerMode::Off)
            return;
        m_deadline = Clock::now() + milliseconds(m_period);
        arm();
    }
    int period() const override { return m_period; }

private:
    // Where a wait set now starts: inside the action, at this tick's deadline (the action's
    // own run time is no part of the rhythm); otherwise now.
    Clock::time_point waitStart() const { return m_inAction ? m_tick : Clock::now(); }

    void arm()
    {
        // QTimer counts whole milliseconds and the event loop may wake up to one late: wake
        // one to two early instead, and sleep the rest (see onTimeout).
        const auto rest =
            std::chrono::duration_cast<milliseconds>(m_deadline - Clock::now() - kFinalSleep / 2).count();
        m_timer.start(int(std::clamp<long long>(rest, 0, INT_MAX)));
    }

    void onTimeout()
    {
        Clock::time_point now = Clock::now();
        if (m_deadline - now > kFinalSleep) {
            arm();
            return;
        }
        // The last stretch, at most two milliseconds, is slept on the GUI thread: the tick then
        // lands within a fraction of a millisecond of its deadline.
        if (now < m_deadline) {
            std::this_thread::sleep_until(m_deadline);
            now = Clock::now();
        }
        // More than a period late (a busy or suspended machine, a modal box in the event loop):
        // this tick counts from now, so the missed ticks are dropped instead of firing in a burst.
        m_tick = now - m_deadline > milliseconds(m_period) ? now : m_deadline;
        if (m_mode == TimerMode::Single)
            m_mode = TimerMode::Off;
        const std::shared_ptr<bool> alive = m_alive;
        m_inAction = true;
        runAction();
        if (!*alive)
            return;
        m_inAction = false;
        // Whatever the action did to mode or period, the next wait starts at this tick.
        if (m_mode == TimerMode::Off)
            return;
        m_deadline = m_tick + milliseconds(m_period);
        arm();
    }

    static constexpr milliseconds kFinalSleep{2};

    QTimer m_timer;
    int m_period;
    TimerMode m_mode = TimerMode::Off;
    Clock::time_point m_deadline;
    Clock::time_point m_tick;
    bool m_inAction = false;
    // An action may delete its own timer.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace

std::unique_ptr<Timer> QtTimerSource::createTimer(int periodMs, TimerMode mode)
{
    return std::make_unique<QtTimer>(periodMs, mode);
}

} // namespace zelvo
