// The draw journal's cost to the GUI thread: one draw's line formatted, written into the page
// cache and handed to the writer thread, against the time until that thread has it durable
// (fdatasync), and against the reference of the same line written and synced on the calling
// thread, measured in the same run on the same disk. Prints figures; checks nothing.
//
//   bench_journal [appends, default 300] [folder on the disk to measure, default the current one]
#include "app/journal.h"
#include "platform/durablelog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace zelvo;

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Figures
{
    double median = 0;
    double p99 = 0;
    double max = 0;
};

Figures figures(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.empty())
        return {};
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)], v.back()};
}

void print(const char *what, const Figures &f)
{
    std::printf("%-44s median %8.4f ms   p99 %8.4f ms   max %8.4f ms\n", what, f.median, f.p99, f.max);
}

journal::Draw drawNumber(int i)
{
    return {QDateTime::currentDateTime(), {QString::number(1 + i % 9999), 14 * (i % 17), 28, 224}};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int appends = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    const QString where = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::currentPath();
    QTemporaryDir dir(QDir(where).filePath(QStringLiteral("bench-journal-XXXXXX")));
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_journal: no temporary folder in %s\n", qPrintable(where));
        return 1;
    }

    // The writer thread, as the stage uses it; a pause between draws as a fast game has.
    std::vector<double> handOver;
    std::vector<double> untilDurable;
    {
        std::mutex m;
        std::vector<Clock::time_point> done(appends + 2);
        DurableLog log(dir.filePath(journal::kFileName));
        log.report = [&](quint64 piece, const QString &) {
            std::lock_guard<std::mutex> lock(m);
            if (piece < done.size())
                done[piece] = Clock::now();
        };
        log.restart(journal::headerLine(QDateTime::currentDateTime()));
        log.waitDurable();
        std::vector<Clock::time_point> handed(appends + 2);
        for (int i = 0; i < appends; ++i) {
            const Clock::time_point t0 = Clock::now();
            log.append(journal::drawLine(drawNumber(i)));
            const Clock::time_point t1 = Clock::now();
            handed[i + 2] = t0;
            handOver.push_back(msBetween(t0, t1));
            log.waitDurable();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::lock_guard<std::mutex> lock(m);
        for (int i = 0; i < appends; ++i)
            untilDurable.push_back(msBetween(handed[i + 2], done[i + 2]));
    }

    // The reference: the same line written and synced where it is made.
    std::vector<double> inPlace;
    const QByteArray name = QFile::encodeName(dir.filePath(QStringLiteral("reference.txt")));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    for (int i = 0; fd >= 0 && i < appends; ++i) {
        const Clock::time_point t0 = Clock::now();
        const QByteArray line = journal::drawLine(drawNumber(i));
        if (::write(fd, line.constData(), size_t(line.size())) != line.size() || ::fdatasync(fd) != 0)
            break;
        inPlace.push_back(msBetween(t0, Clock::now()));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (fd >= 0)
        ::close(fd);

    std::printf("%d draws journaled in %s\n", appends, qPrintable(dir.path()));
    const Figures gui = figures(handOver);
    const Figures durable = figures(untilDurable);
    const Figures reference = figures(inPlace);
    print("GUI thread: line made, written, handed over", gui);
    print("until durable (fdatasync on the thread)", durable);
    print("reference: write + fdatasync in place", reference);
    if (reference.median > 0)
        std::printf("GUI-thread cost / synced in place: median %.4f, p99 %.4f (target: < 0.1 ms absolute)\n",
                    gui.median / reference.median, gui.p99 / std::max(reference.p99, 1e-9));
    return 0;
}
