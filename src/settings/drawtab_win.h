#pragma once

#include "settings/widgets_win.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zelvo {

class MainWin;

// "抽選設定": the range, the draw method, the stop mode and intervals, the board's rows and
// order, and the music's volume. The range, the order and the volume are live; the apply
// buttons read the others.
class DrawTab : public DesignPage
{
    Q_OBJECT
public:
    explicit DrawTab(MainWin &stage, QWidget *parent = nullptr);

    QLineEdit *cmini = nullptr;
    UpDownArrows *arrowMini = nullptr;
    QLineEdit *cmax = nullptr;
    UpDownArrows *arrowMax = nullptr;
    StoredPopup *chow = nullptr;
    QLabel *nn = nullptr;
    StoredPopup *Noselect = nullptr;
    // kan(1) the spin length, kan(0) the pause between automatic draws.
    std::array<StoredSlider *, 2> kan{};
    StoredPopup *yokolist = nullptr;
    std::array<QRadioButton *, 2> jun{};
    QFrame *Separator1 = nullptr;
    StoredSlider *bgmvol = nullptr;

    // The fill: the range fields from the stage, then showing the range in force.
    void showRange(int mini, int max);
    // The fill: the board order's radio button.
    void showOrder(int order);
    // The range fields show the range in force (when a field is left, and before an apply).
    void showRangeInForce();

private:
    void buildControls();
    void connectHandlers();

    void cmini_TextChanged(const QString &text);
    void cmax_TextChanged(const QString &text);
    void chow_Change(int row);
    void step(QLineEdit *field, const std::optional<QString> &next);

    MainWin &m_stage;
};

} // namespace zelvo
