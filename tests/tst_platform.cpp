// The platform layer without a GUI: Shift_JIS text files, timers and dice, sound file headers.
#include "platform/durablelog.h"
#include "platform/eventfolder.h"
#include "platform/files.h"
#include "platform/mediafiles.h"
#include "platform/photolane.h"
#include "platform/random.h"
#include "platform/screensaver.h"
#include "platform/textcodec.h"
#include "support/dice.h"
#include "support/filesizelimit.h"
#include "support/manualclock.h"
#include "support/plantedfile.h"
#include "support/wavebytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <atomic>
#include <future>
#include <limits>
#include <mutex>
#include <random>
#include <sys/stat.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelvo;
using namespace zelvo::test;

// Most tests make their own QTemporaryDir so their files never meet; only recognisesWaveFiles uses
// the shared m_dir.
class TestPlatform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encodesWindowsShiftJis_data();
    void encodesWindowsShiftJis();
    void roundTripsTrickyCharacters();
    void unencodableCharacterSparesTheRest();
    void readsUtf8AndShiftJis_data();
    void readsUtf8AndShiftJis();
    void splitsEveryLineEnd_data();
    void splitsEveryLineEnd();
    void unreadableBytesSpareTheRest();
    void leadingInt_data();
    void leadingInt();
    void failedWriteKeepsOldFile();
    void writesOnlyRegularFiles_data();
    void writesOnlyRegularFiles();
    void rewriteKeepsPermissions();
    void readersRefuseAFifoAtOnce();
    void removesOnlyItsOwnStaleTemporaries();
    void singleTurnsOffBeforeItsAction();
    void periodChangedInActionGovernsNextInterval();
    void periodChangedWhileWaitingRestartsTheWait();
    void settingAModeRestartsTheWait();
    void dueTimersFireInTimeOrder();
    void scriptedDiceReportMisuse();
    void systemRandomStaysInRange();
    void rangeMappingHasNoBias_data();
    void rangeMappingHasNoBias();
    void recognisesWaveFiles_data();
    void recognisesWaveFiles();
    void screenSaverWithoutBusIsQuiet();
    void quitLeavesAStuckPhotoBehind();
    void listsNamesThatAreNotUtf8();
    void durableLogWritesOnlyItsOwnFile_data();
    void durableLogWritesOnlyItsOwnFile();

private:
    // Every row of recognisesWaveFiles writes the same probe.wav here. Opening it WriteOnly
    // truncates it, so no row sees bytes left by the one before.
    QTemporaryDir m_dir;
};

// Each row gives text and the exact bytes it must encode to. The first two rows expect the same
// bytes, so two Unicode forms meet in one code. The decomposed kana row expects a single two-byte
// code for two characters.
void TestPlatform::encodesWindowsShiftJis_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("fullwidth tilde") << QStringLiteral("～") << QByteArray::fromHex("8160");
    QTest::newRow("wave dash typed by input methods") << QStringLiteral("〜") << QByteArray::fromHex("8160");
    QTest::newRow("minus sign") << QStringLiteral("−") << QByteArray::fromHex("817c");
    QTest::newRow("double vertical line") << QStringLiteral("‖") << QByteArray::fromHex("8161");
    QTest::newRow("cent pound not") << QStringLiteral("¢£¬") << QByteArray::fromHex("8191819281ca");
    QTest::newRow("NEC circled one") << QStringLiteral("①") << QByteArray::fromHex("8740");
    QTest::newRow("IBM kanji taka") << QStringLiteral("髙") << QByteArray::fromHex("fbfc");
    QTest::newRow("decomposed kana from a Mac") << QStringLiteral("か\u3099") << QByteArray::fromHex("82aa");
    QTest::newRow("kana and ascii") << QStringLiteral("ビンゴ75") << QByteArray::fromHex("8372839383533735");
}

void TestPlatform::encodesWindowsShiftJis()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const text::Encoded e = text::encode(text);
    // Comparing hex makes a mismatch print readable bytes.
    QCOMPARE(e.bytes.toHex(), bytes.toHex());
    // lost counts characters with no encoding; every row here must encode completely.
    QCOMPARE(e.lost, 0);
}

