// The settings file, the opening title and start-up (command line, event folder), without the stage.
#include "app/commandline.h"
#include "app/deffile.h"
#include "app/firstrun.h"
#include "app/journal.h"
#include "app/opening.h"
#include "platform/durablelog.h"
#include "platform/files.h"
#include "platform/textcodec.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvo;

namespace {

QStringList lines48()
{
    QStringList l{"1", "90", "年末ビンゴ", "夜空", "Noto Sans CJK JP", QString::fromUtf16(kSameFontAsTitle),
                  "8"};
    for (int n = 0; n < 41; ++n)
        l << QString::number(n + 100);
    return l;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that the slot of the
// same name without the suffix fetches.
class TestApp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsLines_data();
    void readsLines();
    void keepsSecondBlockOfShortFile();
    void writesFortyEightLines();
    void savedLinesReadBackToTheSameState();
    void readsFileOfEarlierLayout();
    void characters_data();
    void characters();
    void steps_data();
    void steps();
    void parsesCommandLine_data();
    void parsesCommandLine();
    void findsDisplay_data();
    void findsDisplay();
    void choosesEventFolder_data();
    void choosesEventFolder();
    void inspectsProgramFolder();
    void firstRunDressesUserFolder();
    void copyKeepsUsersFilesAndLinks();
    void journalRoundTrip();
    void journalCutAnywhereReadsAPrefix();
    void journalDamage_data();
    void journalDamage();
    void drawRecordCsv();
    void drawRecordKeepsFormulasAsText_data();
    void drawRecordKeepsFormulasAsText();
};

void TestApp::readsLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("mini");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("terop");
    QTest::addColumn<int>("yoko");
    QTest::addColumn<int>("spin");   // sousa(2)
    QTest::addColumn<int>("volume"); // sousa(20)
    QTest::addColumn<int>("order");  // sousa(21)

    const QStringList full = lines48();
    QTest::newRow("full file") << full << int(DefExtent::Full) << 1 << 90 << "年末ビンゴ" << 8 << 102 << 120
                               << 121;
    QTest::newRow("lines after 48 ignored") << (full + QStringList{"7", "8", "9"}) << int(DefExtent::Full)
                                            << 1 << 90 << "年末ビンゴ" << 8 << 102 << 120 << 121;
    QTest::newRow("head alone") << full.mid(0, 7) << int(DefExtent::HeadOnly) << 1 << 90 << "年末ビンゴ" << 8
                                << 12 << 0 << 0;
    QTest::newRow("three lines") << full.mid(0, 3) << int(DefExtent::HeadOnly) << 1 << 90 << "年末ビンゴ" << 0
                                 << 12 << 0 << 0;
    QTest::newRow("empty file") << QStringList{} << int(DefExtent::HeadOnly) << 0 << 0 << "" << 0 << 12 << 0
                                << 0;
    QTest::newRow("ends inside first block")
        << full.mid(0, 12) << int(DefExtent::FirstBlock) << 1 << 90 << "年末ビンゴ" << 8 << 102 << 0 << 0;
    // Keeps exactly 28 lines, so the file ends on the volume line; only the bare text "0" there
    // turns into 70.
    QStringList zero = full.mid(0, 28);
    zero[27] = QStringLiteral("0");
    QTest::newRow("line 28 zero reads 70")
        << zero << int(DefExtent::FirstBlock) << 1 << 90 << "年末ビンゴ" << 8 << 102 << 70 << 0;
    // Other spellings of zero, and an empty line, are read as 0 rather than as the old-file
    // default.
    for (const char *v : {"00", " 0", ""}) {
        QStringList other = zero;
        other[27] = QString::fromLatin1(v);
        QTest::newRow(qPrintable(QStringLiteral("line 28 \"%1\" reads 0").arg(QString::fromLatin1(v))))
            << other << int(DefExtent::FirstBlock) << 1 << 90 << "年末ビンゴ" << 8 << 102 << 0 << 0;
    }
}

void TestApp::readsLines()
{
    QFETCH(QStringList, lines);
    StageState s;
    // readDefLines both returns how far the lines reached and fills s with what it read.
    const DefExtent extent = readDefLines(lines, s);
    QTEST(int(extent), "extent");
    QTEST(s.mini, "mini");
    QTEST(s.max, "max");
    QTEST(s.terop, "terop");
    QTEST(s.yoko, "yoko");
    QTEST(s.sousa[2], "spin");
    QTEST(s.sousa[20], "volume");
    QTEST(s.sousa[21], "order");
}

