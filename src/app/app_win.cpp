#include "app/app_win.h"

#include "app/commandline.h"
#include "app/menubar_win.h"
#include "stage/mainwin.h"

#include <QApplication>
#include <QDir>

namespace zelvo {

App::App() : MenuBar1(new MenuBar) {}

App::~App()
{
    delete MenuBar1;
}

MenuBar *App::takeMenuBar()
{
    MenuBar *bar = MenuBar1;
    MenuBar1 = nullptr;
    return bar;
}

int runApplication(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvo"));
    QApplication::setApplicationVersion(QStringLiteral(ZELVO_VERSION));

    App app;

    QtTimerSource timers;
    SystemRandom random;
    QtSoundBackend sound;
    QtMovieBackend movies;
    QtDialogs dialogs;
    DesktopBrowser browser;

    const QString exeFolder = QCoreApplication::applicationDirPath();
    const Platform platform{&timers,
                            &random,
                            &sound,
                            &movies,
                            &dialogs,
                            &browser,
                            EventFolder(eventFolderFromArguments(QCoreApplication::arguments(), exeFolder)),
                            QDir(exeFolder).absoluteFilePath(QStringLiteral("help"))};

    MainWin mainWin(platform, app.takeMenuBar());
    mainWin.show();
    return application.exec();
}

} // namespace zelvo
