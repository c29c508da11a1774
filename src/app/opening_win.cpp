// The opening sequence of the stage window and the spelled-out title that greets the audience.
#include "app/eventfiles.h"
#include "app/menubar_win.h"
#include "app/opening.h"
#include "platform/files.h"
#include "stage/mainwin.h"

#include <QAction>

namespace zelvo {

void MainWin::Event_Open()
{
    startF = 1;
    readJournal();
    // The character pictures, the sounds and the prize catalogue wait for finishOpening, after
    // the first frame: starting the media framework alone takes longer than drawing the stage.
    LoadDef();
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
    soundBtn->setIcon(QIcon(
        QPixmap::fromImage(pictures.get(sFlag ? QStringLiteral("s_on.gif") : QStringLiteral("s_off.gif")))));
    m_opened = true;
    Event_Resized();
}

void MainWin::finishOpening()
{
    if (!m_opened || m_openingFinished)
        return;
    m_openingFinished = true;
    // A write killed between its temporary and the rename leaves the temporary behind; the
    // hidden leftovers can wait until the stage is on screen.
    removeStaleTemporaries(pf.folder.path());
    removeStaleTemporaries(pf.folder.child(eventfile::kPrizeFolder));
    resumeQuestion();
    // Again for the character pictures; the background and the board come from the cache.
    Drawback();
    if (m_soundsPending) {
        m_soundsPending = false;
        SoundSet();
    }
    // SoundSet has usually started the music: looping it again leaves it running.
    if (sFlag && msound[kMusic] && !msound[kMusic]->isPlaying())
        MusicStart();
    LoadKeihin();
    settleInterrupted();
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

    const OpeningStep step = openingStep(openingTitle.of(terop), count);
    Noop->setStageText(step.shown);
    count = step.next;
}

} // namespace zelvo
