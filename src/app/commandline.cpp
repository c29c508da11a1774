/*
 * Turns the program's argument list into a CommandLine and decides where the event folder lives.
 * parseCommandLine registers its own help, version and folder options, plus Qt's start-up options
 * hidden from the help so they are not rejected. It then maps parser failures to two-language
 * error text, and help or version to text to print; otherwise it returns the absolute folder and
 * any -platform value. hasDisplay is checked before QApplication exists. inspectProgramFolder
 * gathers facts that chooseEventFolder weighs against the given folder and the user data folder,
 * while sharedDataFolder finds the shipped data the same way.
 */
#include "app/commandline.h"

#include "app/eventfiles.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace zelvo {

namespace {

// Qt reads these itself when the application starts; they must not count as unknown.
const char *const kQtValueOptions[] = {"platform",        "platformpluginpath",
                                       "platformtheme",   "plugin",
                                       "qwindowgeometry", "qwindowicon",
                                       "qwindowtitle",    "session",
                                       "display",         "geometry",
                                       "title",           "name",
                                       "visual",          "style",
                                       "stylesheet",      "qmljsdebugger"};
// These take no value, so registering them without a value name keeps "-reverse" from swallowing
// the argument after it.
const char *const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QString seeHelp()
{
    return QStringLiteral("\nzelvo --help で使い方を表示します。 / Run zelvo --help for the usage.");
}

// runApplication prints this text to stderr and exits with 2; each language gets its own "zelvo: "
// line, then the pointer to --help.
CommandLine failure(const QString &japanese, const QString &english)
{
    CommandLine c;
    c.action = CommandLine::Action::Error;
    c.text = QStringLiteral("zelvo: %1\nzelvo: %2").arg(japanese, english) + seeHelp();
    return c;
}

// An option's name as the user typed it ("--fodler", "-x"), for the error.
QString asTyped(const QStringList &arguments, const QString &name)
{
    // The program's name is skipped. For "--fodler=x" the part before '=' is "--fodler", and with
    // its dashes stripped it matches the parser's unknown name "fodler", so the dashes come back
    // as typed.
    for (const QString &a : arguments.mid(1)) {
        QString bare = a.section(u'=', 0, 0);
        while (bare.startsWith(u'-'))
            bare.remove(0, 1);
        // Requiring a leading dash keeps a plain value that happens to equal the name from
        // matching.
        if (a.startsWith(u'-') && bare == name)
            return a.section(u'=', 0, 0);
    }
    // Not found as typed: one dash for a one-letter name, two for longer ones.
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's own options take one dash ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("ビンゴ大会の番号抽選と景品抽選をプロジェクターに映して進行します。\n"
                       "Runs the number draw and the prize draw of a bingo game on a projector."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("使い方を表示して終了します / Print this help and exit."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QStringLiteral("バージョンを表示して終了します / Print the version and exit."));
    const QCommandLineOption folder(
        QStringLiteral("folder"),
        QStringLiteral("イベントフォルダ（既にあるフォルダ） / The event folder, an existing folder."),
        QStringLiteral("dir"));
    parser.addOptions({help, version, folder});
    for (const char *name : kQtValueOptions) {
        // Giving each option a value name makes the parser take the next argument as its value, so
        // "-platform offscreen" does not leave "offscreen" behind as an extra positional argument.
        QCommandLineOption o(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char *name : kQtFlagOptions) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }

    // Only the first unknown option is reported, even when several were given.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString option = asTyped(arguments, unknown.first());
            return failure(QStringLiteral("%1 というオプションはありません。").arg(option),
                           QStringLiteral("Unknown option %1.").arg(option));
        }
        // The other failure is an option that takes a value given last, without one.
        if (arguments.size() > 1 && arguments.last().startsWith(u'-'))
            return failure(
                QStringLiteral("%1 のあとに値（フォルダなど）がありません。").arg(arguments.last()),
                QStringLiteral("%1 needs a value.").arg(arguments.last()));
        return failure(QStringLiteral("コマンドラインが正しくありません（%1）").arg(parser.errorText()),
                       parser.errorText());
    }

    CommandLine c;
    if (parser.isSet(help)) {
        c.action = CommandLine::Action::Help;
        // Qt's first line names whatever started us (or no one): say "zelvo".
        const QString qtHelp = parser.helpText();
        QString text = QStringLiteral("使い方 / Usage: zelvo [options]") + qtHelp.mid(qtHelp.indexOf(u'\n'));
        text +=
            QStringLiteral("\n--folder が無いときのイベントフォルダ / Without --folder, the event folder is\n"
                           "  持ち運び用のコピーなら、プログラムのあるフォルダ / the program's own for a "
                           "portable copy,\n"
                           "  それ以外は ~/.local/share/Zelvo / else ~/.local/share/Zelvo (zelvo(1)).\n");
        c.text = text;
        return c;
    }
    // Help is checked first, so "-h -v" prints only the help.
    if (parser.isSet(version)) {
        c.action = CommandLine::Action::Version;
        c.text = QStringLiteral("Zelvo " ZELVO_VERSION "\n");
        return c;
    }
    // Any positional argument is an error, even beside a valid --folder.
    const QStringList extra = parser.positionalArguments();
    if (!extra.isEmpty())
        return failure(QStringLiteral("余分な引数 %1 があります。イベントフォルダは --folder で指定します。")
                           .arg(extra.first()),
                       QStringLiteral("Unexpected argument %1; give the event folder with --folder.")
                           .arg(extra.first()));
    if (parser.isSet(folder)) {
        const QString given = parser.value(folder);
        const QFileInfo info(given);
        // An empty value, as in "--folder=", is reported as not found.
        if (given.isEmpty() || !info.exists())
            return failure(QStringLiteral("フォルダ「%1」が見つかりません。").arg(given),
                           QStringLiteral("The folder \"%1\" does not exist.").arg(given));
        if (!info.isDir())
            return failure(QStringLiteral("「%1」はフォルダではありません。").arg(given),
                           QStringLiteral("\"%1\" is not a folder.").arg(given));
        // cleanPath drops "." and ".." parts and any trailing slash, so "ev/../ev2/" run from
        // /home/a becomes /home/a/ev2.
        c.folder = QDir::cleanPath(info.absoluteFilePath());
    }
    // Empty when -platform is absent; hasDisplay reads it.
    c.platform = parser.value(QStringLiteral("platform"));
    return c;
}

