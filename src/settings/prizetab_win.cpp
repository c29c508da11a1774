#include "settings/prizetab_win.h"

#include "stage/mainwin.h"

namespace zelvo {

PrizeTab::PrizeTab(MainWin &stage, QWidget *parent) : DesignPage(parent), m_stage(stage) {}

} // namespace zelvo
