// How long the theme browser takes to open on 20 themes with 12-megapixel back.jpg files, and
// how much memory it holds; beside it, what decoding those pictures at full size would cost.
#include "benchsupport.h"
#include "statistics.h"
#include "support/teststage.h"
#include "themes/themewin.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cstdio>

using namespace zelvo;

using namespace zelvo::bench;

namespace {

// The browser must show this many thumbnails (checked after each opening); it also sets how many
// theme folders are made, from テーマ01 to テーマ20.
constexpr int kThemes = 20;
constexpr int kRuns = 7;
// 4000 x 3000 is 12,000,000 pixels, the 12 megapixels each back.jpg carries.
const QSize kBackSize(4000, 3000);

QImage photoLike(QSize size, int hue)
{
    // Gradients and shapes of our own: a JPEG of a photo's weight.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor::fromHsv(hue, 200, 90));
    // The gradient's far end is the hue turned by 140 and wrapped into 0..359: hue 323 (theme 20)
    // gives 103.
    g.setColorAt(1, QColor::fromHsv((hue + 140) % 360, 180, 240));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 200; ++i) {
        p.setBrush(QColor::fromHsv((hue + i * 37) % 360, 160, 230));
        // The positions wrap round the picture by the modulo: for i = 1 on 4000 x 3000 the centre
        // is (3919, 2729), and each circle's radius is width / 30, 133 pixels here.
        p.drawEllipse(QPoint((i * 7919) % size.width(), (i * 104729) % size.height()), size.width() / 30,
                      size.width() / 30);
    }
    return image;
}

// Starts the peak resident set afresh (Linux 4.0 on); false where the kernel does not allow it.
bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    // True only when the file opens and its one byte is written whole.
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is built, since the platform is chosen when it starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    test::TestStage t;
    QStringList backs;
    for (int i = 0; i < kThemes; ++i) {
        // Zero-padded to two digits: i = 0 gives テーマ01, i = 19 gives テーマ20.
        const QString folder = QStringLiteral("theme/テーマ%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        QDir().mkpath(t.path(folder));
        const QString back = t.path(folder + QStringLiteral("/back.jpg"));
        QImageWriter writer(back, "jpeg");
        writer.setQuality(90);
        // A back.jpg that cannot be written ends the run with 1, as every theme must have one.
        if (!writer.write(photoLike(kBackSize, i * 17))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(back));
            return 1;
        }
        QImageWriter box(t.path(folder + QStringLiteral("/box.jpg")), "jpeg");
        box.write(photoLike(QSize(340, 557), (i * 17 + 90) % 360));
        backs << back;
    }
    t.writeText(QStringLiteral("def.txt"), test::defText(1, 75, QStringLiteral("T"), QString(), 6));
    MainWin &w = t.open();

    // The theme names from the event folder go into this combo box, which the browser is given as
    // its list.
    QWidget settings(&w, Qt::Window);
    auto *list = new QComboBox(&settings);
    for (const FolderEntry &e : w.pf.folder.list(QStringLiteral("theme")))
        list->addItem(e.name);

    // The peak is reset before the baselines are read, so VmHWM starts near the current resident
    // set; a growth of -1 means the peak could not be reset.
    auto openOnce = [&](long *rssGrowthKb, long *peakGrowthKb) {
        const bool peakReset = resetPeak();
        const long rssBefore = statusKb("VmRSS");
        const long peakBefore = peakReset ? statusKb("VmHWM") : -1;
        QElapsedTimer timer;
        timer.start();
        auto *browser = new ThemeWin(w, list);
        browser->setScreen(QSize(1920, 1080), 1040);
        browser->show();
        // The clock stops once the browser is shown, so the thumbnail check and the closing are
        // not timed.
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        *rssGrowthKb = statusKb("VmRSS") - rssBefore;
        *peakGrowthKb = peakReset ? statusKb("VmHWM") - peakBefore : -1;
        if (int(browser->tbox.size()) != kThemes)
            std::fprintf(stderr, "expected %d thumbnails\n", kThemes);
        browser->close();
        // Any deletions posted by the close run now, before the next opening reads its memory
        // baseline.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ms;
    };

    std::printf("Theme browser on %d themes, back.jpg %dx%d, screen 1920x1080\n", kThemes, kBackSize.width(),
                kBackSize.height());
    long rss = 0;
    long peak = 0;
    // The first opening is printed alone and kept out of the median of the later runs.
    const double coldMs = openOnce(&rss, &peak);
    std::printf("first opening:       %8.1f ms, resident +%ld kB, peak +%ld kB\n", coldMs, rss, peak);
    QList<double> times;
    QList<double> rssGrowth;
    QList<double> peakGrowth;
    for (int run = 0; run < kRuns; ++run) {
        times << openOnce(&rss, &peak);
        rssGrowth << double(rss);
        peakGrowth << double(peak);
    }
    // With 7 runs the median is the fourth smallest value: percentile takes index size_t(0.5 * 7)
    // = 3.
    std::printf("opening, median of %d: %7.1f ms, resident +%.0f kB, peak +%.0f kB (target: under 500 ms)\n",
                kRuns, median(times), median(rssGrowth), median(peakGrowth));

    // The reference: the same pictures decoded at full size, as the stage decodes one.
    QList<double> fullTimes;
    long fullPeak = 0;
    // fullPeak keeps the figure of the last run whose peak reset worked, and stays 0 when none
    // did.
    for (int run = 0; run < 3; ++run) {
        const bool peakReset = resetPeak();
        const long peakBefore = statusKb("VmHWM");
        QElapsedTimer timer;
        timer.start();
        for (const QString &back : backs) {
            QImageReader reader(back);
            // Each decoded picture goes out of scope before the next is read, so one full-size
            // picture at a time is held.
            const QImage full = reader.read();
            if (full.isNull())
                std::fprintf(stderr, "cannot decode %s\n", qPrintable(back));
        }
        fullTimes << double(timer.nsecsElapsed()) / 1e6;
        if (peakReset)
            fullPeak = statusKb("VmHWM") - peakBefore;
    }
    std::printf("reference, full decoding of the %d back.jpg, median of 3: %.1f ms, peak +%ld kB\n", kThemes,
                median(fullTimes), fullPeak);
    // A value below 1 means opening the browser took less time than decoding all 20 pictures at
    // full size.
    std::printf("ratio opening / full decoding: %.3f\n", median(times) / median(fullTimes));
    return 0;
}
