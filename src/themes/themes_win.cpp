// The theme browser, opened from the settings window.
#include "stage/mainwin.h"
#include "themes/themewin.h"

#include <QComboBox>

namespace zelvo {

void MainWin::ThemeWinShow(QComboBox *themelist)
{
    if (themeWin && themeWin->isVisible() && themeWin->list() == themelist) {
        themeWin->setWindowState(themeWin->windowState() & ~Qt::WindowMinimized);
        themeWin->raise();
        themeWin->activateWindow();
        return;
    }
    // One built over another list, or closed and waiting to be deleted.
    if (themeWin)
        themeWin->close();
    themeWin = nullptr;
    if (!themelist)
        return;
    themeWin = new ThemeWin(*this, themelist);
    themeWin->show();
}

} // namespace zelvo
