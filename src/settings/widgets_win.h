#pragma once

#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSlider>
#include <QWidget>
#include <utility>

class QLabel;
class QToolButton;

namespace zelvo {

// A page of the settings window whose controls stand at rectangles given in the window's
// coordinates; the window places them once it knows where the page lies.
class DesignPage : public QWidget
{
    Q_OBJECT
public:
    explicit DesignPage(QWidget *parent = nullptr);

    // Adopts a control with its name and its rectangle in the window.
    template <typename W> W *put(W *control, const QString &name, const QRect &windowRect)
    {
        adopt(control, name, windowRect);
        return control;
    }
    // A static caption moji(n).
    QLabel *caption(int n, const QString &text, const QRect &windowRect);
    // Moves every control to its rectangle, for a page whose top-left lies at origin in the window.
    void placeAt(const QPoint &origin);
    QRect designRect(const QWidget *control) const;

private:
    void adopt(QWidget *control, const QString &name, const QRect &windowRect);
    QList<std::pair<QWidget *, QRect>> m_controls;
};

// A colour swatch: a plain rectangle with a one-pixel black border. A press asks for a colour.
class ColourSwatch : public QWidget
{
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget *parent = nullptr);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

Q_SIGNALS:
    void pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor m_colour = Qt::white;
};

// The small arrow under a slider that marks its normal value; a press returns the slider there.
class ArrowMarker : public QWidget
{
    Q_OBJECT
public:
    explicit ArrowMarker(QWidget *parent = nullptr);

Q_SIGNALS:
    void pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

// The pair of small arrows beside a number field; held down, an arrow repeats.
class UpDownArrows : public QWidget
{
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget *parent = nullptr);
    QToolButton *up = nullptr;
    QToolButton *down = nullptr;

Q_SIGNALS:
    void stepUp();
    void stepDown();

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// A popup that can stand in for a stored value it has no row for (a hand-edited def.txt):
// it shows the nearest row without running its handler, and the stored value stays in force
// until the row changes.
class StoredPopup : public QComboBox
{
    Q_OBJECT
public:
    explicit StoredPopup(QWidget *parent = nullptr);
    // Selects the row of a stored value; false when it stands in with the nearest row.
    bool showRow(int value);
    bool standingIn() const { return m_standingIn; }

private:
    bool m_standingIn = false;
};

// The same for a slider and a stored value outside its range.
class StoredSlider : public QSlider
{
    Q_OBJECT
public:
    explicit StoredSlider(QWidget *parent = nullptr);
    bool showValue(int value);
    bool standingIn() const { return m_standingIn; }

private:
    bool m_standingIn = false;
};

} // namespace zelvo
