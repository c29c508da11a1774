// The reference for bench_startup: a bare Qt window of the stage's size, nothing else. Prints
// the steady clock at its first painted frame on stderr, as zelvo does with ZELVO_TRACE_FIRST_PAINT.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        if (m_painted)
            return;
        m_painted = true;
        // Runs once the frame this paint belongs to has been flushed.
        QTimer::singleShot(0, [] {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count();
            timespec cpu{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
            std::fprintf(stderr, "first-paint %lld %lld\n", static_cast<long long>(ns),
                         static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
            std::fflush(stderr);
        });
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BareWindow w;
    w.resize(800, 700);
    w.show();
    return app.exec();
}
