// The stage enlarged to the screen: a full repaint of the zoomed stage at 3840 x 2160 with 75
// numbers on the board, and the repaint one spin step causes there, against the same stage at
// its design size on the same window (the reference, measured in the same run). The target is
// one 60 Hz frame, 16.7 ms. Prints figures; it checks nothing.
#include "stage/layout.h"
#include "support/teststage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zelvo;
using namespace zelvo::test;

namespace {

struct Figures
{
    double median = 0;
    double p95 = 0;
    double worst = 0;
};

// Milliseconds per run of f.
Figures measure(int runs, const std::function<void()> &f)
{
    for (int i = 0; i < 5; ++i)
        f();
    std::vector<double> ms;
    QElapsedTimer clock;
    for (int i = 0; i < runs; ++i) {
        clock.start();
        f();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back()};
}

void print(const char *what, const Figures &f)
{
    std::printf("%-58s median %7.2f  p95 %7.2f  worst %7.2f ms\n", what, f.median, f.p95, f.worst);
}

// The demo event on a window of the given size, after 75 draws.
MainWin &stageWith75(TestStage &t, QSize window, bool zoom)
{
    t.copyIn(QStringLiteral(ZELVO_DEMO_FOLDER), QString());
    t.preferences.zoom = zoom;
    MainWin &w = t.open();
    w.setMenuBarShown(false);
    w.resize(window);
    QCoreApplication::processEvents();
    w.max = 75;
    w.mini = 1;
    w.yoko = 6;
    w.startBtn->setText(QStringLiteral("スタート"));
    w.Fontset();
    w.TextSizeSet();
    w.Noop->hide();
    w.No->show();
    w.No->setStageText(QStringLiteral("75"));
    for (int n = 1; n <= 75; ++n) {
        w.cList.append({QString::number(n), (n * 37) % 256, (n * 91) % 256, (n * 53) % 256});
        w.P[n - 1] = 1;
    }
    w.Disp();
    QCoreApplication::processEvents();
    return w;
}

void run(const char *label, QSize window, bool zoom)
{
    TestStage t;
    MainWin &w = stageWith75(t, window, zoom);
    std::printf("%s: window %dx%d, scale %.3f\n", label, w.view->width(), w.view->height(), w.stageScale());
    QImage frame(w.view->size(), QImage::Format_RGB32);
    print("  full repaint of the stage (render into a frame)", measure(40, [&] {
              QPainter p(&frame);
              w.view->render(&p);
          }));
    print("  full repaint of the stage (window repaint)", measure(40, [&] { w.view->repaint(); }));
    print("  spin step: plot and the oval's repaint", measure(200, [&] {
              w.plot();
              w.view->repaint(w.back->geometry());
          }));
    w.No->hide();
    print("  spin step without the number (the oval alone)", measure(100, [&] {
              w.plot();
              w.view->repaint(w.back->geometry());
          }));
    w.No->show();
    // Where a full repaint spends its time.
    const std::pair<const char *, QRect> parts[] = {
        {"    part: the oval and what it carries", w.back->geometry()},
        {"    part: the results board", w.result->geometry()},
        {"    part: the control panel", w.ContBox->geometry()},
        {"    part: a background corner the size of the oval",
         QRect(QPoint(w.view->width() - w.back->width(), w.view->height() - w.back->height()),
               w.back->size())},
    };
    for (const auto &[what, rect] : parts)
        print(what, measure(20, [&, rect = rect] { w.view->repaint(rect); }));
    print("  board repaint after a draw (Disp)", measure(40, [&] {
              w.Disp();
              w.result->repaint();
          }));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    run("reference: design size on the 4K window", QSize(3840, 2160), false);
    run("zoomed to 1920 x 1080", QSize(1920, 1080), true);
    run("zoomed to 3840 x 2160 (target: under 16.7 ms)", QSize(3840, 2160), true);
    return 0;
}
