#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QTabWidget;

namespace zelvo {

class DisplayTab;
class DrawTab;
class MainWin;
class MessageTab;
class PrizeTab;

// The settings window: four tabs over the stage state and the three buttons below them.
// Live controls write the stage at once; the two apply buttons read the others, save def.txt
// and close. It is modal but does not block: the stage's timers run on behind it.
class DefWin : public QDialog
{
    Q_OBJECT
public:
    explicit DefWin(MainWin &stage);

    QTabWidget *tabs = nullptr;
    DisplayTab *display = nullptr;
    DrawTab *draw = nullptr;
    PrizeTab *prize = nullptr;
    MessageTab *message = nullptr;
    QPushButton *closeBtn = nullptr;
    // setBtn(0) "設定(初期化)", setBtn(1) "設定(継続)".
    std::array<QPushButton *, 2> setBtn{};

    // Shows the stage state in the controls (the opening's steps 3 to 13).
    void fill();
    // Applies the window: 0 starts the draw afresh, 1 continues it. Saves def.txt and closes.
    void set(int index);
    // The static caption moji(n), on whichever tab it stands.
    QLabel *moji(int n) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildButtons();
    void placeControls();
    void startAfresh();
    void stopRunningDraws();

    MainWin &m_stage;
};

} // namespace zelvo