void TestApp::keepsSecondBlockOfShortFile()
{
    StageState s;
    // Preset values in the second block show that a 28-line file leaves entries beyond its end
    // untouched.
    s.sousa[21] = 1;
    s.sousa[40] = 9;
    readDefLines(lines48().mid(0, 28), s);
    QCOMPARE(s.sousa[21], 1);
    QCOMPARE(s.sousa[40], 9);
}

void TestApp::writesFortyEightLines()
{
    StageState s;
    readDefLines(lines48(), s);
    const QStringList out = defLines(s);
    QCOMPARE(out.size(), kDefLineCount);
    QCOMPARE(out, lines48());

    // A line break in a text would shift every later line.
    s.terop = QStringLiteral("一行目\n二行目");
    // The line break becomes a space, so the title still takes exactly one line.
    QCOMPARE(defLines(s).size(), kDefLineCount);
    QCOMPARE(defLines(s).at(2), QStringLiteral("一行目 二行目"));
}

void TestApp::savedLinesReadBackToTheSameState()
{
    // Line 28 read from "00", " 0" or garbage holds volume 0, which a plain "0" would turn into 70.
    for (const QString &volume :
         {QStringLiteral("00"), QStringLiteral(" 0"), QStringLiteral("x"), QStringLiteral("0")}) {
        QStringList lines = lines48();
        lines[27] = volume;
        StageState loaded;
        readDefLines(lines, loaded);
        StageState again;
        // Writing always gives all 48 lines, and reading them back must give the same sousa
        // entries; for "0" that means 70 is written back, not 0.
        QCOMPARE(readDefLines(defLines(loaded), again), DefExtent::Full);
        QCOMPARE(again.sousa, loaded.sousa);
    }
}

void TestApp::readsFileOfEarlierLayout()
{
    // 28 lines as an earlier version wrote them, Shift_JIS with CR LF, saved on Windows.
    const std::optional<QString> content =
        readTextFile(QStringLiteral(ZELVO_TEST_DATA "/def-28-lines-crlf.txt"));
    QVERIFY(content);
    StageState s;
    s.sousa[30] = 5;
    // splitLines must take off the CR of each CR LF, or the numbers on these lines would not read.
    QCOMPARE(int(readDefLines(text::splitLines(*content), s)), int(DefExtent::FirstBlock));
    QCOMPARE(s.terop, QStringLiteral("忘年会ビンゴ大会"));
    QCOMPARE(s.theme, QStringLiteral("パーティー"));
    QCOMPARE(s.fontname[0], QStringLiteral("ＭＳ ゴシック"));
    QCOMPARE(s.fontname[1], QString::fromUtf16(kSameFontAsTitle));
    QCOMPARE(s.yoko, 7);
    QCOMPARE(s.sousa[9], 55);
    QCOMPARE(s.sousa[19], 1);
    // Line 28 "0": the volume of a file from before there was a volume setting.
    QCOMPARE(s.sousa[20], 70);
    // Entries the file does not reach keep what they held.
    QCOMPARE(s.sousa[30], 5);
}

void TestApp::characters_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("count");

    // Each kana, Latin letter and the full-width "！" count once: よ, う, こ, そ, Z, e, l, v, o, へ and
    // ！ make 11.
    QTest::newRow("kana and latin") << QStringLiteral("ようこそZelvoへ！") << 11;
    // The emoji takes two UTF-16 units but must count as one character.
    QTest::newRow("emoji is one") << QStringLiteral("🎉祝") << 2;
    // か followed by the combining voiced mark U+3099 counts as one, plus い, giving 2.
    QTest::newRow("kana with its combining mark is one") << QStringLiteral("か\u3099い") << 2;
    QTest::newRow("empty") << QString() << 0;
}

void TestApp::characters()
{
    QFETCH(QString, title);
    QFETCH(int, count);
    QCOMPARE(titleCharacters(title).size(), count);
}