void TestPlatform::roundTripsTrickyCharacters()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    const QString original = QStringLiteral("〜 ～ ① 髙 −\n二行目\n");
    const WriteResult r = writeTextFile(path, original);
    QVERIFY(r.ok);
    // readTextFile gives an empty optional when it cannot read, so this check guards the
    // dereference below.
    const std::optional<QString> back = readTextFile(path);
    QVERIFY(back);
    // 〜 and − come back in the form CP932 holds them, everything else as written.
    QCOMPARE(*back, QStringLiteral("～ ～ ① 髙 －\n二行目\n"));
}

void TestPlatform::unencodableCharacterSparesTheRest()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    const WriteResult r = writeTextFile(path, QStringLiteral("前😀後\n한\n次の行"));
    QVERIFY(r.ok);
    // 😀 is two UTF-16 code units and 한 one, yet each counts as one lost character and becomes one
    // '?'. The line ends and the neighbouring characters stay as written.
    QCOMPARE(r.lost, 2);
    QCOMPARE(*readTextFile(path), QStringLiteral("前?後\n?\n次の行"));
}

// Taken together these rows fix the detection order. A BOM settles on UTF-8 by itself. Without
// one, only valid UTF-8 that holds three-byte sequences reads as UTF-8, and input holding only
// two-byte sequences or a cut-short sequence reads as Shift_JIS.
void TestPlatform::readsUtf8AndShiftJis_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("shift_jis") << QByteArray::fromHex("82a082a2") << QStringLiteral("あい");
    QTest::newRow("utf-8") << QByteArray("\xe3\x81\x82\xe3\x81\x84") << QStringLiteral("あい");
    QTest::newRow("utf-8 with bom") << QByteArray("\xef\xbb\xbf\xe3\x81\x82") << QStringLiteral("あ");
    QTest::newRow("ascii") << QByteArray("75\r\n") << QStringLiteral("75\r\n");
    // Shift_JIS half-width katakana form valid two-byte UTF-8: still Shift_JIS.
    QTest::newRow("shift_jis ﾋｰﾛｰ") << QByteArray::fromHex("cbb0dbb0") << QStringLiteral("ﾋｰﾛｰ");
    QTest::newRow("shift_jis ﾈｺ") << QByteArray::fromHex("c8ba") << QStringLiteral("ﾈｺ");
    QTest::newRow("shift_jis ﾋｰﾛｰ in a def.txt line")
        << QByteArray::fromHex("37350d0acbb0dbb00d0a") << QStringLiteral("75\r\nﾋｰﾛｰ\r\n");
    // UTF-8 Japanese decodes as Shift_JIS without an error too: still UTF-8.
    QTest::newRow("utf-8 ビンゴ, valid shift_jis too")
        << QByteArray("\xe3\x83\x93\xe3\x83\xb3\xe3\x82\xb4") << QStringLiteral("ビンゴ");
    QTest::newRow("utf-8 with only two-byte sequences is shift_jis")
        << QByteArray("\xc3\xa9") << QStringLiteral("ﾃｩ");
    QTest::newRow("bom decides alone") << QByteArray("\xef\xbb\xbf\xc3\xa9") << QStringLiteral("é");
    QTest::newRow("three-byte sequence cut short is shift_jis")
        << QByteArray::fromHex("82a0e383") << QStringLiteral("あ繝");
}

void TestPlatform::readsUtf8AndShiftJis()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(text::decode(bytes), text);
}

void TestPlatform::unreadableBytesSpareTheRest()
{
    // Bytes CP932 cannot read become substitutes; what stands around them survives.
    const QString got = text::decode(QByteArray("\x82\xa0\x81\x7f\xff\n\x82\xa2"));
    QVERIFY2(got.startsWith(QStringLiteral("あ")), qPrintable(got));
    QVERIFY2(got.endsWith(QStringLiteral("\nい")), qPrintable(got));
    // The result is あ, the substitutes, the line end and い, so a limit of six characters leaves
    // room for at most three substitutes between あ and the line end.
    QVERIFY(got.size() <= 6);
}

