// The prize roulette.
#include "prizes/catalogue.h"
#include "prizes/photos.h"
#include "prizes/roulette.h"
#include "stage/captions.h"
#include "stage/mainwin.h"

namespace zelvo {

namespace {

// Automatic stop: 25 steps, 20 ms apart at first and 8 ms slower each step (2.9 s).
constexpr int kAutoSteps = 25;
constexpr int kAutoFirstMs = 20;
constexpr int kAutoSlowingMs = 8;
// Manual stop: every 100 ms until the second press, 100 s at most.
constexpr int kManualSteps = 1000;
constexpr int kManualMs = 100;

QList<int> countValues(const QList<PrizeRow> &rows)
{
    QList<int> counts;
    counts.reserve(rows.size());
    for (const PrizeRow &row : rows)
        counts.append(countValue(row));
    return counts;
}

} // namespace

void MainWin::KeihinSelect()
{
    for (PictureCanvas *h : hitbox)
        h->hide();
    keteibox->hide();
    if (sentakuBtn->text() == caption::kPrizeStop) {
        cMax = 1;
        return;
    }
    const int red = pf.random->uniform(0, 16);
    const int green = pf.random->uniform(0, 16);
    const int blue = pf.random->uniform(0, 16);
    back->setFillColor(QColor(10 * red, 10 * green, 10 * blue));
    No->hide();
    kText->setStageText(QString());
    TitleDraw();
    // Both would write the photo and the caption: the prize draw takes the stage. The opening
    // timer stays off; the next number press restores it as after any prize display.
    if (introductionOnShow()) {
        kTime->setMode(TimerMode::Off);
        kMax = int(kList.size());
    }
    if (kList.isEmpty()) {
        kText->setStageText(QStringLiteral("景品がありません！"));
        return;
    }
    FindTimer->setMode(TimerMode::Multiple);
    btnset(false);
    startBtn->setEnabled(false);
    if (sousa[22] == 0) {
        cMax = kAutoSteps;
        FindTimer->setPeriod(kAutoFirstMs);
        sentakuBtn->setText(caption::kPrizeSelecting);
    } else {
        cMax = kManualSteps;
        FindTimer->setPeriod(kManualMs);
        sentakuBtn->setEnabled(true);
        sentakuBtn->setText(caption::kPrizeStop);
    }
    autoTimer->setMode(TimerMode::Off);
    tMax = totalCount(kList);
    // An automatic roulette draws all its rows now, in the order its steps use them, so that
    // the loader decodes their photos in that order, its result first. A manual one draws each
    // row at its step, as nobody knows which step will be the last.
    rouletteAhead.clear();
    if (sousa[22] == 0) {
        const QList<int> counts = countValues(kList);
        for (int i = 0; i < cMax; ++i)
            rouletteAhead.push_back(pickPrize(sousa[8], counts, tMax, *pf.random));
    }
    if (photoShelf && !rouletteAhead.empty()) {
        QList<int> wanted{kList.at(rouletteAhead.back()).pictureIndex};
        for (const int row : rouletteAhead)
            wanted.append(kList.at(row).pictureIndex);
        photoShelf->want(wanted);
    }
    kPhoto->show();
    SoundPlay(2);
}

void MainWin::FindTimer_Action()
{
    // A reset that found the folder empty: nothing left to stop on.
    if (kList.isEmpty()) {
        FindTimer->setMode(TimerMode::Off);
        kPhoto->clearBackdrop();
        kText->setStageText(QStringLiteral("景品がありません！"));
        startBtn->setEnabled(true);
        sentakuBtn->setText(caption::kPrizeIdle);
        SoundStop(2);
        return;
    }
    int sel = -1;
    if (!rouletteAhead.empty()) {
        sel = rouletteAhead.front();
        rouletteAhead.pop_front();
    }
    if (sel < 0 || sel >= kList.size()) {
        sel = pickPrize(sousa[8], countValues(kList), tMax, *pf.random);
        if (photoShelf)
            photoShelf->want({kList.at(sel).pictureIndex});
    }
    const PrizeRow &picked = kList.at(sel);
    const QString name = displayName(picked);
    --cMax;
    if (sousa[22] == 0)
        FindTimer->setPeriod(FindTimer->period() + kAutoSlowingMs);
    if (cMax > 0) {
        // The stage never waits for a photo while it turns: one not decoded yet is stood in
        // for by the nearest decoded one in catalogue order.
        kPhoto->setBackdrop(photoShelf ? photoShelf->nearest(picked.pictureIndex) : QImage());
        kPhotoAwaits = -1;
        return;
    }
    // The result shows its own photo, if need be as soon as it arrives.
    showPrizePhoto(picked.pictureIndex);

    QString text;
    const int count = countValue(picked);
    if (count == 1) {
        text = name + cr + QStringLiteral("終了！");
        journalPrize(picked, name, true);
        kList.removeAt(sel);
        --kMax;
    } else {
        kList[sel].countText = QString::number(qint64(count) - 1);
        text = name + cr + QStringLiteral("残り ") + kList.at(sel).countText;
        journalPrize(kList.at(sel), name, false);
    }
    kText->setStageText(text);
    titleboxt[0]->setStageText(name);
    titleboxt[1]->setStageText(name);
    SoundPlay(3);
    keteibox->setBackdrop(pictures.get(QStringLiteral("kete.gif")));
    keteibox->show();
    FindTimer->setMode(TimerMode::Off);
    btnset(true);
    startBtn->setEnabled(true);
    sentakuBtn->setText(caption::kPrizeIdle);
    SoundStop(2);
}

void MainWin::sentakuBtn_Action()
{
    KeihinSelect();
}

} // namespace zelvo
