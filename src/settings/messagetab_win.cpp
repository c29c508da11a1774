#include "settings/messagetab_win.h"

#include "stage/mainwin.h"

namespace zelvo {

MessageTab::MessageTab(MainWin &stage, QWidget *parent) : DesignPage(parent), m_stage(stage) {}

} // namespace zelvo
