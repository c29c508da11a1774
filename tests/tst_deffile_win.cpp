#include "app/deffile.h"
#include "platform/files.h"
#include "platform/textcodec.h"
#include "support/teststage.h"

#include <QAction>
#include <QFile>
#include <QTest>

#include "support/filesizelimit.h"
#include "support/plantedfile.h"

using namespace zelvo;
using namespace zelvo::test;

class TestSettingsFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void missingFileGivesDefaultsAndWritesNothing();
    void appliesWindowSettings();
    void headOnlyFileGivesWhiteWindow();
    void saveThenLoadRestoresEveryField();
    void junkFileLoadsSafely_data();
    void junkFileLoadsSafely();
    void failedSaveKeepsOldFile();
    void settingsFileThatIsNoFile_data();
    void settingsFileThatIsNoFile();
    void staleTemporariesGoAtStart();
};

void TestSettingsFile::missingFileGivesDefaultsAndWritesNothing()
{
    TestStage t;
    MainWin &w = t.open();
    QCOMPARE(w.mini, 0);
    QCOMPARE(w.max, 75);
    QCOMPARE(w.yoko, 6);
    QCOMPARE(w.terop, QStringLiteral("ようこそZelvoへ！"));
    // The values the settings window lays out: spin 10, pause 1, size 50, position 100, volume 50.
    std::array<int, 41> sousa{};
    sousa[2] = 10;
    sousa[9] = 50;
    sousa[10] = 100;
    sousa[12] = 1;
    sousa[20] = 50;
    QCOMPARE(w.sousa, sousa);
    QVERIFY(!QFile::exists(t.path(QStringLiteral("def.txt"))));
    QVERIFY(t.sound.opened.isEmpty());

    // The first draw in automatic stop ends by itself, after the ten ticks of its spin.
    w.startBtn->click();
    // The cap of 100 ticks keeps a spin that never ends from hanging the test. Exactly ten ticks
    // shows that the spin length came from the default sousa[2] of 10.
    int ticks = 0;
    while (w.Stimer->mode() != TimerMode::Off && ticks < 100) {
        t.clock.fireNext();
        ++ticks;
    }
    QCOMPARE(ticks, 10);
    QCOMPARE(w.cList.size(), 1);
    QCOMPARE(w.startBtn->text(), QStringLiteral("スタート"));
    // Finishing a whole draw still leaves no def.txt behind, so nothing is written without an
    // explicit save.
    QVERIFY(!QFile::exists(t.path(QStringLiteral("def.txt"))));
}

void TestSettingsFile::appliesWindowSettings()
{
    TestStage t;
    // Each pair is {sousa index, value}: 3 the sFlag switch, 4–6 background, 7 own number font, 11
    // full screen, 13–15 title colour, 16–18 board colour and 19 the board background tick.
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), QString(), 6,
                                                   {{3, 1},
                                                    {4, 10},
                                                    {5, 20},
                                                    {6, 30},
                                                    {7, 1},
                                                    {11, 1},
                                                    {13, 1},
                                                    {14, 2},
                                                    {15, 3},
                                                    {16, 4},
                                                    {17, 5},
                                                    {18, 6},
                                                    {19, 1}}));
    MainWin &w = t.open();
    QVERIFY(w.sFlag);
    QVERIFY(w.fontflag);
    QVERIFY(w.kbackflag);
    QCOMPARE(w.backgroundColor(), QColor(10, 20, 30));
    QCOMPARE(w.color_t, QColor(1, 2, 3));
    QCOMPARE(w.color_r, QColor(4, 5, 6));
    QVERIFY(w.isFullScreenFlag());
    QVERIFY(!w.menuBarShown());
    // Full screen also ticks the fullsmenu item, so the menu and the window agree.
    QVERIFY(w.MenuBar1->item(QStringLiteral("fullsmenu"))->isChecked());

    // Neither 0 nor 1: windowed, and the menu bar hidden all the same.
    TestStage odd;
    odd.writeText(QStringLiteral("def.txt"),
                  defText(1, 75, QStringLiteral("T"), QString(), 6, {{11, 2}, {3, 7}}));
    MainWin &o = odd.open();
    QVERIFY(!o.isFullScreenFlag());
    QVERIFY(!o.menuBarShown());
    // A value of 7 at index 3 leaves sFlag off, so a non-zero value alone does not turn it on.
    QVERIFY(!o.sFlag);
}

