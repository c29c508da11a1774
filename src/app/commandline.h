#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace zelvo {

// What the command line asks for.
struct CommandLine
{
    enum class Action
    {
        Run,
        Help,
        Version,
        Error
    };
    Action action = Action::Run;
    // --folder, made absolute; empty when not given.
    QString folder;
    // Qt's -platform, empty when not given.
    QString platform;
    // The help, the version, or the error (Japanese, then English) to print.
    QString text;
};

// Reads the arguments (the program's name first). Qt's own options (-platform, -style ...)
// are accepted and left to Qt. A --folder that is not an existing folder is an error.
CommandLine parseCommandLine(const QStringList &arguments);

// Whether Qt has a screen to open the window on: a display of X11 or Wayland, or a
// platform chosen on the command line or in QT_QPA_PLATFORM.
bool hasDisplay(const CommandLine &commandLine, const QProcessEnvironment &environment);

// The one line printed instead of Qt's abort when there is no display.
QString noDisplayMessage();

// What start-up knows about the folder that holds the program.
struct ProgramFolder
{
    // A share/zelvo folder beside it: the program was installed (/usr/bin, ~/.local/bin).
    bool installed = false;
    bool writable = false;
    // def.txt, item/ or theme/ are already there.
    bool holdsEvent = false;
};

ProgramFolder inspectProgramFolder(const QString &programFolder);

// Where the program's shipped data (help pages, demo) is: the installed share/zelvo, or
// the program's own folder in a build tree.
QString sharedDataFolder(const QString &programFolder);

enum class FolderOrigin
{
    Given,
    Program,
    UserData
};

struct EventFolderChoice
{
    QString path;
    FolderOrigin origin = FolderOrigin::Given;
};

// --folder wins; then the program's folder when it is a portable copy (writable or already
// holding an event) and not an installation; else the user's data folder.
EventFolderChoice chooseEventFolder(const QString &givenFolder, const QString &programFolder,
                                    const ProgramFolder &facts, const QString &userDataFolder);

} // namespace zelvo
