// The prize roulette while photos are still being decoded, and the memory the photos cost.
//  1. 300 camera photos (4000 × 3000), baseline and then progressive JPEG: a roulette started
//     1 s after start-up, its length and the stage's longest pause, and the peak resident memory
//     of the whole run. The progressive roulette should last within 2 % of the baseline one,
//     with a peak under 150 MB.
//  2. 2000 prizes: resident memory after the load and a roulette, and the roulette's step
//     timing against a roulette over 6 prizes measured in the same run.
// Each case runs in a process of its own, so that each peak is its own.
// Usage: bench_prize_photos [runs per case, 3 by default]
#include "app/menubar_win.h"
#include "benchstage.h"
#include "benchsupport.h"
#include "prizes/photos.h"
#include "stage/mainwin.h"
#include "statistics.h"
#include "support/dice.h"
#include "support/fakes.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

using namespace zelvo;

using namespace zelvo::bench;

namespace {

// count prizes, every one a hard link to the same file: the disk holds one photo.
bool fillFolder(const QString &folder, int count, const QByteArray &photo)
{
    QDir().mkpath(folder + QStringLiteral("/item"));
    const QString first = folder + QStringLiteral("/photo.jpg");
    QFile f(first);
    if (!f.open(QIODevice::WriteOnly) || f.write(photo) != photo.size())
        return false;
    f.close();
    for (int i = 0; i < count; ++i) {
        const QString name = folder + QStringLiteral("/item/%1-景品%1_2.jpg").arg(i, 4, 10, QChar(u'0'));
        if (::link(QFile::encodeName(first).constData(), QFile::encodeName(name).constData()) != 0)
            return false;
    }
    return true;
}

// One case, in this process: the stage on real timers and its own photo thread.
int runCase(const QString &folder, int waitMs)
{
    QtTimerSource timers;
    test::SeededRandom random(7);
    QuietSeams seams;
    QElapsedTimer clock;
    clock.start();
    auto win = std::make_unique<MainWin>(seams.platform(&timers, &random, folder), new MenuBar);
    win->show();
    win->finishOpening();

    // The stage's longest pause: how late a 5 ms tick comes.
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QEventLoop loop;
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    loop.exec();

    // As after the first number, automatic stop.
    win->opent->setMode(TimerMode::Off);
    win->btnset(true);
    win->sousa[22] = 0;
    const int pendingAtStart = win->photoShelf ? win->photoShelf->pending() : 0;
    last = clock.nsecsElapsed();
    tick.start();
    const qint64 start = clock.nsecsElapsed();
    win->KeihinSelect();
    while (win->FindTimer->mode() != TimerMode::Off)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 length = clock.nsecsElapsed() - start;
    tick.stop();
    const bool shown = !win->kPhoto->backdrop().isNull();
    std::printf("%.2f %.2f %ld %ld %d %d\n", double(length) / 1e6, double(longest) / 1e6, statusKb("VmHWM:"),
                statusKb("VmRSS:"), pendingAtStart, shown ? 1 : 0);
    std::fflush(stdout);
    // Quit at once, whatever the photo thread is doing.
    win.reset();
    return 0;
}

struct Result
{
    double lengthMs = 0;
    double longestPauseMs = 0;
    double peakMb = 0;
    double residentMb = 0;
    int pendingAtStart = 0;
    bool resultShown = false;
};

Result runChild(const QString &folder, int waitMs)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--case"), folder, QString::number(waitMs)});
    child.waitForFinished(-1);
    const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
    Result r;
    if (f.size() < 6) {
        std::printf("case failed: %s\n", child.readAllStandardError().constData());
        return r;
    }
    r.lengthMs = f.at(0).toDouble();
    r.longestPauseMs = f.at(1).toDouble();
    r.peakMb = f.at(2).toDouble() / 1024;
    r.residentMb = f.at(3).toDouble() / 1024;
    r.pendingAtStart = f.at(4).toInt();
    r.resultShown = f.at(5).toInt() != 0;
    return r;
}

