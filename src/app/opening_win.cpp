// The opening sequence of the stage window and the spelled-out title that greets the audience.
#include "app/menubar_win.h"
#include "app/opening.h"
#include "stage/mainwin.h"

#include <QAction>

namespace zelvo {

void MainWin::Event_Open()
{
    startF = 1;
    LoadDef();
    LoadKeihin();
    LoadMess();
    mvflag = false;
    cr = QString(QChar(13));
    if (MenuBar1) {
        if (QAction *full = MenuBar1->item(QStringLiteral("fullsmenu")))
            full->setChecked(isFullScreenFlag());
    }
    Drawback();
    TitleDraw();
    count = 1;
    fullBtn->setIcon(QIcon(QPixmap::fromImage(
        pictures.get(isFullScreenFlag() ? QStringLiteral("snfull.gif") : QStringLiteral("sfull.gif")))));
    if (sFlag) {
        // The loader has usually started the music: looping it again leaves it running.
        if (msound[4] && !msound[4]->isPlaying())
            MusicStart();
        soundBtn->setIcon(QIcon(QPixmap::fromImage(pictures.get(QStringLiteral("s_on.gif")))));
    } else {
        soundBtn->setIcon(QIcon(QPixmap::fromImage(pictures.get(QStringLiteral("s_off.gif")))));
    }
    m_opened = true;
    Event_Resized();
}

void MainWin::opent_Action()
{
    if (startF == 1) {
        opent->setMode(TimerMode::Multiple);
        startF = 0;
    }
    const int a = pf.random->uniform(0, 16);
    const int b = pf.random->uniform(0, 16);
    const int c = pf.random->uniform(0, 16);
    back->setFillColor(QColor(14 * a, 14 * b, 14 * c));

    const OpeningStep step = openingStep(titleCharacters(terop + QStringLiteral(" ")), count);
    Noop->setStageText(step.shown);
    count = step.next;
}

} // namespace zelvo