bool hasDisplay(const CommandLine &commandLine, const QProcessEnvironment &environment)
{
    // A platform chosen by name, such as offscreen, needs no X11 or Wayland display, so it is left
    // to Qt.
    if (!commandLine.platform.isEmpty() || !environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return true;
    return !environment.value(QStringLiteral("DISPLAY")).isEmpty() ||
           !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

QString noDisplayMessage()
{
    return QStringLiteral("zelvo: ウィンドウを開く画面がありません / no display to open the window on "
                          "(neither DISPLAY nor WAYLAND_DISPLAY is set)");
}

ProgramFolder inspectProgramFolder(const QString &programFolder)
{
    const QDir dir(programFolder);
    ProgramFolder facts;
    // An installation is recognised only by this sibling folder: /usr/bin looks for
    // /usr/share/zelvo.
    facts.installed = QFileInfo(dir.filePath(QStringLiteral("../share/zelvo"))).isDir();
    facts.writable = QFileInfo(programFolder).isWritable();
    // Any one of the settings file, the prize folder or the theme folder is enough.
    facts.holdsEvent = QFileInfo::exists(dir.filePath(eventfile::kSettings)) ||
                       QFileInfo(dir.filePath(eventfile::kPrizeFolder)).isDir() ||
                       QFileInfo(dir.filePath(eventfile::kThemeFolder)).isDir();
    return facts;
}

QString sharedDataFolder(const QString &programFolder)
{
    const QString installed = QDir(programFolder).filePath(QStringLiteral("../share/zelvo"));
    // cleanPath turns "/usr/bin/../share/zelvo" into "/usr/share/zelvo".
    return QDir::cleanPath(QFileInfo(installed).isDir() ? installed : programFolder);
}

EventFolderChoice chooseEventFolder(const QString &givenFolder, const QString &programFolder,
                                    const ProgramFolder &facts, const QString &userDataFolder)
{
    // The given folder is returned unchanged; parseCommandLine has already checked that it exists
    // and made it absolute.
    if (!givenFolder.isEmpty())
        return {givenFolder, FolderOrigin::Given};
    // An installed program's folder is /usr/bin or ~/.local/bin: never an event's.
    if (!facts.installed && (facts.writable || facts.holdsEvent))
        return {programFolder, FolderOrigin::Program};
    // With this origin, runApplication fills the folder from the shipped demo before the stage
    // starts.
    return {userDataFolder, FolderOrigin::UserData};
}

} // namespace zelvo