void TestApp::steps_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("next");

    // "AB " : three ticks, then over again.
    QTest::newRow("first") << 1 << "A" << 2;
    QTest::newRow("last character") << 2 << "B" << 3;
    QTest::newRow("the blank wraps") << 3 << " " << 1;
    // Counts start at 1; a count of 0 or one past the title's length shows the first character
    // again and moves on to 2.
    QTest::newRow("0 after a spin starts over") << 0 << "A" << 2;
    QTest::newRow("beyond a shortened title starts over") << 9 << "A" << 2;
}

void TestApp::steps()
{
    QFETCH(int, count);
    QFETCH(QString, shown);
    QFETCH(int, next);
    const OpeningStep step = openingStep(titleCharacters(QStringLiteral("AB ")), count);
    QCOMPARE(step.shown, shown);
    QCOMPARE(step.next, next);
}

// Arguments may name "@dir" (an existing folder) and "@file" (a file), made in a fresh folder.
void TestApp::parsesCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("folder");   // expected, "@dir" for the folder made
    QTest::addColumn<QString>("platform"); // expected
    QTest::addColumn<QStringList>("says"); // parts of the text printed

    using A = CommandLine::Action;
    const QStringList none;
    // Only Help, Version and Error rows carry printed text; a Run row leaves the folder empty
    // unless --folder named one.
    QTest::newRow("nothing runs") << QStringList{} << int(A::Run) << ""
                                  << "" << none;
    QTest::newRow("-h") << QStringList{"-h"} << int(A::Help) << ""
                        << ""
                        << QStringList{"Usage: zelvo [options]\n", "--folder <dir>", "イベントフォルダ"};
    QTest::newRow("--help") << QStringList{"--help"} << int(A::Help) << ""
                            << "" << QStringList{"--version"};
    // Help wins over a folder that does not exist, even when the folder comes first.
    QTest::newRow("help before a bad folder")
        << QStringList{"--folder", "/nonexistent", "--help"} << int(A::Help) << ""
        << "" << none;
    QTest::newRow("-v") << QStringList{"-v"} << int(A::Version) << ""
                        << "" << QStringList{"Zelvo " ZELVO_VERSION "\n"};
    QTest::newRow("--version") << QStringList{"--version"} << int(A::Version) << ""
                               << "" << none;
    QTest::newRow("--folder DIR") << QStringList{"--folder", "@dir"} << int(A::Run) << "@dir"
                                  << "" << none;
    QTest::newRow("--folder=DIR") << QStringList{"--folder=@dir"} << int(A::Run) << "@dir"
                                  << "" << none;
    // A trailing slash is dropped, so the folder compares equal to the plain path.
    QTest::newRow("--folder DIR/ made plain") << QStringList{"--folder", "@dir/"} << int(A::Run) << "@dir"
                                              << "" << none;
    QTest::newRow("missing folder") << QStringList{"--folder", "/nonexistent"} << int(A::Error) << ""
                                    << ""
                                    << QStringList{"「/nonexistent」が見つかりません",
                                                   "\"/nonexistent\" does not exist", "zelvo --help"};
    QTest::newRow("empty folder name") << QStringList{"--folder="} << int(A::Error) << ""
                                       << "" << QStringList{"does not exist"};
    QTest::newRow("a file, not a folder") << QStringList{"--folder", "@file"} << int(A::Error) << ""
                                          << "" << QStringList{"フォルダではありません", "is not a folder"};
    QTest::newRow("--folder without a folder")
        << QStringList{"--folder"} << int(A::Error) << ""
        << "" << QStringList{"--folder のあとに値", "--folder needs a value."};
    QTest::newRow("unknown long option")
        << QStringList{"--fodler", "@dir"} << int(A::Error) << ""
        << "" << QStringList{"--fodler というオプションはありません", "Unknown option --fodler."};
    QTest::newRow("unknown letter") << QStringList{"-x"} << int(A::Error) << ""
                                    << "" << QStringList{"Unknown option -x."};
    QTest::newRow("a folder without --folder") << QStringList{"@dir"} << int(A::Error) << ""
                                               << "" << QStringList{"--folder", "Unexpected argument"};
    // The -platform value is kept for hasDisplay, while Qt's own options are accepted and do not
    // make the line an error.
    QTest::newRow("Qt's -platform is left to Qt")
        << QStringList{"-platform", "offscreen", "--folder", "@dir"} << int(A::Run) << "@dir"
        << "offscreen" << none;
    QTest::newRow("Qt's -style= and -reverse")
        << QStringList{"-style=fusion", "-reverse"} << int(A::Run) << ""
        << "" << none;
}

