/*
 * Paints the stage's plain widgets with QPainter: a rimmed oval, a canvas showing a picture
 * resampled to a scale, a board canvas that hands its drawing to a callback, a label that
 * normalises line breaks, and the window surface under its backdrop. Setters store the value and
 * call update(), so drawing waits for the next paintEvent. Most setters skip the repaint when
 * nothing changed. The file also builds fonts sized in pixels from the widget's DPI.
 */
#include "stage/widgets_win.h"

#include <QPaintEvent>
#include <QPainter>

namespace zelvo {

OvalWidget::OvalWidget(QWidget *parent) : QWidget(parent), m_fill(0xff, 0x6f, 0xcf)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void OvalWidget::setFillColor(const QColor &color)
{
    if (color == m_fill)
        return;
    m_fill = color;
    update();
}

void OvalWidget::setRim(double width)
{
    if (width == m_rim)
        return;
    m_rim = width;
    update();
}

void OvalWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, m_rim));
    p.setBrush(m_fill);
    // The pen is centred on the outline, so insetting by half the rim keeps the whole stroke
    // inside the widget: a rim of 3 insets the ellipse 1.5 on each side.
    const double half = m_rim / 2;
    p.drawEllipse(QRectF(rect()).adjusted(half, half, -half, -half));
}

PictureCanvas::PictureCanvas(QWidget *parent) : QWidget(parent) {}

void PictureCanvas::setBackdrop(const QImage &image)
{
    // The count goes up before the early return, so clearing an already empty canvas still counts
    // as a change.
    ++m_changes;
    if (image.isNull() && m_backdrop.isNull())
        return;
    m_backdrop = image;
    update();
}

void PictureCanvas::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    // The cached copy is dropped because its cache key would still match the same backdrop at the
    // old scale.
    m_scaled = QImage();
    update();
}

QImage PictureCanvas::shown() const
{
    if (m_backdrop.isNull() || m_scale == 1.0)
        return m_backdrop;
    if (m_scaled.isNull() || m_scaledKey != m_backdrop.cacheKey()) {
        // At least one pixel each way: a 3-pixel-wide picture at scale 0.1 would otherwise round
        // to width 0.
        const QSize size(std::max(1, qRound(m_backdrop.width() * m_scale)),
                         std::max(1, qRound(m_backdrop.height() * m_scale)));
        m_scaled = m_backdrop.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaledKey = m_backdrop.cacheKey();
    }
    return m_scaled;
}

void PictureCanvas::paintEvent(QPaintEvent *)
{
    if (m_backdrop.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, shown());
}

void BoardCanvas::paintEvent(QPaintEvent *event)
{
    // Enlarged, the painter draws the backdrop with the discs, in one picture.
    if (!painter || scale() == 1.0)
        PictureCanvas::paintEvent(event);
    // At scale 1 the backdrop is painted first and the painter draws over it. When enlarged, only
    // the painter draws.
    if (painter) {
        QPainter p(this);
        painter(p);
    }
}

void StageLabel::setStageText(const QString &text)
{
    m_raw = text;
    QString shown = text;
    if (m_oneLine) {
        shown.remove(u'\r');
        shown.remove(u'\n');
    } else {
        // CRLF is replaced first so that a pair becomes one "\n" rather than two.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(u'\r', u'\n');
    }
    setText(shown);
}

StageView::StageView(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void StageView::setBackgroundColor(const QColor &color)
{
    m_color = color;
    update();
}

void StageView::setBackdrop(const QImage &image)
{
    m_backdrop = image;
    update();
}

void StageView::setPaintsColor(bool on)
{
    m_paintColor = on;
    update();
}

void StageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A backdrop that covers the window opaquely leaves nothing of the colour to see: on a 4K
    // screen filling first would cost as much as the backdrop itself.
    const bool covered = !m_backdrop.isNull() && !m_backdrop.hasAlphaChannel() &&
                         m_backdrop.width() >= width() && m_backdrop.height() >= height();
    if (!covered)
        p.fillRect(rect(), m_paintColor || m_backdrop.isNull() ? m_color : QColor(Qt::white));
    if (!m_backdrop.isNull())
        p.drawImage(0, 0, m_backdrop);
}

QFont pixelFont(const QString &family, double pixels, const QWidget *widget, bool bold)
{
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    const double dpi = widget ? widget->logicalDpiY() : 96.0;
    // Pixels become points at the widget's DPI: 12 pixels at 96 dpi is 9 points. Sizes below one
    // pixel are raised to one.
    font.setPointSizeF(std::max(1.0, pixels) * 72.0 / dpi);
    font.setBold(bold);
    return font;
}

QFont japaneseFirst(const QFont &desktop)
{
    // One family: a second one would make every font look up its fallbacks at once.
    QFont font = desktop;
    font.setFamilies({kJapaneseFamily});
    return font;
}

} // namespace zelvo
