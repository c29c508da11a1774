// Re-centring the stage when the window changes size, and enlarging it with the zoom.
#include "app/menubar_win.h"
#include "stage/layout.h"
#include "stage/mainwin.h"

#include <QAction>
#include <QResizeEvent>

namespace zelvo {

// The base handler runs first; placeView may then resize the view, and the view's own resize
// event, seen in eventFilter, is what lays the stage out.
void MainWin::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placeView();
}

// In full screen the view covers the whole window, under the menu bar; in a window it takes the
// room's geometry. Geometry is set only when it differs, so repeated calls from resize, move and
// state changes add no layout passes.
void MainWin::placeView()
{
    // Both exist only once buildStage has run.
    if (!view || !m_room)
        return;
    const QRect room = isFullScreenFlag() ? rect() : m_room->geometry();
    if (view->geometry() != room)
        view->setGeometry(room); // its resize event lays the stage out
}

void MainWin::Event_Resized()
{
    // Nothing is laid out before the settings are loaded.
    if (!opened())
        return;
    ++layoutPasses;
    const QSize window = view->size();
    const double s = zelvo::stageScale(window, zoomToScreen);
    // Elements are resized only when the scale changes; a resize at the same scale just moves the
    // carriers and the titles.
    if (s != m_scale) {
        m_scale = s;
        scaleElements();
    }
    const StageLayout l = computeLayout(window, s);
    // The board's height comes from the layout but is never below 1 pixel.
    result->setGeometry(l.result.x(), l.result.y(), scaledRect(designRect(StageElement::Result), s).width(),
                        std::max(1, l.resultHeight));
    back->move(l.back);
    ContBox->move(l.contBox);
    // The title labels' left and right edges follow the window.
    const int titleHeight = scaledRect(designRect(StageElement::Title1), s).height();
    titleboxt[1]->setGeometry(scaled(designRect(StageElement::Title1).x(), s), l.title1Top, view->width(),
                              titleHeight);
    // This must follow the other title, since the shadow takes that title's new left edge plus the
    // offset (2 px).
    titleboxt[0]->setGeometry(titleboxt[1]->x() + l.title0LeftOffset, l.title0Top, view->width(),
                              titleHeight);
    // The movie player is built at the first movie key, so it may not exist yet.
    if (mvp)
        mvp->widget()->setGeometry(l.mvp);
    Drawback();
}

void MainWin::setStageFont(QWidget *element, QFont font, double designPixels)
{
    element->setProperty(kDesignPixels, designPixels);
    // The design size is kept on the element so scaleElements can set the font again. Pixels
    // become points by × 72 ÷ dpi: 28 design pixels at scale 1.5 give 42 px, which at 96 dpi is
    // 31.5 pt. The size never drops below 1 pixel.
    font.setPointSizeF(std::max(1.0, designPixels * m_scale) * 72.0 / element->logicalDpiY());
    element->setFont(font);
}

void MainWin::scaleElements()
{
    const double s = m_scale;
    // The oval and the panel are only resized here; Event_Resized places them.
    back->resize(scaledRect(designRect(StageElement::Back), s).size());
    ContBox->resize(scaledRect(designRect(StageElement::ContBox), s).size());
    const std::pair<QWidget *, StageElement> carried[] = {
        {kText, StageElement::KText},       {kPhoto, StageElement::KPhoto},
        {keteibox, StageElement::Keteibox}, {hitbox[0], StageElement::Hitbox},
        {hitbox[1], StageElement::Hitbox},  {hitbox[2], StageElement::Hitbox},
        {hitbox[3], StageElement::Hitbox},  {Noop, StageElement::Noop},
        {startBtn, StageElement::StartBtn}, {sentakuBtn, StageElement::SentakuBtn},
        {fullBtn, StageElement::FullBtn},   {autoBox, StageElement::AutoBox},
        {kakuBtn, StageElement::KakuBtn},   {shokaiBtn, StageElement::ShokaiBtn},
        {setBtn, StageElement::SetBtn},     {cwright, StageElement::Cwright},
        {soundBtn, StageElement::SoundBtn},
    };
    for (const auto &[element, name] : carried)
        element->setGeometry(scaledRect(designRect(name), s));
    QRect number = designRect(StageElement::No);
    // The number keeps the top from TextPosSet, not the design top.
    number.moveTop(numberTop);
    No->setGeometry(scaledRect(number, s));

    // Lettering is set again at its new size, so glyphs are drawn sharp, never stretched.
    const QList<QWidget *> elements = view->findChildren<QWidget *>();
    for (QWidget *element : elements) {
        const QVariant pixels = element->property(kDesignPixels);
        // This covers every element made by makeButton, makeLabel or setStageFont.
        if (pixels.isValid())
            setStageFont(element, element->font(), pixels.toDouble());
    }
    // This must come after the refont, since it measures the new font's digits.
    centreNumber();

    back->setRim(kOvalRim * s);
    for (PictureCanvas *canvas : {kPhoto, keteibox, hitbox[0], hitbox[1], hitbox[2], hitbox[3]})
        canvas->setScale(s);
    result->setScale(s);
    // For example, a 20-pixel icon at scale 1.5 becomes 30 pixels.
    const int icon = scaled(kIconSide, s);
    for (QPushButton *b : {fullBtn, setBtn, soundBtn})
        b->setIconSize(QSize(icon, icon));
}

void MainWin::setZoomToScreen(bool on)
{
    zoomToScreen = on;
    if (MenuBar1) {
        // The item is checked only when out of step, so a call coming from its own toggle does not
        // set it again.
        if (QAction *item = MenuBar1->item(QStringLiteral("zoommenu")); item && item->isChecked() != on)
            item->setChecked(on);
    }
    // The view's size has not changed, so no resize event would recompute the scale; the layout is
    // run directly.
    Event_Resized();
    view->update();
}

void MainWin::zoommenu_Action(bool on)
{
    // The choice is saved only when it differs. A failed save shows a message, but the stage still
    // follows the choice.
    if (pf.preferences && pf.preferences->zoomToScreen() != on && !pf.preferences->setZoomToScreen(on))
        pf.dialogs->message(this, QStringLiteral("拡大の設定を保存できませんでした。"));
    setZoomToScreen(on);
}

} // namespace zelvo
