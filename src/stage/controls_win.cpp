// Menus, the key map and full screen.
#include "app/menubar_win.h"
#include "stage/captions.h"
#include "stage/mainwin.h"

#include <QAction>
#include <QDir>
#include <QUrl>

namespace zelvo {

namespace {

// The menu bar comes back when the pointer is above this line in full screen.
constexpr int kMenuBand = 60;

} // namespace

void MainWin::fullBtn_Action()
{
    setFullScreenFlag(!isFullScreenFlag());
    if (isFullScreenFlag()) {
        fullBtn->setIcon(QIcon(QPixmap::fromImage(pictures.get(QStringLiteral("snfull.gif")))));
        setMenuBarShown(false);
    } else {
        fullBtn->setIcon(QIcon(QPixmap::fromImage(pictures.get(QStringLiteral("sfull.gif")))));
        setMenuBarShown(true);
    }
}

void MainWin::fullsmenu_Action()
{
    setFullScreenFlag(!isFullScreenFlag());
    if (QAction *item = MenuBar1 ? MenuBar1->item(QStringLiteral("fullsmenu")) : nullptr)
        item->setChecked(isFullScreenFlag());
}

void MainWin::fullKey_Action(bool on)
{
    if (on == isFullScreenFlag())
        return;
    fullBtn_Action();
    if (QAction *item = MenuBar1 ? MenuBar1->item(QStringLiteral("fullsmenu")) : nullptr)
        item->setChecked(isFullScreenFlag());
}

void MainWin::keepScreenAwake(bool on)
{
    if (!pf.screenSaver || on == m_screenAwake)
        return;
    m_screenAwake = on;
    if (on)
        pf.screenSaver->inhibit(QStringLiteral("ビンゴ大会を全画面で表示しています"));
    else
        pf.screenSaver->release();
}

void MainWin::MouseMove(int, int y)
{
    if (!isFullScreenFlag())
        return;
    if (!menuBarShown() && y < kMenuBand)
        setMenuBarShown(true);
    if (menuBarShown() && y > kMenuBand)
        setMenuBarShown(false);
}

void MainWin::intmenu_Action()
{
    // A spin, a pause, a roulette or an introduction left running would complete into the fresh
    // game: end them before anything is cleared.
    const bool spinning = Stimer->mode() != TimerMode::Off;
    const bool turning = FindTimer->mode() != TimerMode::Off;
    const bool introducing = introductionOnShow();
    Stimer->setMode(TimerMode::Off);
    autoTimer->setMode(TimerMode::Off);
    SoundStop(0);
    if (turning) {
        FindTimer->setMode(TimerMode::Off);
        SoundStop(2);
        sentakuBtn->setText(caption::kPrizeIdle);
    }
    if (introducing)
        kTime->setMode(TimerMode::Off);
    if (spinning || turning || introducing) {
        // What was cut short leaves nothing half shown: the stage is as between draws, with the
        // last number drawn and its character, or the opening title when none was drawn.
        const bool drawn = !cList.isEmpty();
        kPhoto->clearBackdrop();
        keteibox->hide();
        No->setVisible(drawn);
        Noop->setVisible(!drawn);
        if (drawn) {
            No->setStageText(cList.last().text);
            if (lastCharacter >= 0 && lastCharacter < int(hitbox.size()))
                hitbox[lastCharacter]->show();
        }
        TitleDraw();
        shokaiBtn->setEnabled(true);
        kakuBtn->setEnabled(drawn);
    }

    P.fill(0);
    cList.clear();
    Cls();
    opent->setMode(TimerMode::Multiple);
    startBtn->setText(caption::kFirstPress);
    startBtn->setEnabled(true);
    autoBox->setChecked(false);
    kText->setStageText(QString());
    sentakuBtn->setEnabled(false);
    LoadKeihin();
}

void MainWin::howto_Action()
{
    pf.browser->open(QUrl::fromLocalFile(QDir(pf.helpFolder).absoluteFilePath(QStringLiteral("howto.html"))));
}

void MainWin::howmake_Action()
{
    pf.browser->open(
        QUrl::fromLocalFile(QDir(pf.helpFolder).absoluteFilePath(QStringLiteral("howmake.html"))));
}

void MainWin::howmail_Action()
{
    pf.browser->open(
        QUrl::fromLocalFile(QDir(pf.helpFolder).absoluteFilePath(QStringLiteral("contact.html"))));
}

void MainWin::setBtn_Action()
{
    DefWinShow();
}

bool MainWin::KeyDown(const QString &key)
{
    if (key == QStringLiteral(" ") && sentakuBtn->isEnabled())
        KeihinSelect();
    if (key == QStringLiteral("\r")) {
        // A number drawn over a turning roulette is one nobody asked for. An operator used to
        // stopping with Return stops a manual roulette, as its button does.
        if (FindTimer->mode() == TimerMode::Off)
            StartBtnpush();
        else if (sentakuBtn->isEnabled() && sentakuBtn->text() == caption::kPrizeStop)
            KeihinSelect();
    }
    // Letter keys act in upper case too: Caps Lock on the operator's keyboard must not
    // silently disable them.
    const QString letter = key.size() == 1 && key.at(0).isLetter() ? key.toLower() : key;
    if (letter == QStringLiteral("z"))
        cwright->setVisible(cwright->isHidden());
    MovieKey(letter); // any key: it acts on the five movie keys only
    if (letter == QStringLiteral("s") && mvflag)
        moviePlayer().stop();
    Dispmessage(key);
    return false;
}

} // namespace zelvo
