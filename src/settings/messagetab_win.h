#pragma once

#include "settings/widgets_win.h"

class QPushButton;
class QTreeWidget;

namespace zelvo {

class MainWin;

// "メッセージ": the messages of the keys 1 to 9, edited in place and written by "修正".
class MessageTab : public DesignPage
{
    Q_OBJECT
public:
    explicit MessageTab(MainWin &stage, QWidget *parent = nullptr);

    QTreeWidget *messList = nullptr;
    QPushButton *editBtn = nullptr;

    // Fills the list from the stage's message table.
    void SetMessage();
    // Writes every row back to the stage and to message.txt.
    void editMessage();

private:
    MainWin &m_stage;
};

} // namespace zelvo
