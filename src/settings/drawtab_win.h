#pragma once

#include "settings/widgets_win.h"

namespace zelvo {

class MainWin;

// "抽選設定".
class DrawTab : public DesignPage
{
    Q_OBJECT
public:
    explicit DrawTab(MainWin &stage, QWidget *parent = nullptr);

private:
    MainWin &m_stage;
};

} // namespace zelvo
