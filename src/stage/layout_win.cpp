// Re-centring the stage when the window changes size.
#include "stage/layout.h"
#include "stage/mainwin.h"

namespace zelvo {

void MainWin::Event_Resized()
{
    // Nothing is laid out before the settings are loaded.
    if (!opened())
        return;
    const StageLayout l = computeLayout(view->size());
    result->setGeometry(l.result.x(), l.result.y(), result->width(), std::max(1, l.resultHeight));
    back->move(l.back);
    ContBox->move(l.contBox);
    // The title labels' left and right edges follow the window.
    titleboxt[1]->setGeometry(-6, l.title1Top, view->width(), titleboxt[1]->height());
    titleboxt[0]->setGeometry(titleboxt[1]->x() + l.title0LeftOffset, l.title0Top, view->width(),
                              titleboxt[0]->height());
    if (mvp)
        mvp->widget()->setGeometry(l.mvp);
    Drawback();
}

} // namespace zelvo