void TestApp::parsesCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    QTemporaryDir tmp;
    // A non-ASCII folder name checks that paths pass through unchanged; the empty def.txt beside
    // it serves as "@file".
    const QString dir = tmp.filePath(QStringLiteral("イベント"));
    QVERIFY(QDir().mkpath(dir));
    QFile file(tmp.filePath(QStringLiteral("def.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    for (QString &a : arguments)
        a.replace(QStringLiteral("@dir"), dir).replace(QStringLiteral("@file"), file.fileName());

    // A program path is put first, as in a real argv, so parsing starts with the second entry.
    const CommandLine c = parseCommandLine(QStringList{QStringLiteral("/usr/bin/zelvo")} + arguments);
    QTEST(int(c.action), "action");
    // The expected folder gets the same substitution; rows with an empty folder stay empty.
    QCOMPARE(c.folder, folder.replace(QStringLiteral("@dir"), dir));
    QTEST(c.platform, "platform");
    QFETCH(QStringList, says);
    // Every listed part must appear somewhere in the printed text; on failure the whole text is
    // shown.
    for (const QString &part : says)
        QVERIFY2(c.text.contains(part), qPrintable(c.text));
}

void TestApp::findsDisplay_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<QString>("platform");        // -platform
    QTest::addColumn<bool>("display");

    QTest::newRow("nothing") << QStringList{} << "" << false;
    // A variable that is set but empty counts as no display.
    QTest::newRow("empty DISPLAY") << QStringList{"DISPLAY="} << "" << false;
    QTest::newRow("X11") << QStringList{"DISPLAY=:0"} << "" << true;
    QTest::newRow("Wayland") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << "" << true;
    QTest::newRow("QT_QPA_PLATFORM") << QStringList{"QT_QPA_PLATFORM=offscreen"} << "" << true;
    QTest::newRow("-platform") << QStringList{} << "offscreen" << true;
    QTest::newRow("other variables") << QStringList{"HOME=/root", "XDG_SESSION_TYPE=tty"} << "" << false;
}

void TestApp::findsDisplay()
{
    QFETCH(QStringList, environment);
    // An empty environment is built row by row, so the result does not depend on the machine that
    // runs the test.
    QProcessEnvironment env;
    for (const QString &pair : environment)
        env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    CommandLine c;
    QFETCH(QString, platform);
    c.platform = platform;
    QTEST(hasDisplay(c, env), "display");
}

void TestApp::choosesEventFolder_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("holdsEvent");
    QTest::addColumn<int>("origin");

    // A given folder always wins. Without one, the program folder is chosen only when it is not
    // installed and is either writable or already holds an event; otherwise the user data folder
    // is used.
    const int given = int(FolderOrigin::Given), program = int(FolderOrigin::Program),
              user = int(FolderOrigin::UserData);
    QTest::newRow("--folder over a portable folder") << "/event" << false << true << true << given;
    QTest::newRow("--folder over an installation") << "/event" << true << false << false << given;
    QTest::newRow("writable build or portable folder") << "" << false << true << false << program;
    QTest::newRow("read-only folder holding an event") << "" << false << false << true << program;
    QTest::newRow("read-only empty folder") << "" << false << false << false << user;
    QTest::newRow("/usr/bin") << "" << true << false << false << user;
    QTest::newRow("~/.local/bin, writable") << "" << true << true << false << user;
    QTest::newRow("installed bin holding an event") << "" << true << true << true << user;
}

void TestApp::choosesEventFolder()
{
    QFETCH(QString, given);
    QFETCH(int, origin);
    ProgramFolder facts;
    QFETCH(bool, installed);
    QFETCH(bool, writable);
    QFETCH(bool, holdsEvent);
    facts.installed = installed;
    facts.writable = writable;
    facts.holdsEvent = holdsEvent;
    const EventFolderChoice c =
        chooseEventFolder(given, QStringLiteral("/opt/zelvo/bin"), facts, QStringLiteral("/home/u/Zelvo"));
    QCOMPARE(int(c.origin), origin);
    // Each origin maps to exactly one of the three paths passed to chooseEventFolder.
    const QString expected = origin == int(FolderOrigin::Given)     ? given
                             : origin == int(FolderOrigin::Program) ? QStringLiteral("/opt/zelvo/bin")
                                                                    : QStringLiteral("/home/u/Zelvo");
    QCOMPARE(c.path, expected);
}

