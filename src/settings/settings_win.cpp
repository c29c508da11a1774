// Opening the settings window from the stage.
#include "settings/defwin.h"
#include "stage/captions.h"
#include "stage/mainwin.h"

namespace zelvo {

void MainWin::DefWinShow()
{
    // No automatic draw may start while the settings change: a pause already counting down
    // would start one, so it goes too.
    autoBox->setChecked(false);
    autoBox->setText(caption::kAutoOff);
    autoTimer->setMode(TimerMode::Off);

    if (defWin) {
        // Open already: to the front, and filled again.
        defWin->show();
        defWin->raise();
        defWin->activateWindow();
    } else {
        defWin = new DefWin(*this);
        defWin->show();
    }
    defWin->fill();
}

void MainWin::repaintStage()
{
    // The board's lettering follows a new number of discs per row.
    TextSizeSet();
    refreshBoard();
    view->update();
}

} // namespace zelvo