struct Summary
{
    double lengthMs, pauseMs, peakMb, residentMb;
};

Summary runCases(const char *what, const QString &folder, int waitMs, int runs)
{
    std::vector<double> length, pause, peak, resident;
    for (int i = 0; i < runs; ++i) {
        const Result r = runChild(folder, waitMs);
        length.push_back(r.lengthMs);
        pause.push_back(r.longestPauseMs);
        peak.push_back(r.peakMb);
        resident.push_back(r.residentMb);
        std::printf("  %-40s roulette %7.1f ms  longest pause %6.1f ms  peak %6.1f MB  resident %6.1f MB  "
                    "photos still to decode %d  result photo %s\n",
                    what, r.lengthMs, r.longestPauseMs, r.peakMb, r.residentMb, r.pendingAtStart,
                    r.resultShown ? "shown" : "missing");
    }
    return {median(length), median(pause), *std::max_element(peak.begin(), peak.end()), median(resident)};
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() >= 4 && args.at(1) == QStringLiteral("--case"))
        return runCase(args.at(2), args.at(3).toInt());
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 3;

    QTemporaryDir dir;
    const QSize camera(4000, 3000);
    const QString baseline = dir.filePath(QStringLiteral("baseline"));
    const QString progressive = dir.filePath(QStringLiteral("progressive"));
    const QString many = dir.filePath(QStringLiteral("many"));
    const QString few = dir.filePath(QStringLiteral("few"));
    {
        const QByteArray b = jpegPhoto(camera, false);
        const QByteArray pr = jpegPhoto(camera, true);
        if (!fillFolder(baseline, 300, b) || !fillFolder(progressive, 300, pr) ||
            !fillFolder(many, 2000, b) || !fillFolder(few, 6, b)) {
            std::printf("cannot write the photos in %s\n", qPrintable(dir.path()));
            return 1;
        }
        std::printf("Prize roulette 1 s after start-up, 300 photos of 4000 x 3000 (%.1f MB baseline, %.1f MB "
                    "progressive), %d runs each, medians\n",
                    double(b.size()) / (1024 * 1024), double(pr.size()) / (1024 * 1024), runs);
    }
    const Summary b = runCases("baseline JPEG", baseline, 1000, runs);
    const Summary pr = runCases("progressive JPEG", progressive, 1000, runs);
    std::printf("\n%-44s %8.1f ms\n", "roulette on baseline photos (reference)", b.lengthMs);
    std::printf("%-44s %8.1f ms   ratio %.3f (target within 2 %%)\n", "roulette on progressive photos",
                pr.lengthMs, pr.lengthMs / b.lengthMs);
    std::printf("%-44s %8.1f ms / %.1f ms\n", "longest stage pause, baseline / progressive", b.pauseMs,
                pr.pauseMs);
    std::printf("%-44s %8.1f MB / %.1f MB (target under 150 MB)\n",
                "peak resident memory, baseline / progressive", b.peakMb, pr.peakMb);

    std::printf("\n2000 prizes (baseline 4000 x 3000), roulette 3 s after start-up, against 6 prizes\n");
    const Summary f = runCases("6 prizes", few, 3000, runs);
    const Summary m = runCases("2000 prizes", many, 3000, runs);
    std::printf("\n%-44s %8.1f MB (target under 150 MB; 6 prizes: %.1f MB)\n",
                "resident memory after load and roulette", m.residentMb, f.residentMb);
    std::printf("%-44s %8.1f MB (6 prizes: %.1f MB)\n", "peak resident memory", m.peakMb, f.peakMb);
    std::printf("%-44s %8.1f ms against %.1f ms, ratio %.3f\n", "roulette length, 2000 prizes", m.lengthMs,
                f.lengthMs, m.lengthMs / f.lengthMs);
    std::printf("%-44s %8.1f ms against %.1f ms\n", "longest stage pause, 2000 prizes", m.pauseMs, f.pauseMs);
    return 0;
}
