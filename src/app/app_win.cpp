#include "app/app_win.h"

#include "app/commandline.h"
#include "app/menubar_win.h"
#include "app/opening.h"
#include "stage/mainwin.h"

#include "app/firstrun.h"
#include "platform/fontwarmup.h"
#include "stage/widgets_win.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdio>

namespace zelvo {

namespace {

const QString kAppId = QStringLiteral("io.github.zelvo_bingo.Zelvo");
// A mistyped command line, and a program that could not start (no display, no event folder).
constexpr int kExitCommandLine = 2;
constexpr int kExitNoStart = 1;

void printError(const QString &text)
{
    std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
}

} // namespace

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
    // Read before Qt opens the display: --help and --version work without one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = parseCommandLine(arguments);
    switch (commandLine.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        std::fputs(commandLine.text.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Error:
        printError(commandLine.text);
        return kExitCommandLine;
    case CommandLine::Action::Run:
        break;
    }
    // Qt would abort with a long message of its own.
    if (!hasDisplay(commandLine, QProcessEnvironment::systemEnvironment())) {
        printError(noDisplayMessage());
        return kExitNoStart;
    }

    FontWarmUp fonts;
    // The menu bar belongs to the stage window, which hides and shows it in full screen; a
    // desktop's global menu would take it away. Looking for one also costs a session-bus
    // connection before the first frame.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication application(argc, argv);
    fonts.applicationReady();
    QApplication::setApplicationName(QStringLiteral("Zelvo"));
    QApplication::setApplicationVersion(QStringLiteral(ZELVO_VERSION));
    // Wayland desktops match the window to its launcher entry and icon by this name.
    QGuiApplication::setDesktopFileName(kAppId);

    // The standard dialogs (colours, files, message box buttons) speak Japanese like the rest.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);

    QApplication::setFont(japaneseFirst(QApplication::font()));

    QtDialogs dialogs;
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString shared = sharedDataFolder(programFolder);
    const EventFolderChoice event =
        chooseEventFolder(commandLine.folder, programFolder, inspectProgramFolder(programFolder),
                          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (event.origin == FolderOrigin::UserData) {
        const CopyResult first = prepareUserFolder(event.path, QDir(shared).filePath(QStringLiteral("demo")));
        for (const QString &error : first.errors)
            printError(QStringLiteral("zelvo: %1").arg(error));
        if (!QFileInfo(event.path).isDir()) {
            const QString text = QStringLiteral("イベントフォルダ %1 を作れませんでした。").arg(event.path);
            printError(
                QStringLiteral("zelvo: %1 / the event folder %2 could not be made").arg(text, event.path));
            dialogs.message(nullptr, text);
            return kExitNoStart;
        }
    }
    // Decoded on another thread while the menus and the window are built.
    PictureCache pictures;
    prefetchOpeningPictures(pictures, event.path);

    App app;

    QtTimerSource timers;
    SystemRandom random;
    QtSoundBackend sound;
    QtMovieBackend movies;
    DesktopBrowser browser;
    DBusScreenSaver screenSaver;
    UserPreferences preferences;

    Platform platform{&timers,
                      &random,
                      &sound,
                      &movies,
                      &dialogs,
                      &browser,
                      EventFolder(event.path),
                      QDir(shared).absoluteFilePath(QStringLiteral("help"))};
    platform.screenSaver = &screenSaver;
    platform.preferences = &preferences;
    platform.pictures = &pictures;

    MainWin mainWin(platform, app.takeMenuBar());
    // Looking the icon up in the desktop's theme costs more than the stage's first frame.
    QObject::connect(&mainWin, &MainWin::firstFramePainted, &mainWin,
                     [] { QApplication::setWindowIcon(QIcon::fromTheme(kAppId)); });
    mainWin.show();
    return application.exec();
}

} // namespace zelvo