void TestPlatform::splitsEveryLineEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // A line end closes a line instead of opening a new one, so a final line end adds no empty
    // entry. A lone line end is one empty line, and empty text gives none.
    QTest::newRow("LF") << QStringLiteral("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("CR") << QStringLiteral("a\rb") << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << QStringLiteral("a\n\nc\n") << QStringList{"a", "", "c"};
    QTest::newRow("last line unterminated") << QStringLiteral("a\nb") << QStringList{"a", "b"};
    QTest::newRow("empty text") << QString() << QStringList{};
    QTest::newRow("one line end") << QStringLiteral("\n") << QStringList{""};
}

void TestPlatform::splitsEveryLineEnd()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(text::splitLines(text), lines);
}

// leadingInt reads an optional blank and sign, then ASCII digits, and stops at the first other
// character. It drops any fraction toward zero, clamps to the int range and gives 0 when no digit
// leads.
void TestPlatform::leadingInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << QStringLiteral("75") << 75;
    QTest::newRow("negative") << QStringLiteral("-12") << -12;
    QTest::newRow("blank before") << QStringLiteral(" 0") << 0;
    QTest::newRow("fraction truncated") << QStringLiteral("3.9") << 3;
    QTest::newRow("negative fraction toward zero") << QStringLiteral("-3.9") << -3;
    QTest::newRow("letters") << QStringLiteral("abc") << 0;
    QTest::newRow("digits then letters") << QStringLiteral("12abc") << 12;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("huge") << QStringLiteral("99999999999999999999") << std::numeric_limits<int>::max();
    QTest::newRow("huge negative") << QStringLiteral("-99999999999999999999")
                                   << std::numeric_limits<int>::min();
    QTest::newRow("fullwidth digit") << QStringLiteral("１") << 0;
}

void TestPlatform::leadingInt()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(text::leadingInt(text), value);
}

void TestPlatform::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("def.txt"));
    QVERIFY(writeTextFile(path, QStringLiteral("old contents\n")).ok);

    // The limit lives only inside the lambda, so the reads below run without it. If it cannot be
    // set, a made-up success makes the check below fail instead of passing by accident.
    const WriteResult r = [&] {
        test::FileSizeLimit full(8);
        return full.ok() ? writeTextFile(path, QString(200, u'x')) : WriteResult{true, {}, 0};
    }();

    // The 200-character write cannot finish under the limit, so it fails with a message and
    // def.txt keeps its old text.
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(*readTextFile(path), QStringLiteral("old contents\n"));
    // No temporary file is left behind beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("def.txt")});

    // A folder that is not there: a clear failure, nothing created.
    const WriteResult missing =
        writeTextFile(dir.filePath(QStringLiteral("no/such/def.txt")), QStringLiteral("x"));
    QVERIFY(!missing.ok);
}

// Each kind is planted where def.txt would go.
void TestPlatform::writesOnlyRegularFiles_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("link to a file outside") << int(PlantedFile::LinkToFile);
    QTest::newRow("dangling link") << int(PlantedFile::DanglingLink);
    QTest::newRow("FIFO") << int(PlantedFile::Fifo);
}

void TestPlatform::writesOnlyRegularFiles()
{
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("def.txt"));
    const PlantedFile planted(PlantedFile::Kind(kind), path);
    QVERIFY(planted.made());

    const WriteResult r = writeTextFile(path, QStringLiteral("新しい内容\n"));
    QVERIFY(!r.ok);
    // The write gives up with the fixed not-a-regular-file error and leaves what was planted as it
    // was.
    QCOMPARE(r.error, kNotRegularFileError);
    QVERIFY(planted.intact());
    QVERIFY(!planted.released());
    // Hidden and System widen the listing to dot-files, links and FIFOs, so a leftover temporary
    // or any extra entry would show up here.
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("def.txt")});
}

void TestPlatform::rewriteKeepsPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("def.txt"));
    QVERIFY(writeTextFile(path, QStringLiteral("old\n")).ok);
    const QFile::Permissions kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, kept));
    QVERIFY(writeTextFile(path, QStringLiteral("new\n")).ok);
    QCOMPARE(*readTextFile(path), QStringLiteral("new\n"));
    // The "user" bits mirror the owner's for the file's owner: compare the rest.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), kept);
    // The listing includes hidden entries, so it shows that the rewrite's temporary is gone too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("def.txt")});
}

