// How long the settings window takes to open on the demo folder (creation, the font lists, the
// fill with its handlers, the first paint) and to close, with the machine's fonts and with 300
// more font families installed. The fonts are made here: one square glyph each.
#include "settings/defwin.h"
#include "statistics.h"
#include "support/teststage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace zelvo;
using namespace zelvo::bench;

namespace {

constexpr int kRuns = 15;
constexpr int kExtraFamilies = 300;

// Builds big-endian binary data; each writer appends to data and returns the builder so calls
// chain.
class Bytes
{
public:
    Bytes &u16(quint16 v)
    {
        char b[2];
        qToBigEndian(v, b);
        data.append(b, 2);
        return *this;
    }
    // Writes the same 16 bits as the unsigned form, so -200 is stored as its two's-complement
    // pattern 0xFF38.
    Bytes &i16(qint16 v) { return u16(quint16(v)); }
    Bytes &u32(quint32 v)
    {
        char b[4];
        qToBigEndian(v, b);
        data.append(b, 4);
        return *this;
    }
    Bytes &zeros(int n)
    {
        data.append(QByteArray(n, '\0'));
        return *this;
    }
    QByteArray data;
};

// Sums the table as big-endian 32-bit words after padding it with zeros to a multiple of four;
// overflow wraps modulo 2^32. A 10-byte table gets 2 padding bytes, a 12-byte one none.
quint32 tableChecksum(const QByteArray &table)
{
    QByteArray padded = table;
    padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
    quint32 sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += qFromBigEndian<quint32>(padded.constData() + i);
    return sum;
}

// A TrueType font of two glyphs (.notdef and a square on "A") named family.
QByteArray makeFont(const QString &family)
{
    // Pushed in ascending ASCII tag order (capital "OS/2" sorts before lowercase "cmap"), which is
    // the order written to the table directory below.
    std::vector<std::pair<QByteArray, QByteArray>> tables;

    Bytes os2;
    os2.u16(1).i16(500).u16(400).u16(5).u16(0); // version, avg width, weight, width, fsType
    os2.i16(650).i16(600).i16(0).i16(75).i16(650).i16(600).i16(0).i16(350).i16(50).i16(250);
    os2.i16(0).zeros(10);                            // family class, panose
    os2.u32(1).u32(0).u32(0).u32(0);                 // Basic Latin
    os2.data.append("ZELV");                         // vendor
    os2.u16(0x40).u16(0x41).u16(0x41);               // regular; first and last character
    os2.i16(800).i16(-200).i16(0).u16(800).u16(200); // typographic and Windows metrics
    os2.u32(1).u32(0);                               // Latin 1 code page
    tables.push_back({"OS/2", os2.data});

    Bytes cmap;
    cmap.u16(0).u16(1).u16(3).u16(1).u32(12);
    cmap.u16(4).u16(32).u16(0).u16(4).u16(4).u16(1).u16(0); // format 4, two segments
    cmap.u16(0x41).u16(0xFFFF).u16(0).u16(0x41).u16(0xFFFF);
    cmap.u16(quint16(1 - 0x41)).u16(1).u16(0).u16(0);
    tables.push_back({"cmap", cmap.data});

    Bytes glyf; // glyph 0 is empty; glyph 1 a square
    glyf.i16(1).i16(50).i16(0).i16(550).i16(700).u16(3).u16(0);
    glyf.data.append(QByteArray(4, '\x01'));
    glyf.i16(50).i16(500).i16(0).i16(-500).i16(0).i16(0).i16(700).i16(0).zeros(2);
    // Glyph 1 starts at offset 0 because glyph 0 has no bytes; this length is its end in loca.
    const int glyphLength = int(glyf.data.size());
    tables.push_back({"glyf", glyf.data});

    Bytes head;
    head.u32(0x00010000).u32(0x00010000).u32(0).u32(0x5F0F3CF5).u16(0x000B).u16(1000);
    head.zeros(16).i16(0).i16(0).i16(550).i16(700).u16(0).u16(8).i16(2).i16(0).i16(0);
    tables.push_back({"head", head.data});

    Bytes hhea;
    hhea.u32(0x00010000).i16(800).i16(-200).i16(0).u16(600).i16(0).i16(0).i16(600);
    hhea.i16(1).i16(0).i16(0).zeros(8).i16(0).u16(2);
    tables.push_back({"hhea", hhea.data});

    Bytes hmtx;
    hmtx.u16(600).i16(0).u16(600).i16(50);
    tables.push_back({"hmtx", hmtx.data});

    Bytes loca;
    // The short loca form stores offsets halved: glyph 0 spans 0 to 0, and glyph 1 spans 0 to
    // glyphLength / 2.
    loca.u16(0).u16(0).u16(quint16(glyphLength / 2));
    tables.push_back({"loca", loca.data});

    Bytes maxp;
    maxp.u32(0x00010000).u16(2).u16(4).u16(1).u16(0).u16(0).u16(2).zeros(18);
    tables.push_back({"maxp", maxp.data});

    const QStringList names{family, QStringLiteral("Regular"), family + QStringLiteral(" Regular"),
                            family, QStringLiteral("1.0"),     QString(family).remove(u' ')};
    const QList<int> ids{1, 2, 3, 4, 5, 6};
    Bytes strings;
    Bytes name;
    // Offset of the string storage: a 6-byte header plus a 12-byte record per name, 6 + 12 × 6 =
    // 78 for these six names.
    name.u16(0).u16(quint16(names.size())).u16(quint16(6 + 12 * names.size()));
    for (int i = 0; i < names.size(); ++i) {
        const qsizetype at = strings.data.size();
        // Each name is stored as UTF-16 big-endian, two bytes per code unit, so the length written
        // below is in bytes.
        for (QChar c : names.at(i))
            strings.u16(c.unicode());
        name.u16(3).u16(1).u16(0x409).u16(quint16(ids.at(i)));
        name.u16(quint16(strings.data.size() - at)).u16(quint16(at));
    }
    name.data.append(strings.data);
    tables.push_back({"name", name.data});

    Bytes post;
    post.u32(0x00030000).u32(0).i16(-100).i16(50).u32(0).zeros(16);
    tables.push_back({"post", post.data});

    Bytes font;
    const quint16 count = quint16(tables.size());
    // The directory header: with 10 tables, 128 is 16 times the largest power of two not above the
    // count (8), 3 is log2 of 8, and the last field is 10 × 16 − 128 = 32.
    font.u32(0x00010000).u16(count).u16(128).u16(3).u16(quint16(count * 16 - 128));
    // Table data begins after the 12-byte header and the 16-byte entry of each table, 12 + 160 =
    // 172 here; each padded table then advances it.
    qsizetype offset = 12 + 16 * count;
    QByteArray body;
    for (const auto &[tag, table] : tables) {
        font.data.append(tag);
        font.u32(tableChecksum(table)).u32(quint32(offset)).u32(quint32(table.size()));
        QByteArray padded = table;
        padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
        body.append(padded);
        offset += padded.size();
    }
    font.data.append(body);
    return font.data;
}

struct Figures
{
    double open;
    double close;
    double total;
    double cpu; // of the GUI thread: what the window costs, whatever else the machine is doing
};

double threadCpuMs()
{
    // CLOCK_THREAD_CPUTIME_ID counts CPU time of the calling thread only, joined here into
    // milliseconds: 2 s and 500,000 ns give 2000.5 ms.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

Figures measure(MainWin &w)
{
    std::vector<double> open, close, total, cpu;
    QElapsedTimer timer;
    // One run more than kRuns, because run 0 is dropped below.
    for (int run = 0; run < kRuns + 1; ++run) {
        const double cpuStart = threadCpuMs();
        timer.start();
        w.DefWinShow();
        // The first paint belongs to the opening: the operator waits for it.
        QApplication::processEvents();
        const double opened = double(timer.nsecsElapsed()) / 1e6;
        w.defWin->close();
        // processEvents does not deliver DeferredDelete events, so they are sent here to make any
        // deleteLater of the closed window count in the close time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        const double all = double(timer.nsecsElapsed()) / 1e6;
        const double spent = threadCpuMs() - cpuStart;
        if (run == 0)
            continue; // the first opening warms the font database and the caches
        open.push_back(opened);
        close.push_back(all - opened);
        total.push_back(all);
        cpu.push_back(spent);
    }
    return {median(open), median(close), median(total), median(cpu)};
}

void report(const char *what, const Figures &f)
{
    // The family count is read at print time, so the second report includes whatever the loop in
    // main managed to install.
    std::printf("%-24s %8d %10.1f %8.1f %8.1f %10.1f\n", what, int(QFontDatabase::families().size()), f.open,
                f.close, f.total, f.cpu);
}

} // namespace

int main(int argc, char *argv[])
{
    // Set unconditionally, so this bench always runs offscreen, even when QT_QPA_PLATFORM is
    // already set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    test::TestStage t;
    t.copyIn(QStringLiteral(ZELVO_DEMO_FOLDER), QString());
    MainWin &w = t.open();
    // Lets the stage finish showing before the first timed run, so its start-up work is not
    // counted against the settings window.
    QApplication::processEvents();

    std::printf(
        "Settings window on the demo folder, milliseconds, median of %d runs (target: total under 150)\n",
        kRuns);
    std::printf("%-24s %8s %10s %8s %8s %10s\n", "fonts", "families", "open+fill", "close", "total",
                "total CPU");
    report("the machine's fonts", measure(w));

    int added = 0;
    for (int i = 0; i < kExtraFamilies; ++i) {
        // Zero-padded names, "Zelvo Bench 001" to "Zelvo Bench 300", so each one is a distinct
        // family.
        const QString family = QStringLiteral("Zelvo Bench %1").arg(i + 1, 3, 10, QLatin1Char('0'));
        // addApplicationFontFromData returns -1 when Qt rejects the data, so only accepted fonts
        // are counted.
        if (QFontDatabase::addApplicationFontFromData(makeFont(family)) >= 0)
            ++added;
    }
    if (added != kExtraFamilies)
        std::printf("(only %d of %d made-up families could be installed)\n", added, kExtraFamilies);
    report("with 300 more families", measure(w));
    return 0;
}