void TestApp::inspectsProgramFolder()
{
    QTemporaryDir tmp;
    const QString bin = tmp.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));

    // A bare bin folder with no sibling share folder is neither installed nor an event, and it
    // serves as its own shared data folder.
    ProgramFolder f = inspectProgramFolder(bin);
    QVERIFY(!f.installed);
    QVERIFY(!f.holdsEvent);
    QCOMPARE(sharedDataFolder(bin), bin); // a build tree keeps its pages beside the program

    // An item or a theme subfolder is enough to count as an event; each one is removed again so
    // that the next check starts from a bare folder.
    for (const QString &held : {QStringLiteral("item"), QStringLiteral("theme")}) {
        QVERIFY(QDir(bin).mkdir(held));
        QVERIFY2(inspectProgramFolder(bin).holdsEvent, qPrintable(held));
        QVERIFY(QDir(bin).rmdir(held));
    }
    // A def.txt alone also marks the folder as holding an event.
    QVERIFY(writeFileAtomically(QDir(bin).filePath(QStringLiteral("def.txt")), "1\n").ok);
    QVERIFY(inspectProgramFolder(bin).holdsEvent);

    // A share/zelvo folder beside bin turns the program folder into an installed one and becomes
    // the shared data folder.
    QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("share/zelvo"))));
    f = inspectProgramFolder(bin);
    QVERIFY(f.installed);
    QCOMPARE(sharedDataFolder(bin), tmp.filePath(QStringLiteral("share/zelvo")));
}

namespace {

// Relative path -> bytes of every file under a folder.
QMap<QString, QByteArray> filesUnder(const QString &root)
{
    QMap<QString, QByteArray> files;
    // Hidden files are included and subfolders are walked; files that cannot be opened are left
    // out of the map.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            files.insert(QDir(root).relativeFilePath(f.fileName()), f.readAll());
    }
    return files;
}

} // namespace

void TestApp::firstRunDressesUserFolder()
{
    QTemporaryDir home;
    const QString user = home.filePath(QStringLiteral(".local/share/Zelvo"));
    const QMap<QString, QByteArray> demo = filesUnder(QStringLiteral(ZELVO_DEMO_FOLDER));
    QVERIFY(demo.contains(QStringLiteral("def.txt")));
    QVERIFY(demo.contains(QStringLiteral("message.txt")));

    // The first run copies every demo file, and the count returned equals the number of files
    // found under the demo folder.
    CopyResult r = prepareUserFolder(user, QStringLiteral(ZELVO_DEMO_FOLDER));
    QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors.join(u'\n')));
    QCOMPARE(r.copied, demo.size());
    QCOMPARE(filesUnder(user), demo);
    // Nothing of the staging folder is left beside it.
    QCOMPARE(QDir(home.filePath(QStringLiteral(".local/share")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Zelvo")});

    // Later starts leave the folder as the user made it, even with the demo taken out.
    QVERIFY(QDir(user + QStringLiteral("/theme")).removeRecursively());
    // Once the user folder exists, nothing is copied, and the removed theme folder is not
    // restored.
    r = prepareUserFolder(user, QStringLiteral(ZELVO_DEMO_FOLDER));
    QCOMPARE(r.copied, 0);
    QVERIFY(!QFileInfo::exists(user + QStringLiteral("/theme")));
}

void TestApp::copyKeepsUsersFilesAndLinks()
{
    QTemporaryDir tmp;
    const QString from = tmp.filePath(QStringLiteral("from"));
    const QString to = tmp.filePath(QStringLiteral("to"));
    const QString outside = tmp.filePath(QStringLiteral("outside.txt"));
    QVERIFY(QDir().mkpath(from + QStringLiteral("/theme/夜空")));
    QVERIFY(QDir().mkpath(from + QStringLiteral("/sound")));
    QVERIFY(QDir().mkpath(to + QStringLiteral("/theme")));
    QVERIFY(writeFileAtomically(from + QStringLiteral("/def.txt"), "demo").ok);
    QVERIFY(writeFileAtomically(from + QStringLiteral("/message.txt"), "demo").ok);
    QVERIFY(writeFileAtomically(from + QStringLiteral("/theme/夜空/back.jpg"), "jpeg").ok);
    QVERIFY(writeFileAtomically(from + QStringLiteral("/sound/sound_s1.wav"), "wave").ok);
    QVERIFY(writeFileAtomically(outside, "not ours").ok);
    // A symlink in the source that points outside it must not be copied.
    QVERIFY(QFile::link(outside, from + QStringLiteral("/linked.txt")));
    QVERIFY(writeFileAtomically(to + QStringLiteral("/def.txt"), "mine").ok);
    // The destination's own file and its symlink to the outside file must be left as they are.
    QVERIFY(QFile::link(outside, to + QStringLiteral("/message.txt")));
    // A dangling link in the destination stands where theme/夜空 would go; the copy must not write
    // through it and create the missing target.
    QVERIFY(QFile::link(tmp.filePath(QStringLiteral("gone")), to + QStringLiteral("/theme/夜空")));

    // Only sound/sound_s1.wav is new and safe to place, so exactly one file is copied: def.txt and
    // message.txt exist already, theme/夜空 is a link and linked.txt points outside.
    const CopyResult r = copyMissing(from, to);
    QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors.join(u'\n')));
    QCOMPARE(r.copied, 1);
    QCOMPARE(filesUnder(to).value(QStringLiteral("sound/sound_s1.wav")), QByteArray("wave"));
    QCOMPARE(filesUnder(to).value(QStringLiteral("def.txt")), QByteArray("mine"));
    // The file behind both links still holds its original bytes.
    QCOMPARE(filesUnder(tmp.path()).value(QStringLiteral("outside.txt")), QByteArray("not ours"));
    QVERIFY(QFileInfo(to + QStringLiteral("/message.txt")).isSymLink());
    QVERIFY(!QFileInfo(tmp.filePath(QStringLiteral("gone"))).exists());
    QVERIFY(!QFileInfo(to + QStringLiteral("/linked.txt")).exists());
}