// Opening a FIFO for reading blocks until a writer comes, so a reader that opened it would hang
// the test rather than fail. The link with a .mov name checks the same through a symbolic link.
void TestPlatform::readersRefuseAFifoAtOnce()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("def.txt"));
    const PlantedFile planted(PlantedFile::Fifo, fifo);
    QVERIFY(planted.made());
    const QString link = dir.filePath(QStringLiteral("movie_y.mov"));
    QVERIFY(QFile::link(fifo, link));

    for (const QString &path : {fifo, link}) {
        QVERIFY(!readTextFile(path));
        QVERIFY(!isWaveFile(path));
        QVERIFY(!isQuickTimeFile(path));
    }
    QVERIFY(!planted.released());
    QVERIFY(planted.intact());
}

// The stale rows and the kept near misses fix the pattern: a leading dot, the name, .zelvo-, then
// exactly six letters or digits. A missing dot, five characters, a trailing .bak, a hyphen inside
// or another suffix all keep the file.
void TestPlatform::removesOnlyItsOwnStaleTemporaries()
{
    QTemporaryDir dir;
    // What a write killed before its rename leaves, beside what merely looks like it.
    const QStringList stale{QStringLiteral(".def.txt.zelvo-Ab3xYz"),
                            QStringLiteral(".1-テレビ_1.jpg.zelvo-000000")};
    const QStringList kept{QStringLiteral("def.txt"),
                           QStringLiteral("def.txt.zelvo-Ab3xYz"),
                           QStringLiteral(".def.txt.zelvo-Ab3xY"),
                           QStringLiteral(".def.txt.zelvo-Ab3xYz.bak"),
                           QStringLiteral(".def.txt.zelvo-Ab-xYz"),
                           QStringLiteral("def.txt.AbCdEf")};
    for (const QString &name : stale + kept) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // A link or a folder of that form is not a file the program made.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("def.txt")),
                        dir.filePath(QStringLiteral(".m.zelvo-link00"))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral(".d.zelvo-fold00")));

    // The return value counts removals, two here.
    QCOMPARE(removeStaleTemporaries(dir.path()), int(stale.size()));
    QStringList expected = kept;
    expected << QStringLiteral(".m.zelvo-link00") << QStringLiteral(".d.zelvo-fold00");
    expected.sort();
    QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    QCOMPARE(left, expected);
}

// A Single timer is already Off when its action runs, so the action's setMode(Multiple) restarts
// it. That gives ticks at 500, 1000 and 1500 within 1600 ms.
void TestPlatform::singleTurnsOffBeforeItsAction()
{
    ManualClock clock;
    auto t = clock.createTimer(500, TimerMode::Single);
    QList<qint64> ticks;
    bool first = true;
    t->setAction([&] {
        ticks << clock.now();
        // The opening timer's first tick switches it to repeating.
        if (first)
            t->setMode(TimerMode::Multiple);
        first = false;
    });
    clock.advance(1600);
    QCOMPARE(ticks, (QList<qint64>{500, 1000, 1500}));

    // Left alone, a Single timer fires once in 1000 ms and ends Off.
    auto once = clock.createTimer(300, TimerMode::Single);
    int fired = 0;
    once->setAction([&] { ++fired; });
    clock.advance(1000);
    QCOMPARE(fired, 1);
    QCOMPARE(once->mode(), TimerMode::Off);
}

// A period set inside the action sets the gap to the next tick: 20, then 20 + 22 = 42, 42 + 24 =
// 66 and 66 + 26 = 92, exactly the time advanced.
void TestPlatform::periodChangedInActionGovernsNextInterval()
{
    ManualClock clock;
    auto t = clock.createTimer(20, TimerMode::Multiple);
    QList<qint64> ticks;
    t->setAction([&] {
        ticks << clock.now();
        t->setPeriod(t->period() + 2);
    });
    clock.advance(20 + 22 + 24 + 26);
    QCOMPARE(ticks, (QList<qint64>{20, 42, 66, 92}));
}

