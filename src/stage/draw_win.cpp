// The number draw: start press, spin, stop, automatic drawing and the external order.
#include "app/eventfiles.h"
#include "stage/captions.h"
#include "stage/draw.h"
#include "stage/mainwin.h"

#include <limits>

namespace zelvo {

void MainWin::StartBtnpush()
{
    if (No->isHidden()) {
        // Leaving a prize display: the number comes back and the prizes count afresh.
        kPhoto->clearBackdrop();
        kText->setStageText(QString());
        kTime->setMode(TimerMode::Off);
        opent->setMode(timerModeFrom(OpenTmode));
        No->show();
        kMax = int(kList.size());
    }
    const QString state = startBtn->text();
    if (state == caption::kFirstPress) {
        OpenTmode = 0;
        opent->setMode(TimerMode::Off);
        Noop->hide();
        startBtn->setText(caption::kStart);
        if (autoBox->isChecked())
            startBtn->setEnabled(false);
        Fontset();
        TextSizeSet();
        PushSelect();
    } else if (state == caption::kStop) {
        startBtn->setText(caption::kStopping);
        startBtn->setEnabled(false);
        count = kStopTicks;
        Stimer->setPeriod(kSpinSlowMs);
        SoundStop(0);
    } else if (state == caption::kStart) {
        PushSelect();
    }
}

void MainWin::PushSelect()
{
    for (PictureCanvas *h : hitbox)
        h->hide();
    keteibox->hide();
    kakuBtn->setChecked(false);
    kakuBtn->setText(caption::kShowNumberOrder);
    refreshBoard();

    const DrawRange range = drawRange(mini, max);
    // Counting entries is the rule; the undrawn count also covers external numbers and
    // range edits that left every number of the range flagged with fewer entries.
    if (cList.size() < range.size() && undrawnCount(P, range) > 0) {
        startBtn->setEnabled(true);
        startBtn->setText(caption::kStop);
        TextSizeSet();
        count = sousa[2];
        Stimer->setPeriod(kSpinFirstMs);
        Stimer->setMode(TimerMode::Multiple);
        kPhoto->clearBackdrop();
        TitleDraw();
        btnset(false);
        kText->setStageText(QString());
        SoundPlay(0);
    } else {
        pf.dialogs->message(this, QStringLiteral("全ての番号を選択しました！"));
        opent->setMode(TimerMode::Multiple);
    }
}

void MainWin::plot()
{
    const int c = pickUndrawn(P, drawRange(mini, max), *pf.random);
    const int red = pf.random->uniform(0, 16) * 14;
    const int green = pf.random->uniform(0, 16) * 14;
    const int blue = pf.random->uniform(0, 16) * 14;
    back->setFillColor(QColor(std::clamp(red, 0, 224), std::clamp(green, 0, 224), std::clamp(blue, 0, 224)));
    // None left (the range was narrowed during the spin): the last number stays up.
    if (c != 0)
        No->setStageText(QString::number(c));
    if (sousa[1] == 0)
        Stimer->setPeriod(Stimer->period() + kSpinGrowMs);
}

void MainWin::Stimer_Action()
{
    if (sousa[1] != 0 && startBtn->text() == caption::kStop) {
        plot();
        return;
    }
    // A spin length of 0 or less counts down past 0 and waits for the stop press.
    if (count > std::numeric_limits<int>::min())
        --count;
    if (count == 0) {
        completeDraw();
        return;
    }
    if (count == kSlowFromCount)
        Stimer->setPeriod(kSpinSlowMs);
    plot();
}

void MainWin::completeDraw()
{
    Stimer->setMode(TimerMode::Off);
    startBtn->setEnabled(true);
    btnset(true);
    startBtn->setText(caption::kStart);
    SoundStop(0);
    SoundPlay(1);

    if (sousa[21] == 1 && !CyusenList.isEmpty()) {
        const QStringList fields = orderFields(CyusenList);
        // A blank field (a trailing comma) prescribes nothing: the spun number stands.
        if (cList.size() < fields.size() && !isBlankField(fields.at(cList.size()))) {
            const QString &field = fields.at(cList.size());
            // The label keeps the field as it reads; it letters it on one line.
            No->setStageText(field);
        }
    }
    const QString shown = No->stageText();
    // A field that is no number of the flags (0, negative, text, above 10001) is recorded
    // as it reads, but flags nothing.
    const int value = drawnValue(shown);
    if (hasFlag(value))
        P[value - 1] = 1;
    const QColor colour = back->fillColor();
    cList.append(DrawnEntry{shown, colour.red(), colour.green(), colour.blue()});
    Disp();

    if (autoBox->isChecked()) {
        autoTimer->setPeriod(std::clamp(sousa[12], 1, kAutoPauseMaxSteps) * kAutoPauseStepMs);
        autoTimer->setMode(TimerMode::Single);
    }
    const int k = std::clamp(pf.random->uniform(0, 3), 0, 3);
    hitbox[k]->show();
    lastCharacter = k;
}

void MainWin::autoBox_Action()
{
    if (startBtn->text() == caption::kFirstPress)
        return;
    if (autoBox->isChecked()) {
        startBtn->setEnabled(false);
        autoBox->setText(caption::kAutoOn);
        PushSelect();
    } else {
        // The toggle may also flip while a roulette turns or a spin slows to its stop (the
        // settings window and the introduction release it): those keep the start button off.
        if (FindTimer->mode() == TimerMode::Off && startBtn->text() != caption::kStopping)
            startBtn->setEnabled(true);
        autoBox->setText(caption::kAutoOff);
    }
}

void MainWin::autoTimer_Action()
{
    PushSelect();
}

void MainWin::btnset(bool enabled)
{
    sentakuBtn->setEnabled(enabled);
    shokaiBtn->setEnabled(enabled);
    kakuBtn->setEnabled(enabled);
}

void MainWin::GetClist()
{
    TextRead read;
    if (!pf.folder.isFolder(eventfile::kDrawOrder))
        read = readText(pf.folder.child(eventfile::kDrawOrder));
    if (read.status == TextRead::Read) {
        CyusenList = read.text;
        return;
    }
    // Nothing that can be read as text: the draw is random, and the operator hears why.
    CyusenList.clear();
    if (read.status == TextRead::TooLarge)
        pf.dialogs->message(this, QStringLiteral("「select.csv」は大きすぎて読み込めません。"));
    else if (read.status == TextRead::Unreadable)
        pf.dialogs->message(this, QStringLiteral("「select.csv」を読み込めません。"));
    else
        pf.dialogs->message(this, QStringLiteral("「select.csv」がありません。"));
}

} // namespace zelvo