void TestSettingsFile::headOnlyFileGivesWhiteWindow()
{
    TestStage t;
    // Seven head lines and no sousa lines: mini 5, max 50, a title, an empty theme and fonts, and
    // 4 per row.
    t.writeText(QStringLiteral("def.txt"), QStringLiteral("5\n50\nタイトル\n\n\n\n4\n"));
    MainWin &w = t.open();
    QCOMPARE(w.mini, 5);
    QCOMPARE(w.max, 50);
    QCOMPARE(w.yoko, 4);
    // A file cut short after the head gives a spin length of 12, not the 10 of the missing-file
    // case, and a white background although no colour lines were read.
    QCOMPARE(w.sousa[2], 12);
    QCOMPARE(w.backgroundColor(), QColor(255, 255, 255));
    QVERIFY(!w.isFullScreenFlag());
    QVERIFY(w.menuBarShown());
}

void TestSettingsFile::saveThenLoadRestoresEveryField()
{
    TestStage t;
    MainWin &w = t.open();
    w.mini = 3;
    w.max = 1234;
    w.terop = QStringLiteral("〜新年会〜 ①");
    w.theme = QStringLiteral("夜空");
    w.fontname = {QStringLiteral("Noto Serif CJK JP"), QString::fromUtf16(kSameFontAsTitle)};
    w.yoko = 9;
    // n * 3 - 7 gives each index its own value, negative for n from 0 to 2 (-7, -4, -1), so a
    // shifted or swapped line would fail the comparison below.
    for (int n = 0; n < 41; ++n)
        w.sousa[n] = n * 3 - 7;
    w.sousa[20] = 0; // silent music: a line "0" would read back as 70
    w.sousa[7] = 1;
    w.sFlag = true;
    w.kbackflag = true;
    w.fontflag = true;
    w.color_t = QColor(250, 1, 2);
    w.color_r = QColor(3, 200, 4);
    w.setBackgroundColor(QColor(7, 8, 9));
    w.setFullScreenFlag(true);
    const WriteResult saved = w.SaveDef();
    QVERIFY2(saved.ok, qPrintable(saved.error));

    const std::optional<QString> file = readTextFile(t.path(QStringLiteral("def.txt")));
    QVERIFY(file);
    // Seven head lines plus 41 sousa lines make 48, and index 18 is 7 + 11.
    QCOMPARE(text::splitLines(*file).size(), 48);
    QCOMPARE(text::splitLines(*file).at(18), QStringLiteral("1")); // full screen, line 19

    TestStage again;
    // A second stage loads only the saved file, so nothing carries over from w in memory.
    again.copyIn(t.path(QStringLiteral("def.txt")), QStringLiteral("def.txt"));
    MainWin &r = again.open();
    QCOMPARE(r.mini, 3);
    QCOMPARE(r.max, 1234);
    // The wave dash 〜 that was written is expected back as the fullwidth tilde ～ after the
    // Shift_JIS round trip, while ① comes back unchanged.
    QCOMPARE(r.terop, QStringLiteral("～新年会～ ①"));
    QCOMPARE(r.theme, QStringLiteral("夜空"));
    QCOMPARE(r.fontname[1], QString::fromUtf16(kSameFontAsTitle));
    QCOMPARE(r.fontname[0], QStringLiteral("Noto Serif CJK JP"));
    QCOMPARE(r.yoko, 9);
    for (int n = 0; n < 41; ++n)
        QCOMPARE(r.sousa[n], w.sousa[n]);
    QVERIFY(r.sFlag);
    QVERIFY(r.kbackflag);
    QVERIFY(r.fontflag);
    QCOMPARE(r.color_t, QColor(250, 1, 2));
    QCOMPARE(r.color_r, QColor(3, 200, 4));
    QCOMPARE(r.backgroundColor(), QColor(7, 8, 9));
    QVERIFY(r.isFullScreenFlag());
    // Full screen read from the file hides the menu bar, just as it does at load.
    QVERIFY(!r.menuBarShown());
}

void TestSettingsFile::junkFileLoadsSafely_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray letters;
    for (int i = 0; i < 48; ++i)
        letters += "abc" + QByteArray::number(i) + ".5e9\n";
    QTest::newRow("letters and fractions") << letters;
    // Mini and max lie beyond the int range, the title is 100000 characters and yoko is 0. It ends
    // with 41 values of -2147483649, one below the smallest 32-bit int.
    QByteArray huge = "-99999999999\n99999999999\n" + QByteArray(100000, 'X') + "\n\n\n\n0\n";
    for (int i = 0; i < 41; ++i)
        huge += "-2147483649\n";
    QTest::newRow("huge, negative and overlong") << huge;
    // Byte pairs that are not valid Shift_JIS, split over three lines.
    QTest::newRow("invalid shift_jis") << QByteArray("\x81\x7f\xff\xfe\n\x80\xa0\n\xfc\xfc\n");
    QByteArray binary;
    // 97 is odd, so (i * 97) & 0xff visits every byte value once in each 256 steps, and the 4096
    // bytes cover each value 16 times.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 97) & 0xff);
    QTest::newRow("binary") << binary;
    // Mini 90 lies above max 10, with yoko 0.
    QTest::newRow("mini above max") << QByteArray("90\n10\n\n\n\n\n0\n");
}