// Setting the period at 10 ms throws away the 10 ms already waited. The first tick comes at 10 +
// 200 = 210 and the next at 410.
void TestPlatform::periodChangedWhileWaitingRestartsTheWait()
{
    ManualClock clock;
    auto t = clock.createTimer(20, TimerMode::Multiple);
    QList<qint64> ticks;
    t->setAction([&] { ticks << clock.now(); });
    clock.advance(10);
    t->setPeriod(200);
    clock.advance(400);
    QCOMPARE(ticks, (QList<qint64>{210, 410}));
}

// Setting a mode, even the one already set, restarts the wait: set at 90, the tick comes at 190,
// not 100. Off leaves no timer due, so nextDue gives -1.
void TestPlatform::settingAModeRestartsTheWait()
{
    ManualClock clock;
    auto t = clock.createTimer(100, TimerMode::Multiple);
    QList<qint64> ticks;
    t->setAction([&] { ticks << clock.now(); });
    clock.advance(90);
    t->setMode(TimerMode::Multiple);
    clock.advance(100);
    QCOMPARE(ticks, (QList<qint64>{190}));
    t->setMode(TimerMode::Off);
    clock.advance(1000);
    QCOMPARE(ticks.size(), 1);
    QCOMPARE(clock.nextDue(), -1);
}

// b fires at 10, 20 and 30. At 30, a, b and c are all due and fire in the order they were created.
void TestPlatform::dueTimersFireInTimeOrder()
{
    ManualClock clock;
    QStringList order;
    auto a = clock.createTimer(30, TimerMode::Single);
    auto b = clock.createTimer(10, TimerMode::Multiple);
    auto c = clock.createTimer(30, TimerMode::Single);
    a->setAction([&] { order << QStringLiteral("a%1").arg(clock.now()); });
    b->setAction([&] { order << QStringLiteral("b%1").arg(clock.now()); });
    c->setAction([&] { order << QStringLiteral("c%1").arg(clock.now()); });
    clock.advance(30);
    // On a tie the timer made first fires first.
    QCOMPARE(order, (QStringList{"b10", "b20", "a30", "b30", "c30"}));
}

// Each call is recorded as lo..hi in asked(). A scripted value outside the range and a call past
// the end of the script are both recorded in faults() and return the low end.
void TestPlatform::scriptedDiceReportMisuse()
{
    ScriptedRandom dice;
    dice.push({3, 99});
    QCOMPARE(dice.uniform(1, 5), 3);
    QCOMPARE(dice.uniform(1, 5), 1);  // 99 is outside: recorded, low end returned
    QCOMPARE(dice.uniform(0, 16), 0); // past the script
    QCOMPARE(dice.faults().size(), 2);
    QCOMPARE(dice.asked(), (QList<QString>{"1..5", "1..5", "0..16"}));
}

// 2000 draws over 17 values are expected to hit every one. A one-value range returns that value,
// and the reversed range 9..3 returns its first bound.
void TestPlatform::systemRandomStaysInRange()
{
    SystemRandom r;
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.uniform(0, 16);
        QVERIFY(v >= 0 && v <= 16);
        seen.insert(v);
    }
    QCOMPARE(seen.size(), 17);
    QCOMPARE(r.uniform(7, 7), 7);
    QCOMPARE(r.uniform(9, 3), 9);
}

// Each row is judged by a chi-square test over nine cells, so a mapping that favours part of the
// range or some residues fails.
void TestPlatform::rangeMappingHasNoBias_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::newRow("0-16, the colour steps") << 0 << 16;
    QTest::newRow("1-9999") << 1 << 9999;
    // 2^32 is no multiple of this size: taking the word modulo the size would make the lowest
    // third twice as likely, and the product alone every third value.
    QTest::newRow("three quarters of all words") << std::numeric_limits<int>::min() << (1 << 30) - 1;
}

