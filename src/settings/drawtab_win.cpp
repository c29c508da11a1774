#include "settings/drawtab_win.h"

#include "stage/mainwin.h"

namespace zelvo {

DrawTab::DrawTab(MainWin &stage, QWidget *parent) : DesignPage(parent), m_stage(stage) {}

} // namespace zelvo
