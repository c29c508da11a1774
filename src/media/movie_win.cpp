// Theme movies on the keys y, u, i, o and p.
#include "media/mediastate.h"
#include "media/themefolder.h"
#include "stage/layout.h"
#include "stage/mainwin.h"

namespace zelvo {

namespace {

bool isMovieKey(const QString &key)
{
    return key.size() == 1 && QStringLiteral("yuiop").contains(key.at(0));
}

} // namespace

MoviePlayer &MainWin::moviePlayer()
{
    if (!mvp) {
        mvp = pf.movies->createPlayer(view);
        mvp->widget()->hide();
        mvp->onStopped = [this] { mvp_Stop(); };
        mvp_Open();
    }
    return *mvp;
}

void MainWin::endMovie()
{
    // Hidden before stopped: the stop handler restarts a visible player.
    mvp->widget()->hide();
    mvflag = false;
    mvp->stop();
    opent->setMode(timerModeFrom(OpenTmode));
    if (sFlag)
        MusicStart();
}

void MainWin::MovieSet(const QString &name)
{
    const ThemeFolder folder = ThemeFolder::find(pf.folder, theme);
    if (folder.state() == ThemeFolder::State::Missing)
        return;
    const QString movie = folder.file(QStringLiteral("movie_") + name.toLower() + QStringLiteral(".mov"));
    MoviePlayer &player = moviePlayer();
    if (movie.isEmpty() || !player.open(pf.folder.child(movie)))
        player.clear();
}

void MainWin::MovieKey(const QString &key)
{
    if (!isMovieKey(key.toLower()))
        return;
    if (mvflag) {
        endMovie();
        return;
    }
    MovieSet(key.toLower());
    if (!mvp->hasMovie())
        return;
    mvp->widget()->raise();
    mvp->widget()->show();
    mvp->play();
    mvflag = true;
    OpenTmode = int(opent->mode());
    opent->setMode(TimerMode::Off);
    if (msound[kMusic])
        msound[kMusic]->stop();
}

void MainWin::mvp_Open()
{
    // At building time the window is not laid out yet: it has its design size.
    const QSize window = view->isVisible() ? view->size() : QSize(kDesignWidth, kDesignHeight);
    mvp->widget()->setGeometry(-1, -1, window.width() + 30, window.height() + 20);
}

void MainWin::mvp_Stop()
{
    if (mvp->widget()->isHidden())
        return;
    if (mvp->hasMovie())
        mvp->play(); // at its end a shown movie starts over
    else if (mvflag)
        endMovie(); // the player gave up on the file: give the stage back
}

} // namespace zelvo