void TestPlatform::rangeMappingHasNoBias()
{
    QFETCH(int, lo);
    QFETCH(int, hi);
    // span is formed in 64 bits because hi - lo + 1 overflows int in the widest row.
    const qint64 span = qint64(hi) - lo + 1;
    // Nine cells of equal weight: the value's third of the range, and its residue modulo 3.
    std::mt19937 words(4711);
    std::array<double, 9> hits{};
    std::array<double, 9> weight{};
    // The share of each cell, counted; in the widest range the cells are equal to within 2^-30.
    if (span > 9999)
        weight.fill(1);
    // For small spans each offset's cell is counted exactly. For 0..16, offset 10 falls in third
    // 3·10/17 = 1 with residue 1, so it lands in cell 3·1 + 1 = 4.
    for (qint64 v = 0; span <= 9999 && v < span; ++v)
        weight[size_t(3 * (3 * v / span) + v % 3)] += 1;
    const int draws = 300000;
    for (int i = 0; i < draws; ++i) {
        // uniformFromWords takes the range and a callable that yields 32-bit words.
        const int v = uniformFromWords(lo, hi, [&] { return std::uint32_t(words()); });
        QVERIFY(v >= lo && v <= hi);
        const qint64 offset = qint64(v) - lo;
        ++hits[size_t(3 * (3 * offset / span) + offset % 3)];
    }
    double total = 0;
    for (double w : weight)
        total += w;
    double chiSquare = 0;
    for (size_t c = 0; c < hits.size(); ++c) {
        // Expected hits per cell are the draws split by each cell's share of the weight.
        const double expected = draws * weight[c] / total;
        chiSquare += (hits[c] - expected) * (hits[c] - expected) / expected;
    }
    // The upper 0.1 % point of chi-square with 8 degrees of freedom.
    QVERIFY2(chiSquare < 26.12, qPrintable(QString::number(chiSquare)));

    // Every word maps into the widest range.
    const std::uint32_t top = 0xffffffffu;
    QCOMPARE(uniformFromWords(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                              [&] { return top; }),
             std::numeric_limits<int>::max());
}

// Rows accept plain integer PCM at 16, 24 and 32 bits, even with a LIST chunk first or the data
// cut short. They reject float, extensible and compressed formats, no channels and a short format
// body. A missing or empty chunk and a chunk size past the end are rejected too.
void TestPlatform::recognisesWaveFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("wave");

    const QByteArray fmt = chunk("fmt ", fmtBody(1, 2, 44100, 16));
    const QByteArray data = chunk("data", tone(20));
    QTest::newRow("pcm") << riff(fmt + data) << true;
    QTest::newRow("list chunk before format") << riff(chunk("LIST", "INFOabc") + fmt + data) << true;
    QTest::newRow("24-bit pcm") << riff(chunk("fmt ", fmtBody(1, 2, 48000, 24)) + data) << true;
    QTest::newRow("32-bit pcm") << riff(chunk("fmt ", fmtBody(1, 1, 48000, 32)) + data) << true;
    // What the sound backend cannot play counts as no sound, so the default sound is used.
    QTest::newRow("float samples") << riff(chunk("fmt ", fmtBody(3, 1, 48000, 32)) + data) << false;
    QTest::newRow("extensible header")
        << riff(chunk("fmt ", fmtBody(0xFFFE, 2, 48000, 24) + le16(22) + QByteArray(22, '\0')) + data)
        << false;
    // Cutting the file to 200 bytes leaves the declared sizes larger than what is there. The data
    // chunk still holds bytes, so it counts as a wave.
    QTest::newRow("data cut short") << riff(fmt + chunk("data", tone(20))).left(200) << true;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("text named wav") << QByteArray("これは音ではありません").append('\n') << false;
    QTest::newRow("riff of another kind") << QByteArray("RIFF" + le32(100) + "AVI " + fmt + data) << false;
    QTest::newRow("header only") << riff(QByteArray()) << false;
    QTest::newRow("no format chunk") << riff(data) << false;
    QTest::newRow("no data chunk") << riff(fmt) << false;
    QTest::newRow("empty data") << riff(fmt + chunk("data", QByteArray())) << false;
    QTest::newRow("compressed samples") << riff(chunk("fmt ", fmtBody(0x55, 2, 44100, 16)) + data) << false;
    QTest::newRow("no channels") << riff(chunk("fmt ", fmtBody(1, 0, 44100, 16)) + data) << false;
    QTest::newRow("short format") << riff(chunk("fmt ", fmtBody(1, 1, 44100, 16).left(10)) + data) << false;
    // The replace overwrites bytes 4 to 7 of the junk chunk with 0x7fffffff, a size far past the
    // end of the file.
    QTest::newRow("chunk larger than file")
        << riff(chunk("junk", "x").replace(4, 4, le32(0x7fffffff)) + fmt + data) << false;
}

