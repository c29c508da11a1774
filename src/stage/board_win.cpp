// The results board: drawn numbers as discs, in draw order or number order.
#include "stage/board.h"
#include "stage/captions.h"
#include "stage/mainwin.h"

#include <QAccessible>
#include <QDataStream>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace zelvo {

namespace {

QColor entryColour(const DrawnEntry &e)
{
    return QColor(std::clamp(e.red, 0, 255), std::clamp(e.green, 0, 255), std::clamp(e.blue, 0, 255));
}

class DiscPainter
{
public:
    DiscPainter(QPainter &g, const BoardGeometry &geo, const QFont &font, double textSize)
        : m_g(g), m_geo(geo), m_metrics(font, g.device()), m_baseline(geo.baseline(textSize))
    {
        m_g.setFont(font);
        m_g.setRenderHint(QPainter::Antialiasing);
    }

    void paint(int k, const QString &text, const QColor &fill)
    {
        const QRect r = m_geo.discRect(k);
        m_g.setPen(Qt::NoPen);
        m_g.setBrush(fill);
        m_g.drawEllipse(QRectF(r));
        const int w = int(m_metrics.horizontalAdvance(text));
        m_g.setPen(Qt::white);
        m_g.drawText(QPointF(int(r.x() + m_geo.disc / 2.0 - w / 2.0), r.y() + m_baseline), text);
        m_g.setBrush(Qt::NoBrush);
        m_g.setPen(QPen(Qt::white, 1));
        m_g.drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QPainter &m_g;
    const BoardGeometry &m_geo;
    QFontMetricsF m_metrics;
    int m_baseline;
};

} // namespace

void MainWin::refreshBoard()
{
    const QString shown =
        boardTexts(cList, P, max, sousa[23] != 0, kakuBtn->isChecked()).join(QStringLiteral("、"));
    if (shown != result->accessibleDescription())
        result->setAccessibleDescription(shown);
    result->update();
}

void MainWin::chooseView(bool numberOrder)
{
    TextSizeSet();
    kakuBtn->setChecked(numberOrder);
    kakuBtn->setText(numberOrder ? caption::kShowDrawOrder : caption::kShowNumberOrder);
    refreshBoard();
}

void MainWin::Disp()
{
    chooseView(false);
}

void MainWin::Dispjun()
{
    chooseView(true);
}

void MainWin::kakuBtn_Action()
{
    if (kakuBtn->isChecked())
        Dispjun();
    else
        Disp();
}

void MainWin::Cls()
{
    refreshBoard();
}

void MainWin::result_Paint(QPainter &g)
{
    if (m_scale == 1.0) {
        paintDiscs(g);
        return;
    }
    // Enlarged, discs cost many times more to draw: they are drawn once, over the backdrop, into
    // a layer of their own, and the layer is drawn again until anything it shows changes.
    const QImage backdrop = result->shown();
    const QByteArray key = boardLayerKey() + QByteArray::number(backdrop.cacheKey());
    if (key != m_boardLayerKey || m_boardLayer.size() != result->size()) {
        m_boardLayer = QImage(result->size(), QImage::Format_ARGB32_Premultiplied);
        m_boardLayer.fill(Qt::transparent);
        QPainter layer(&m_boardLayer);
        layer.drawImage(0, 0, backdrop);
        // Discs and lettering are laid out at the design size and drawn enlarged as outlines,
        // so they stay sharp at any scale.
        layer.scale(m_scale, m_scale);
        paintDiscs(layer);
        m_boardLayerKey = key;
    }
    g.drawImage(0, 0, m_boardLayer);
}

QByteArray MainWin::boardLayerKey() const
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << m_scale << result->size() << yoko << max << sousa[23] << kakuBtn->isChecked() << boardLetteringSet
        << boardTextSize << (boardLetteringSet ? boardFont : result->font()).key();
    if (kakuBtn->isChecked()) {
        out.writeRawData(reinterpret_cast<const char *>(P.data()), int(sizeof(P[0]) * P.size()));
    } else {
        for (const DrawnEntry &e : cList)
            out << e.text << e.red << e.green << e.blue;
    }
    return key;
}

void MainWin::paintDiscs(QPainter &g)
{
    const BoardGeometry geo = boardGeometry(yoko);
    // Before the first start press the board keeps its own lettering.
    const QFont font = boardLetteringSet ? boardFont : result->font();
    const double size = boardLetteringSet ? boardTextSize : QFontInfo(font).pixelSize();
    DiscPainter disc(g, geo, font, size);
    // Discs below the board's bottom edge would be clipped whole: they are not painted at all.
    const int room = geo.discsStartingAbove(int(std::ceil(result->height() / m_scale)));

    if (kakuBtn->isChecked()) {
        const int top = std::min(max, kFlagCount);
        int k = 0;
        for (int n = 1; n <= top && k < room; ++n) {
            if (P[n - 1] == 1)
                disc.paint(k++, QString::number(n), Qt::black);
        }
        return;
    }
    const qsizetype entries = cList.size();
    const bool reverse = sousa[23] != 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(entries, room); ++i) {
        const DrawnEntry &e = cList.at(reverse ? entries - 1 - i : i);
        disc.paint(int(i), onOneLine(e.text), entryColour(e));
    }
}

} // namespace zelvo