namespace {

// Five draws (texts as an external order may give them) and two prizes, in the order played.
journal::Game sampleGame()
{
    const QDateTime t0(QDate(2026, 12, 13), QTime(18, 0, 0));
    journal::Game g;
    g.valid = true;
    g.started = t0;
    // The texts cover a comma, a CR LF, a percent sign with non-ASCII letters, and an empty text,
    // all of which the journal and the CSV must carry unchanged.
    const QStringList texts{"15", "7,8", "1\r\n2", "テレビ 100%", ""};
    for (int i = 0; i < texts.size(); ++i)
        g.draws.append({t0.addSecs(10 * i), {texts.at(i), 14 * i, 224 - 14 * i, 28}});
    // The prize fields are time, file name, name, the count left and whether the prize was
    // removed; prize 0 at 25 s falls between draws 2 and 3.
    g.prizes.append({t0.addSecs(25), "1-テレビ_2.jpg", "テレビ", "1", false});
    g.prizes.append({t0.addSecs(45), "2-ペン_1.jpg", "ペン", "0", true});
    return g;
}

// The lines in the order they were played: header, draws 0-2, prize 0, draws 3-4, prize 1.
QList<QByteArray> sampleLines(const journal::Game &g)
{
    return {journal::headerLine(g.started), journal::drawLine(g.draws[0]),   journal::drawLine(g.draws[1]),
            journal::drawLine(g.draws[2]),  journal::prizeLine(g.prizes[0]), journal::drawLine(g.draws[3]),
            journal::drawLine(g.draws[4]),  journal::prizeLine(g.prizes[1])};
}

QStringList drawTexts(const journal::Game &g)
{
    QStringList out;
    // Each draw becomes one string of ISO time, text and colour, so whole lists compare in one
    // QCOMPARE.
    for (const journal::Draw &d : g.draws)
        out << QStringLiteral("%1 %2 %3,%4,%5")
                   .arg(d.time.toString(Qt::ISODate), d.entry.text)
                   .arg(d.entry.red)
                   .arg(d.entry.green)
                   .arg(d.entry.blue);
    return out;
}

QStringList prizeTexts(const journal::Game &g)
{
    QStringList out;
    for (const journal::Prize &p : g.prizes)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(p.time.toString(Qt::ISODate), p.fileName, p.name, p.left)
                   .arg(p.removed);
    return out;
}

} // namespace