void TestPlatform::recognisesWaveFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, wave);
    const QString path = m_dir.filePath(QStringLiteral("probe.wav"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QCOMPARE(isWaveFile(path), wave);
}

void TestPlatform::screenSaverWithoutBusIsQuiet()
{
    // A build machine has no session bus: holding and releasing do nothing and wait for nothing.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelvo-test-bus");
    DBusScreenSaver saver;
    saver.inhibit(QStringLiteral("全画面"));
    // A second inhibit and a second release must do no harm, and held() stays false since no bus
    // was reached.
    saver.inhibit(QStringLiteral("全画面"));
    QVERIFY(!saver.held());
    saver.release();
    saver.release();
    saver.inhibit(QStringLiteral("全画面"));
    QVERIFY(!saver.held());
}

void TestPlatform::durableLogWritesOnlyItsOwnFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to another file") << QStringLiteral("link");
    QTest::newRow("a dangling link") << QStringLiteral("dangling");
    QTest::newRow("a FIFO") << QStringLiteral("fifo");
    QTest::newRow("a folder") << QStringLiteral("folder");
}

// Whatever stands at log.txt, whether a link, a dangling link, a FIFO or a folder, the log must
// write nothing. Each of the three calls reports one non-empty error, outside.txt keeps its bytes
// and the dangling link's target is never created.
void TestPlatform::durableLogWritesOnlyItsOwnFile()
{
    QFETCH(QString, kind);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("log.txt"));
    const QString outside = tmp.filePath(QStringLiteral("outside.txt"));
    QVERIFY(writeFileAtomically(outside, "keep").ok);
    if (kind == QStringLiteral("link"))
        QVERIFY(QFile::link(outside, path));
    else if (kind == QStringLiteral("dangling"))
        QVERIFY(QFile::link(tmp.filePath(QStringLiteral("made-through-link.txt")), path));
    else if (kind == QStringLiteral("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(path));

    QStringList errors;
    // The callback locks a mutex before touching errors, so it stays sound if reports come from
    // another thread.
    std::mutex m;
    {
        // The inner scope ends the log before the checks, so it is gone before errors is counted.
        DurableLog log(path);
        log.report = [&](quint64, const QString &error) {
            std::lock_guard<std::mutex> lock(m);
            errors << error;
        };
        // Neither a restart nor the appends after it may write anywhere.
        log.restart("header\n");
        log.append("one\n");
        log.append("two\n");
        log.waitDurable();
    }
    QCOMPARE(errors.size(), 3);
    QVERIFY(!errors.contains(QString()));
    QFile kept(outside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep"));
    QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("made-through-link.txt"))));
}

// The loader waits on a future that the test resolves only after the queue and lane leave scope.
// Leaving the block must therefore not wait for the stuck load.
void TestPlatform::quitLeavesAStuckPhotoBehind()
{
    // A photo on a share that never answers: quitting waits a moment, then goes on without it.
    auto entered = std::make_shared<std::atomic<bool>>(false);
    std::promise<void> answer;
    std::shared_future<void> answered = answer.get_future().share();
    QObject context;
    int delivered = 0;
    {
        // entered and answered are captured by value, as a shared pointer and a shared future, so
        // the stuck load still holds them after this block ends.
        auto queue = std::make_shared<PhotoQueue>(
            &context,
            [entered, answered](const QString &) {
                *entered = true;
                answered.wait();
                return QImage();
            },
            [&delivered](const PhotoJob &, const QImage &) { ++delivered; });
        ThreadPhotoLane lane;
        lane.attach(queue);
        queue->replace({PhotoJob{1, 0, QStringLiteral("stuck.jpg")}});
        lane.wake();
        // Teardown waits until the load has truly begun.
        QTRY_VERIFY(entered->load());
    }
    // Releasing the load afterwards and running pending events shows that its image is never
    // delivered.
    answer.set_value();
    QTest::qWait(0);
    QCOMPARE(delivered, 0);
}

