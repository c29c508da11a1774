#pragma once

#include "settings/widgets_win.h"

namespace zelvo {

class MainWin;

// "景品機能".
class PrizeTab : public DesignPage
{
    Q_OBJECT
public:
    explicit PrizeTab(MainWin &stage, QWidget *parent = nullptr);

private:
    MainWin &m_stage;
};

} // namespace zelvo
