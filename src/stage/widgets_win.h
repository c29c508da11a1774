#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <functional>

namespace zelvo {

// The stage oval: a filled ellipse with a white rim.
class OvalWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OvalWidget(QWidget *parent = nullptr);
    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color);
    // The white rim's width, which grows with the stage.
    double rim() const { return m_rim; }
    void setRim(double width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    double m_rim = 3.0;
};

// A canvas showing one picture from its top-left corner at the picture's own size, times the
// stage's scale.
class PictureCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget *parent = nullptr);
    QImage backdrop() const { return m_backdrop; }
    void setBackdrop(const QImage &image);
    void clearBackdrop() { setBackdrop(QImage()); }
    // Counts every setBackdrop and clearBackdrop: whether anyone has changed the canvas since.
    quint64 changes() const { return m_changes; }
    double scale() const { return m_scale; }
    void setScale(double scale);
    // The picture as painted: the backdrop itself, or a copy smoothly resampled to the scale.
    QImage shown() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_backdrop;
    quint64 m_changes = 0;
    double m_scale = 1.0;
    // Resampled once per picture and scale, not at every paint.
    mutable QImage m_scaled;
    mutable qint64 m_scaledKey = 0;
};

// A canvas with a backdrop over which a painter function draws (the results board). Enlarged,
// the painter draws the backdrop too.
class BoardCanvas : public PictureCanvas
{
    Q_OBJECT
public:
    using PictureCanvas::PictureCanvas;
    std::function<void(QPainter &)> painter;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A label of the stage. Its stage text is the text as the stage composed it, with CR line
// breaks; QLabel's own text is what it shows. Code works with the stage text only.
class StageLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setStageText(const QString &text);
    QString stageText() const { return m_raw; }
    // Shown on one line: line ends in the stage text are dropped (the drawn number).
    void setOneLine(bool on) { m_oneLine = on; }

private:
    QString m_raw;
    bool m_oneLine = false;
};

// The window's own surface: its background colour, or a backdrop picture over it.
class StageView : public QWidget
{
    Q_OBJECT
public:
    explicit StageView(QWidget *parent = nullptr);
    QColor backgroundColor() const { return m_color; }
    void setBackgroundColor(const QColor &color);
    QImage backdrop() const { return m_backdrop; }
    void setBackdrop(const QImage &image);
    bool paintsColor() const { return m_paintColor; }
    void setPaintsColor(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color = Qt::white;
    QImage m_backdrop;
    bool m_paintColor = true;
};

// The property that holds an element's lettering size at the design size, for the zoom.
inline constexpr char kDesignPixels[] = "zelvoDesignPixels";

// Fonts in pixels with fractions kept, as the stage's sizes are given.
QFont pixelFont(const QString &family, double pixels, const QWidget *widget, bool bold = false);

// The Japanese font Zelvo is installed with (fonts-noto-cjk).
inline const QString kJapaneseFamily = QStringLiteral("Noto Sans CJK JP");

// The program's default font: the Japanese family (where it is missing, the desktop's choice for
// a missing family, its default sans-serif). Every caption is Japanese; one family for all of it,
// Latin letters too, is one font to load per size instead of two (the desktop's Latin font, with
// the Japanese one filling in every kana and kanji), and one look on every machine.
QFont japaneseFirst(const QFont &desktop);

} // namespace zelvo
