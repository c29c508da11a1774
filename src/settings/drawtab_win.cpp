// The draw tab of the settings window.
#include "settings/drawtab_win.h"

#include "settings/limits.h"
#include "stage/mainwin.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace zelvo {

namespace {

StoredSlider *rangeSlider(const settings::SliderRange &range)
{
    auto *s = new StoredSlider;
    s->setRange(range.lo, range.hi);
    s->setValue(range.normal);
    s->setSingleStep(1);
    s->setPageStep(range.page);
    return s;
}

} // namespace

DrawTab::DrawTab(MainWin &stage, QWidget *parent) : DesignPage(parent), m_stage(stage)
{
    // Controls are built before handlers are connected, so the default texts "1" and "75" and the
    // sliders' normal values never reach the stage.
    buildControls();
    connectHandlers();
}

void DrawTab::buildControls()
{
    caption(0, QStringLiteral("抽選範囲："), {27, 47, 70, 22});
    cmini = put(new QLineEdit(QStringLiteral("1")), QStringLiteral("cmini"), {101, 44, 60, 23});
    arrowMini = put(new UpDownArrows, QStringLiteral("arrowMini"), {166, 44, 13, 23});
    caption(18, QStringLiteral("〜"), {188, 49, 15, 22});
    cmax = put(new QLineEdit(QStringLiteral("75")), QStringLiteral("cmax"), {213, 44, 60, 23});
    arrowMax = put(new UpDownArrows, QStringLiteral("arrowMax"), {277, 44, 13, 23});
    for (QLineEdit *field : {cmini, cmax})
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption(2, QStringLiteral("選択可能範囲\n（1〜9999）"), {293, 39, 86, 34});

    caption(1, QStringLiteral("抽選方法："), {27, 84, 70, 22});
    chow = put(new StoredPopup, QStringLiteral("chow"), {101, 80, 189, 19});
    chow->addItems({QStringLiteral("ランダム"), QStringLiteral("外部ファイル「select.csv」読込")});
    // A size smaller: the external file's caption fills the popup's design width.
    QFont small = chow->font();
    small.setPixelSize(11);
    chow->setFont(small);
    nn = put(new QLabel, QStringLiteral("nn"), {301, 83, 70, 20});

    caption(15, QStringLiteral("番号選択："), {27, 126, 70, 20});
    Noselect = put(new StoredPopup, QStringLiteral("Noselect"), {101, 121, 267, 19});
    Noselect->addItems({QStringLiteral("自動ストップ"), QStringLiteral("スタート→ストップ")});

    caption(16, QStringLiteral("間隔"), {101, 160, 85, 20});
    caption(8, QStringLiteral("短"), {211, 158, 16, 21});
    kan[1] = put(rangeSlider(settings::kSpinLength), QStringLiteral("kan1"), {234, 159, 109, 16});
    caption(10, QStringLiteral("長"), {351, 158, 16, 20});
    caption(19, QStringLiteral("連続選択時の間隔"), {101, 189, 110, 20});
    caption(20, QStringLiteral("短"), {211, 188, 16, 21});
    kan[0] = put(rangeSlider(settings::kAutoPause), QStringLiteral("kan0"), {234, 187, 109, 16});
    caption(21, QStringLiteral("長"), {351, 188, 16, 20});

    caption(14, QStringLiteral("結果表示数："), {20, 221, 77, 22});
    yokolist = put(new StoredPopup, QStringLiteral("yokolist"), {102, 217, 59, 19});
    // Rows hold 3 to 10 in order, so row n - 3 stands for n per row, the mapping that perRowRow
    // reverses.
    for (int n = settings::kFewestPerRow; n <= settings::kMostPerRow; ++n)
        yokolist->addItem(QString::number(n));
    caption(12, QStringLiteral("抽選結果表示の１行の数。"), {173, 222, 170, 18});

    caption(34, QStringLiteral("結果表示順："), {20, 256, 77, 22});
    jun[0] = put(new QRadioButton(QStringLiteral("選択順")), QStringLiteral("jun0"), {101, 253, 68, 20});
    jun[1] = put(new QRadioButton(QStringLiteral("選択逆順")), QStringLiteral("jun1"), {173, 253, 75, 20});
    jun[0]->setChecked(true);
    auto *order = new QButtonGroup(this);
    order->addButton(jun[0], 0);
    order->addButton(jun[1], 1);

    Separator1 = put(new QFrame, QStringLiteral("Separator1"), {20, 290, 352, 4});
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);

    caption(30, QStringLiteral("BGM音量："), {20, 307, 77, 22});
    caption(31, QStringLiteral("1"), {102, 307, 27, 21});
    bgmvol = put(rangeSlider(settings::kMusicVolume), QStringLiteral("bgmvol"), {130, 307, 198, 16});
    caption(32, QStringLiteral("100"), {340, 307, 27, 21});
}