void TestApp::journalRoundTrip()
{
    const journal::Game g = sampleGame();
    QTemporaryDir tmp;
    const QString path = tmp.filePath(journal::kFileName);
    {
        DurableLog log(path);
        QList<QByteArray> lines = sampleLines(g);
        // restart starts the file with the header, and takeFirst removes it, so the loop appends
        // the remaining seven lines.
        log.restart(lines.takeFirst());
        for (const QByteArray &line : lines)
            log.append(line);
        log.waitDurable();
        // finished counts the lines written: the header plus seven.
        QCOMPARE(log.finished(), quint64(8));
        // The journal is plain ASCII, whatever the texts hold.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Every byte must lie between 1 and 126, so NUL, DEL and any byte of a non-ASCII text are
        // absent from the file.
        QVERIFY(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0 && c < 127; }));
        const journal::Game back = journal::parse(bytes);
        // A game that was started but has no end line reads as interrupted.
        QVERIFY(back.valid && !back.ended && journal::interrupted(back));
        QCOMPARE(back.started, g.started);
        QCOMPARE(drawTexts(back), drawTexts(g));
        QCOMPARE(prizeTexts(back), prizeTexts(g));
        QCOMPARE(back.ignoredLines, 0);
        // With nothing ahead of it, a line is in the file when append returns: a killed
        // process loses nothing it has shown.
        log.append(journal::endLine(g.started.addSecs(60)));
        QFile now(path);
        QVERIFY(now.open(QIODevice::ReadOnly));
        QVERIFY(journal::parse(now.readAll()).ended);
    }
    // The writer stopped only once the end was written.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const journal::Game ended = journal::parse(f.readAll());
    QVERIFY(ended.ended && !journal::interrupted(ended));

    // A restart replaces the old game.
    DurableLog log(path);
    // After a restart, the earlier game's lines are gone, and only the new draw is read.
    log.restart(journal::headerLine(g.started));
    log.append(journal::drawLine(g.draws[0]));
    log.waitDurable();
    QFile again(path);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(journal::parse(again.readAll()).draws.size(), 1);
}

void TestApp::journalCutAnywhereReadsAPrefix()
{
    // The process may die at any byte: what is read is always the whole lines before it.
    const journal::Game g = sampleGame();
    const QList<QByteArray> lines = sampleLines(g);
    const QByteArray all = lines.join();
    // The number of draws and prizes read after the first k+1 whole lines; for example, after five
    // lines (header, three draws, one prize) that is 3 and 1.
    const QList<int> drawsAfter{0, 1, 2, 3, 3, 4, 5, 5};
    const QList<int> prizesAfter{0, 0, 0, 0, 1, 1, 1, 2};
    // Every cut from zero bytes to the whole file is tried, including both ends.
    for (qsizetype cut = 0; cut <= all.size(); ++cut) {
        int whole = 0;
        qsizetype end = 0;
        // whole counts the complete lines that fit in the cut, and end is their total length in
        // bytes.
        while (whole < lines.size() && end + lines.at(whole).size() <= cut)
            end += lines.at(whole++).size();
        const journal::Game back = journal::parse(all.left(cut));
        // The game is valid only once the whole header line is present.
        QCOMPARE(back.valid, whole > 0);
        QCOMPARE(back.draws.size(), whole > 0 ? drawsAfter.at(whole - 1) : 0);
        QCOMPARE(back.prizes.size(), whole > 0 ? prizesAfter.at(whole - 1) : 0);
        // A partly written last line counts as one ignored line; for example, a cut three bytes
        // into the first draw gives whole 1 and end equal to the header's length, so one line is
        // ignored.
        QCOMPARE(back.ignoredLines, cut > end ? 1 : 0);
        QCOMPARE(drawTexts(back), drawTexts(g).mid(0, back.draws.size()));
    }
}

