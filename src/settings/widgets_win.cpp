/*
 * Supplies the building blocks of the settings pages. A page records each control's rectangle in
 * window coordinates and moves them all once it is given its origin. Small painted controls emit
 * pressed on a left click, and a pair of step arrows auto-repeats. A popup and a slider can show a
 * stored value they cannot hold without firing their change signals, and remember that they stand
 * in.
 */
#include "settings/widgets_win.h"

#include "settings/limits.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QToolButton>

namespace zelvo {

DesignPage::DesignPage(QWidget *parent) : QWidget(parent) {}

void DesignPage::adopt(QWidget *control, const QString &name, const QRect &windowRect)
{
    control->setParent(this);
    control->setObjectName(name);
    // Until the window places it, the control stands where the page's top-left would be the
    // window's: the size is right from the start.
    control->setGeometry(windowRect);
    // Kept so that placeAt can move the control later and designRect can report its rectangle.
    m_controls.append({control, windowRect});
}

QLabel *DesignPage::caption(int n, const QString &text, const QRect &windowRect)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The object name is built from n, so caption(9, …) is named "moji9".
    return put(label, QStringLiteral("moji%1").arg(n), windowRect);
}

void DesignPage::placeAt(const QPoint &origin)
{
    // Window coordinates become page coordinates: a control at (94, 43) on a page whose origin is
    // (20, 30) lands at (74, 13).
    for (const auto &[control, rect] : std::as_const(m_controls))
        control->setGeometry(rect.translated(-origin));
}

QRect DesignPage::designRect(const QWidget *control) const
{
    for (const auto &[c, rect] : m_controls) {
        if (c == control)
            return rect;
    }
    // A control that was never put on this page gives a null rectangle.
    return {};
}

ColourSwatch::ColourSwatch(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ColourSwatch::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_colour);
    p.setPen(Qt::black);
    // With a one-pixel pen the outline covers one pixel more than the rectangle, so shrinking by
    // one keeps the right and bottom edges inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColourSwatch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT pressed();
}

ArrowMarker::ArrowMarker(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ArrowMarker::paintEvent(QPaintEvent *)
{
    // A small upward triangle pointing at the slider's normal value.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tip;
    // The half-pixel insets keep the antialiased edges of the triangle inside the widget.
    tip.moveTo(width() / 2.0, 0.5);
    tip.lineTo(width() - 0.5, height() - 0.5);
    tip.lineTo(0.5, height() - 0.5);
    tip.closeSubpath();
    p.fillPath(tip, QColor(0x40, 0x40, 0x40));
}

void ArrowMarker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT pressed();
}

UpDownArrows::UpDownArrows(QWidget *parent) : QWidget(parent)
{
    auto arrow = [this](Qt::ArrowType type, const QString &name, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setArrowType(type);
        b->setAutoRepeat(true);
        // The number field keeps the keyboard while the arrows step it.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(tip);
        return b;
    };
    up = arrow(Qt::UpArrow, QStringLiteral("up"), QStringLiteral("1つ増やす"));
    down = arrow(Qt::DownArrow, QStringLiteral("down"), QStringLiteral("1つ減らす"));
    connect(up, &QToolButton::clicked, this, &UpDownArrows::stepUp);
    connect(down, &QToolButton::clicked, this, &UpDownArrows::stepDown);
}

void UpDownArrows::resizeEvent(QResizeEvent *)
{
    // With an odd height the lower arrow takes the extra pixel: a height of 21 gives 10 for up and
    // 11 for down.
    const int half = height() / 2;
    up->setGeometry(0, 0, width(), half);
    down->setGeometry(0, half, width(), height() - half);
}

StoredPopup::StoredPopup(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] { m_standingIn = false; });
}

bool StoredPopup::showRow(int value)
{
    const int row = settings::popupRow(value, count());
    // When popupRow returns the value itself, the value has a row of its own and the change is
    // announced as usual.
    if (row == value) {
        m_standingIn = false;
        setCurrentIndex(row);
        return true;
    }
    {
        // Blocking the signals keeps both the handlers and the clearing lambda from running for
        // the nearest row. The flag is set only after the blocker ends.
        const QSignalBlocker quiet(this);
        setCurrentIndex(row);
    }
    m_standingIn = true;
    return false;
}

StoredSlider::StoredSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QSlider::valueChanged, this, [this] { m_standingIn = false; });
}

bool StoredSlider::showValue(int value)
{
    if (value >= minimum() && value <= maximum()) {
        m_standingIn = false;
        setValue(value);
        return true;
    }
    {
        const QSignalBlocker quiet(this);
        // Example: with a range of 0 to 10, a stored 15 shows 10 silently, and showValue returns
        // false.
        setValue(std::clamp(value, minimum(), maximum()));
    }
    m_standingIn = true;
    return false;
}

} // namespace zelvo