void TestSettingsFile::junkFileLoadsSafely()
{
    QFETCH(QByteArray, bytes);
    TestStage t;
    t.writeBytes(QStringLiteral("def.txt"), bytes);
    MainWin &w = t.open();
    // Only survival is checked here, not the loaded values: the window opens, takes a resize and
    // three seconds of ticks, and shows at most one message box.
    QVERIFY(w.opened());
    // The stage runs on: resize, a few opening ticks.
    w.resize(1024, 768);
    t.advance(3000);
    QVERIFY(t.dialogs.messages.size() <= 1);
}

void TestSettingsFile::failedSaveKeepsOldFile()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("前の設定"), QString(), 6));
    // The exact bytes before opening, to compare with after the failed save.
    const QByteArray before = [&] {
        QFile f(t.path(QStringLiteral("def.txt")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    MainWin &w = t.open();
    w.terop = QStringLiteral("新しい設定");

    const WriteResult r = [&] {
        // While full is alive, writes are held to the limit of 16. If the limit cannot be set, the
        // lambda returns a successful result, so the checks below fail instead of skipping.
        FileSizeLimit full(16);
        return full.ok() ? w.SaveDef() : WriteResult{true, {}, 0};
    }();

    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QFile f(t.path(QStringLiteral("def.txt")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // After the failure, def.txt keeps its earlier bytes exactly.
    QCOMPARE(f.readAll(), before);
}

// QTEST_MAIN needs only the class declaration, so the slots defined below still run, in the order
// they are declared.
QTEST_MAIN(TestSettingsFile)
#include "tst_deffile_win.moc"

void TestSettingsFile::settingsFileThatIsNoFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("link to a file outside") << int(PlantedFile::LinkToFile);
    QTest::newRow("dangling link") << int(PlantedFile::DanglingLink);
    QTest::newRow("FIFO") << int(PlantedFile::Fifo);
}

void TestSettingsFile::settingsFileThatIsNoFile()
{
    QFETCH(int, kind);
    TestStage t;
    const PlantedFile planted(PlantedFile::Kind(kind), t.path(QStringLiteral("def.txt")));
    // made() confirms that the link or FIFO exists before the stage opens and reads it.
    QVERIFY(planted.made());
    // A FIFO is no settings file: the window comes up on the defaults without waiting for it.
    MainWin &w = t.open();
    QVERIFY(!planted.released());
    QVERIFY(w.isVisible());
    // Only the FIFO row checks that the default max of 75 is in use.
    if (kind == PlantedFile::Fifo)
        QCOMPARE(w.max, 75);

    // Saving over any of the three kinds must fail and leave the planted entry as it was.
    const WriteResult saved = w.SaveDef();
    QVERIFY(!saved.ok);
    QVERIFY(planted.intact());
    QVERIFY(!planted.released());
}

void TestSettingsFile::staleTemporariesGoAtStart()
{
    TestStage t;
    // Each leftover is named as a dot, the target name, ".zelvo-" and a six-character suffix, both
    // in the stage root and in item/.
    const QStringList stale{
        QStringLiteral(".def.txt.zelvo-k3Xw9Q"), QStringLiteral(".message.txt.zelvo-000aaa"),
        QStringLiteral(".dum.txt.zelvo-ZZZZZZ"), QStringLiteral("item/.1-A_2.jpg.zelvo-q1w2e3")};
    for (const QString &name : stale)
        t.writeBytes(name, QByteArrayLiteral("half"));
    // The real image beside its leftover must survive and still be read as the single prize row.
    t.writeBytes(QStringLiteral("item/1-A_2.jpg"), QByteArray());
    MainWin &w = t.open();
    for (const QString &name : stale)
        QVERIFY2(!QFile::exists(t.path(name)), qPrintable(name));
    QVERIFY(QFile::exists(t.path(QStringLiteral("item/1-A_2.jpg"))));
    QCOMPARE(w.kList.size(), 1);
}
