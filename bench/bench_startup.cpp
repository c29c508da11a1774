// How long the stage takes to come up: from starting the process to the first painted frame,
// for the real zelvo on a copy of the demo folder and for a bare Qt window (bench_bare_window),
// started alternately in the same run. Both report the moment of their first frame on stderr
// (zelvo when ZELVO_TRACE_FIRST_PAINT is set). Prints figures; checks nothing.
//
//   bench_startup [runs, default 9] [zelvo to start, default the one beside this program]
// Under the offscreen platform unless QT_QPA_PLATFORM says otherwise (e.g. xcb with Xvfb).
#include "statistics.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

using zelvo::bench::median;

namespace {

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(source, target)) {
            return false;
        }
    }
    return true;
}

struct FirstFrame
{
    double wallMs;
    double cpuMs;    // all the process's threads; what a busy machine cannot inflate
    double guiCpuMs; // the GUI thread alone: the path to the first frame
};

// From the start of the process to its first frame; nothing when it never came.
std::optional<FirstFrame> firstPaint(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZELVO_TRACE_FIRST_PAINT"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.multimedia*=false"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setReadChannel(QProcess::StandardError);

    const qint64 started = steadyNs();
    process.start(program, arguments);
    std::optional<FirstFrame> out;
    QByteArray err;
    while (!out && process.waitForReadyRead(20000)) {
        err += process.readAllStandardError();
        for (const QByteArray &line : err.split('\n')) {
            if (line.startsWith("first-paint ")) {
                const QList<QByteArray> fields = line.mid(12).trimmed().split(' ');
                bool ok = false;
                const qint64 at = fields.value(0).toLongLong(&ok);
                if (ok)
                    out = FirstFrame{double(at - started) / 1e6, fields.value(1).toLongLong() / 1e6,
                                     fields.value(2).toLongLong() / 1e6};
            }
        }
    }
    process.kill();
    process.waitForFinished();
    if (!out)
        std::fprintf(stderr, "%s gave no first frame:\n%s\n", qPrintable(program), err.constData());
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const QString bin = QCoreApplication::applicationDirPath();
    const QString zelvo =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir(bin).filePath(QStringLiteral("zelvo"));
    const QString bare = QDir(bin).filePath(QStringLiteral("bench_bare_window"));

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("demo"));
    if (!copyFolder(QStringLiteral(ZELVO_DEMO_FOLDER), folder)) {
        std::fprintf(stderr, "cannot copy the demo folder\n");
        return 1;
    }
    const QStringList zelvoArgs{QStringLiteral("--folder"), folder};

    // One unmeasured start of each: the libraries come into the page cache.
    firstPaint(bare, {});
    firstPaint(zelvo, zelvoArgs);

    std::vector<double> bareMs, stageMs, bareCpu, stageCpu, bareGui, stageGui;
    for (int i = 0; i < runs; ++i) {
        if (auto f = firstPaint(bare, {})) {
            bareMs.push_back(f->wallMs);
            bareCpu.push_back(f->cpuMs);
            bareGui.push_back(f->guiCpuMs);
        }
        if (auto f = firstPaint(zelvo, zelvoArgs)) {
            stageMs.push_back(f->wallMs);
            stageCpu.push_back(f->cpuMs);
            stageGui.push_back(f->guiCpuMs);
        }
    }
    if (bareMs.empty() || stageMs.empty())
        return 1;
    auto row = [](const char *what, const std::vector<double> &v) {
        std::printf("%-38s runs %2zu  median %7.1f  fastest %7.1f  slowest %7.1f ms\n", what, v.size(),
                    median(v), *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    };
    std::printf("Process start to first painted frame (%s):\n", qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
                                                                    ? "offscreen"
                                                                    : qgetenv("QT_QPA_PLATFORM").constData());
    row("bare Qt window (bench_bare_window)", bareMs);
    row("zelvo on a copy of the demo folder", stageMs);
    std::printf("ratio of medians: %.2f (target <= 1.4)\n", median(stageMs) / median(bareMs));
    std::printf("CPU time of the process up to its first frame (all threads):\n");
    row("bare Qt window (bench_bare_window)", bareCpu);
    row("zelvo on a copy of the demo folder", stageCpu);
    std::printf("ratio of medians: %.2f\n", median(stageCpu) / median(bareCpu));
    std::printf("CPU time of the GUI thread up to its first frame:\n");
    row("bare Qt window (bench_bare_window)", bareGui);
    row("zelvo on a copy of the demo folder", stageGui);
    std::printf("ratio of medians: %.2f\n", median(stageGui) / median(bareGui));
    return 0;
}
