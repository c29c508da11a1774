#pragma once

#include "settings/widgets_win.h"

namespace zelvo {

class MainWin;

// "メッセージ".
class MessageTab : public DesignPage
{
    Q_OBJECT
public:
    explicit MessageTab(MainWin &stage, QWidget *parent = nullptr);

private:
    MainWin &m_stage;
};

} // namespace zelvo