QTEST_GUILESS_MAIN(TestPlatform)
void TestPlatform::listsNamesThatAreNotUtf8()
{
    // An archive made on Windows unpacks to names in Shift_JIS bytes, which Qt's listing skips.
    QTemporaryDir dir;
    // The folders and files are made with POSIX calls on raw bytes, so the names on disk are the
    // Shift_JIS encodings, not UTF-8.
    const QByteArray root = QFile::encodeName(dir.path());
    const QByteArray photo = text::encode(QStringLiteral("1-液晶テレビ_2.jpg")).bytes;
    const QByteArray theme = text::encode(QStringLiteral("花火")).bytes;
    QVERIFY(::mkdir((root + "/item").constData(), 0755) == 0);
    QVERIFY(::mkdir((root + "/theme").constData(), 0755) == 0);
    QVERIFY(::mkdir((root + "/theme/" + theme).constData(), 0755) == 0);
    auto put = [&](const QByteArray &relative, const QByteArray &data) {
        // O_EXCL makes the test fail if a file of that name already exists.
        const int fd = ::open((root + '/' + relative).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, data.constData(), size_t(data.size())), ssize_t(data.size()));
        ::close(fd);
    };
    put("item/" + photo, "photo bytes");
    put("item/" + QStringLiteral("2-ビンゴ_1.jpg").toUtf8(), "utf-8 name");
    put("theme/" + theme + "/box.jpg", "box bytes");

    const EventFolder folder(dir.path());
    // The Shift_JIS entry comes first and the UTF-8 one second.
    const std::vector<FolderEntry> items = folder.list(QStringLiteral("item"));
    QCOMPARE(items.size(), size_t(2));
    QCOMPARE(items[0].name, QStringLiteral("1-液晶テレビ_2.jpg"));
    // name is the decoded text. onDisk is a different string that nativePath turns back into the
    // exact bytes on disk.
    QVERIFY(items[0].onDisk != items[0].name);
    QCOMPARE(nativePath(items[0].onDisk), photo);
    QVERIFY(!items[0].isFolder && !items[0].hidden);
    QCOMPARE(items[1].name, QStringLiteral("2-ビンゴ_1.jpg"));
    // A name already in UTF-8 needs no such form, so onDisk equals name.
    QCOMPARE(items[1].onDisk, items[1].name);

    // The file opens by the name as listed.
    const QString photoPath = folder.child(QStringLiteral("item/") + items[0].onDisk);
    QVERIFY(folder.exists(QStringLiteral("item/") + items[0].onDisk));
    QFile file;
    QVERIFY(openRegularFile(file, photoPath));
    QCOMPARE(file.readAll(), QByteArray("photo bytes"));

    // A folder so named is reached through a path any library can open.
    const std::vector<FolderEntry> themes = folder.list(QStringLiteral("theme"));
    QCOMPARE(themes.size(), size_t(1));
    QCOMPARE(themes[0].name, QStringLiteral("花火"));
    QVERIFY(themes[0].isFolder);
    // The theme folder is entered by its onDisk form, and names below it resolve through the same
    // path.
    const QString themeRelative = QStringLiteral("theme/") + themes[0].onDisk;
    QVERIFY(folder.isFolder(themeRelative));
    QCOMPARE(folder.list(themeRelative).size(), size_t(1));
    QFile box(folder.child(themeRelative + QStringLiteral("/box.jpg")));
    QVERIFY(box.open(QIODevice::ReadOnly));
    QCOMPARE(box.readAll(), QByteArray("box bytes"));
    // exists is false for a file the theme folder does not hold.
    QVERIFY(!folder.exists(themeRelative + QStringLiteral("/back.jpg")));
}

#include "tst_platform.moc"