void TestApp::journalDamage_data()
{
    const journal::Game g = sampleGame();
    const QList<QByteArray> lines = sampleLines(g);
    QByteArray flipped = lines.join();
    // Flips the lowest bit of the sixth byte of the fourth line, which is the line of draw 2.
    flipped[lines[0].size() + lines[1].size() + lines[2].size() + 5] ^= 0x01;

    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("draws");
    QTest::addColumn<bool>("offered");
    // Trailing NUL bytes are not a line; all five draws are kept, and the game is still offered as
    // interrupted.
    QTest::newRow("zeros after a power cut") << lines.join() + QByteArray(300, '\0') << 5 << true;
    QTest::newRow("zeros ending in a line end") << lines.join() + QByteArray(40, '\0') + '\n' << 5 << true;
    // Reading keeps only the two draws before the damaged line; draws 3 and 4 after it are not
    // counted.
    QTest::newRow("a flipped byte in the fourth line") << flipped << 2 << true;
    // A foreign line that looks like a draw also ends reading, so the draw line after it is not
    // counted.
    QTest::newRow("a line of another program")
        << lines.mid(0, 3).join() + "D 1 2 3 4\n" + lines[3] << 2 << true;
    // Once the end line is read, later lines add nothing, and an ended game is not offered.
    QTest::newRow("nothing after the end")
        << lines.join() + journal::endLine(g.started) + lines[1] << 5 << false;
    QTest::newRow("not a journal") << QByteArray("1\n75\nT\n") << 0 << false;
    // A header with no draws is valid but not offered.
    QTest::newRow("a header alone") << lines[0] << 0 << false;
    QTest::newRow("empty") << QByteArray() << 0 << false;
}

void TestApp::journalDamage()
{
    QFETCH(QByteArray, bytes);
    const journal::Game back = journal::parse(bytes);
    QTEST(int(back.draws.size()), "draws");
    QTEST(journal::interrupted(back), "offered");
}

void TestApp::drawRecordCsv()
{
    const QString csv = journal::recordCsv(sampleGame());
    // Rows end in CR LF; a text with a comma or a line break is quoted; a blank row separates the
    // draw table from the prize table; the prize table leaves out the file name and the removed
    // flag.
    QCOMPARE(csv, QStringLiteral("抽選順,番号,時刻,赤,緑,青\r\n"
                                 "1,15,2026/12/13 18:00:00,0,224,28\r\n"
                                 "2,\"7,8\",2026/12/13 18:00:10,14,210,28\r\n"
                                 "3,\"1\r\n2\",2026/12/13 18:00:20,28,196,28\r\n"
                                 "4,テレビ 100%,2026/12/13 18:00:30,42,182,28\r\n"
                                 "5,,2026/12/13 18:00:40,56,168,28\r\n"
                                 "\r\n"
                                 "景品順,時刻,景品名,残り\r\n"
                                 "1,2026/12/13 18:00:25,テレビ,1\r\n"
                                 "2,2026/12/13 18:00:45,ペン,0\r\n"));
    // The file name keeps the date and the hours and minutes and drops the seconds: 03:04:05 gives
    // 0304.
    QCOMPARE(journal::recordFileName(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
             QStringLiteral("抽選記録-20260102-0304.csv"));
}

void TestApp::drawRecordKeepsFormulasAsText_data()
{
    // A prize name comes from a file name anyone could have made; a spreadsheet must show it,
    // never run it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cell");
    // A leading apostrophe keeps the cell as text; because this name contains quotes, the cell is
    // also quoted and its quotes are doubled.
    QTest::newRow("a formula") << QStringLiteral("=HYPERLINK(\"x\")")
                               << QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"");
    QTest::newRow("plus") << QStringLiteral("+1") << QStringLiteral("'+1");
    QTest::newRow("minus") << QStringLiteral("-1+2") << QStringLiteral("'-1+2");
    QTest::newRow("at") << QStringLiteral("@SUM(A1)") << QStringLiteral("'@SUM(A1)");
    QTest::newRow("a plain name") << QStringLiteral("テレビ") << QStringLiteral("テレビ");
}

void TestApp::drawRecordKeepsFormulasAsText()
{
    QFETCH(QString, name);
    QFETCH(QString, cell);
    journal::Game g = sampleGame();
    g.prizes[0].name = name;
    const QString csv = journal::recordCsv(g);
    // Prize 0 has 1 left, so its cell is the one followed by ",1" and CR LF.
    QVERIFY2(csv.contains(QStringLiteral(",%1,1\r\n").arg(cell)), qPrintable(csv));
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestApp)
#include "tst_app.moc"
