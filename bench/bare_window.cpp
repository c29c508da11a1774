// The reference for bench_startup: a bare Qt window of the stage's size, nothing else. Prints
// the first-paint line at its first painted frame, as zelvo does with ZELVO_TRACE_FIRST_PAINT.
#include "platform/firstpaint.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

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
        QTimer::singleShot(0, [] { zelvo::printFirstPaint(); });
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
