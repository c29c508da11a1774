// The prize introduction: prizes shown one after another.
#include "prizes/catalogue.h"
#include "prizes/photos.h"
#include "stage/captions.h"
#include "stage/mainwin.h"

namespace zelvo {

namespace {

constexpr int kFirstStepMs = 100;
constexpr int kStepMs = 1000;

} // namespace

bool MainWin::introductionOnShow() const
{
    return kTime->mode() != TimerMode::Off || kMax != kList.size();
}

void MainWin::shokaiBtn_Action()
{
    // Later presses find the opening timer off already: only the first knows what to restore.
    const bool first = !introductionOnShow();
    kTime->setPeriod(kFirstStepMs);
    if (first)
        OpenTmode = int(opent->mode());
    No->hide();
    Noop->hide();
    for (PictureCanvas *h : hitbox)
        h->hide();
    opent->setMode(TimerMode::Off);
    kPhoto->show();
    TitleDraw();
    autoTimer->setMode(TimerMode::Off);
    autoBox->setChecked(false);
    autoBox->setText(caption::kAutoOff);
    kTime->setMode(sousa[0] == 0 ? TimerMode::Multiple : TimerMode::Single);
}

void MainWin::kTime_Action()
{
    keteibox->hide();
    kTime->setPeriod(kStepMs);
    const int row = int(kList.size()) - kMax;
    if (kMax > 0 && row >= 0) {
        const PrizeRow &prize = kList.at(row);
        // From the folder, not kp: a photo changed since the load shows as it is now.
        kPhoto->setBackdrop(loadPrizePhoto(prizePhotoPath(pf.folder, prize)));
        kText->setStageText(displayName(prize) + cr + prize.countText);
        --kMax;
        kPhoto->repaint();
        return;
    }
    kPhoto->clearBackdrop();
    kText->setStageText(QString());
    kTime->setMode(TimerMode::Off);
    opent->setMode(timerModeFrom(OpenTmode));
    if (opent->mode() == TimerMode::Off)
        No->show();
    else
        Noop->show();
    kMax = int(kList.size());
}

} // namespace zelvo