void DrawTab::connectHandlers()
{
    connect(cmini, &QLineEdit::textChanged, this, &DrawTab::cmini_TextChanged);
    connect(cmax, &QLineEdit::textChanged, this, &DrawTab::cmax_TextChanged);
    // Leaving a field shows what the stage took from it.
    for (QLineEdit *field : {cmini, cmax})
        connect(field, &QLineEdit::editingFinished, this, &DrawTab::showRangeInForce);
    connect(arrowMax, &UpDownArrows::stepUp, this, [this] {
        // Each arrow first resets the fields to the range in force, so it steps from what the
        // stage holds rather than from half-typed text: with mini 5 and "3" typed in cmax, cmax
        // shows "5" and a step down then stops.
        showRangeInForce();
        step(cmax, settings::arrowMaxUp(cmax->text()));
    });
    connect(arrowMax, &UpDownArrows::stepDown, this, [this] {
        showRangeInForce();
        step(cmax, settings::arrowMaxDown(cmini->text(), cmax->text()));
    });
    connect(arrowMini, &UpDownArrows::stepUp, this, [this] {
        showRangeInForce();
        step(cmini, settings::arrowMiniUp(cmini->text(), cmax->text()));
    });
    connect(arrowMini, &UpDownArrows::stepDown, this, [this] {
        showRangeInForce();
        step(cmini, settings::arrowMiniDown(cmini->text()));
    });
    connect(chow, &QComboBox::currentIndexChanged, this, &DrawTab::chow_Change);
    for (int i = 0; i < int(jun.size()); ++i) {
        // toggled fires for both buttons of a change; only the button turned on writes the order.
        connect(jun[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // The board shows the order at its next redraw.
            if (on)
                m_stage.sousa[23] = i;
        });
    }
    connect(bgmvol, &QSlider::valueChanged, this, [this](int value) {
        m_stage.sousa[20] = value;
        // The volume is always stored, and is passed to the music only when a music sound is
        // loaded.
        if (const std::shared_ptr<Sound> &music = m_stage.msound[kMusic])
            music->setVolume(value);
    });
}

void DrawTab::cmini_TextChanged(const QString &text)
{
    // With no leading number (empty text, "0", letters) the field is reset to "1", and that
    // setText runs this handler again with "1", which then sets the stage.
    if (settings::wholeNumber(text) == 0) {
        cmini->setText(QStringLiteral("1"));
        return;
    }
    // Held at or below the maximum in force: with max 75, typing "80" gives mini 75, while the
    // field keeps "80" until it is left.
    m_stage.mini = settings::lowestInForce(text, m_stage.max);
    m_stage.TextSizeSet();
    m_stage.Disp();
}

void DrawTab::cmax_TextChanged(const QString &text)
{
    // No reset here: empty or zero text is clamped to 1 and then raised to the minimum in force,
    // so with mini 5 typing "3" gives max 5.
    m_stage.max = settings::highestInForce(text, m_stage.mini);
    m_stage.TextSizeSet();
    m_stage.Disp();
}

void DrawTab::step(QLineEdit *field, const std::optional<QString> &next)
{
    if (!next)
        return;
    field->setText(*next);
    // repaint draws the new value at once instead of at the next paint event.
    field->repaint();
}

void DrawTab::showRange(int mini, int max)
{
    // Each setText runs its field's handler, which clamps against the other end as the stage holds
    // it at that moment; the closing call then shows whatever range the stage ended with.
    cmax->setText(QString::number(max));
    cmini->setText(QString::number(mini));
    showRangeInForce();
}

void DrawTab::showRangeInForce()
{
    const QString highest = QString::number(m_stage.max);
    const QString lowest = QString::number(m_stage.mini);
    // A field is written only when its text differs from the end in force.
    if (cmax->text() != highest)
        cmax->setText(highest);
    if (cmini->text() != lowest)
        cmini->setText(lowest);
}

void DrawTab::showOrder(int order)
{
    if (order == 0 || order == 1) {
        jun[order]->setChecked(true);
        return;
    }
    // A hand-edited order: the nearest button, and the stored value stays until one is chosen.
    const QSignalBlocker quiet0(jun[0]);
    const QSignalBlocker quiet1(jun[1]);
    // Signals are blocked so the toggle handler leaves sousa(23) alone: a stored 5 checks jun(1),
    // a stored -2 checks jun(0).
    jun[order < 0 ? 0 : 1]->setChecked(true);
}

void DrawTab::chow_Change(int row)
{
    // Any row other than the external file, including -1, clears the count.
    if (row != 1) {
        nn->clear();
        return;
    }
    // GetClist fills CyusenList from the external file; when it is empty the popup goes back to
    // row 0, which reruns this handler and clears nn.
    m_stage.GetClist();
    if (m_stage.CyusenList.isEmpty()) {
        chow->setCurrentIndex(0);
        return;
    }
    nn->setText(settings::orderCountLabel(m_stage.CyusenList));
}

} // namespace zelvo
