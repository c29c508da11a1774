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
    // Each step shows its photo as the file is now, read ahead of the step; later steps ask
    // for the next one.
    if (first && kMax > 0 && kMax <= kList.size() && photoShelf)
        photoShelf->refresh({kList.at(kList.size() - kMax).pictureIndex});
}

void MainWin::kTime_Action()
{
    keteibox->hide();
    kTime->setPeriod(kStepMs);
    const int row = int(kList.size()) - kMax;
    if (kMax > 0 && row >= 0) {
        const PrizeRow &prize = kList.at(row);
        // Read from the folder again ahead of this step: a photo changed since the load shows
        // as it is now, once read; until then the one kept from the load.
        showPrizePhoto(prize.pictureIndex);
        kText->setStageText(displayName(prize) + cr + prize.countText);
        --kMax;
        if (kMax > 0 && photoShelf)
            photoShelf->refresh({kList.at(kList.size() - kMax).pictureIndex});
        // The photo on show, when still awaited, before the next one.
        if (kPhotoAwaits >= 0 && photoShelf)
            photoShelf->want({kPhotoAwaits});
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
