// Theme folders and the message table, without the stage.
#include "media/messages.h"
#include "media/picturecache.h"
#include "media/themefolder.h"
#include "support/jpegbytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvo;

// Each slot with a _data partner runs once per row added there, and QTest pairs the two by name;
// QFETCH reads that row's value for the named column.
class TestMedia : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void backgroundAboveOldCeiling();
    void prefetchedPictures_data();
    void prefetchedPictures();
    void findsThemeFolder_data();
    void findsThemeFolder();
    void table_data();
    void table();
    void lineForKey_data();
    void lineForKey();
};

// Rows give the folder made under theme/, the name asked for, and the expected state and path;
// where the names differ, the expected path is always the spelling on disk, not the one asked for.
void TestMedia::findsThemeFolder_data()
{
    QTest::addColumn<QString>("onDisk");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("relative");

    // The states are stored as int so they fit a QTest column and compare with QCOMPARE.
    const int found = int(ThemeFolder::State::Found);
    const int missing = int(ThemeFolder::State::Missing);
    const QString composed = QStringLiteral("パーティー");
    const QString decomposed = composed.normalized(QString::NormalizationForm_D);
    QTest::newRow("as stored") << composed << composed << found << QStringLiteral("theme/") + composed;
    QTest::newRow("decomposed kana from a Mac")
        << decomposed << composed << found << QStringLiteral("theme/") + decomposed;
    // The folder on disk and the asked-for name differ only in their last character, yet they
    // still match, and the folder is reported under its on-disk spelling.
    QTest::newRow("stored through Shift_JIS")
        << QStringLiteral("夜空〜") << QStringLiteral("夜空～") << found << QStringLiteral("theme/夜空〜");
    QTest::newRow("other theme only") << QStringLiteral("夜空") << composed << missing << QString();
    // No folder is made for this row, only theme/note.txt, which every row creates, so a name that
    // points at a file is still Missing.
    QTest::newRow("file, not folder") << QString() << QStringLiteral("note.txt") << missing << QString();
    // A folder 夜空 exists, so these two rows are refused for the name itself: it climbs out of
    // theme/ or names theme/ itself.
    QTest::newRow("climbs out") << QStringLiteral("夜空") << QStringLiteral("../theme/夜空") << missing
                                << QString();
    QTest::newRow("the theme folder itself")
        << QStringLiteral("夜空") << QStringLiteral(".") << missing << QString();
    // An empty theme name gives None, a state apart from Missing.
    QTest::newRow("none chosen") << QStringLiteral("夜空") << QString() << int(ThemeFolder::State::None)
                                 << QString();
}

void TestMedia::findsThemeFolder()
{
    QFETCH(QString, onDisk);
    QFETCH(QString, theme);
    QFETCH(int, state);
    QFETCH(QString, relative);

    // The temporary directory is removed at the end of each row, so no row sees another row's
    // folders.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("theme")));
    if (!onDisk.isEmpty())
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("theme/") + onDisk));
    QFile note(dir.filePath(QStringLiteral("theme/note.txt")));
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.close();

    // The event folder is the temporary root, so a found folder is reported as "theme/" plus its
    // name.
    const ThemeFolder folder = ThemeFolder::find(EventFolder(dir.path()), theme);
    QCOMPARE(int(folder.state()), state);
    QCOMPARE(folder.relative(), relative);
}

// CR LF and a lone CR both become LF, and a last line without an end gains one; "a\r\nb" gives
// "a\nb\n".
void TestMedia::table_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("mess");

    QTest::newRow("LF") << QStringLiteral("a\nb\n") << QStringLiteral("a\nb\n");
    QTest::newRow("CR LF and no end") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb\n");
    QTest::newRow("old Mac CR") << QStringLiteral("a\rb\r") << QStringLiteral("a\nb\n");
    QTest::newRow("empty file is one empty message") << QStringLiteral("") << QStringLiteral("\n");
}

void TestMedia::table()
{
    QFETCH(QString, file);
    QFETCH(QString, mess);
    QCOMPARE(messageTable(file), mess);
}

// Keys select lines by their number counted from 1 in a table of three lines, the third empty; the
// empty line, a key beyond the table, 0 and a letter all give an empty line.
void TestMedia::lineForKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("line");

    QTest::newRow("1") << QStringLiteral("1") << QStringLiteral("おめでとう");
    QTest::newRow("3 is empty") << QStringLiteral("3") << QStringLiteral("");
    QTest::newRow("9 beyond the table") << QStringLiteral("9") << QStringLiteral("");
    QTest::newRow("0") << QStringLiteral("0") << QStringLiteral("");
    QTest::newRow("letter") << QStringLiteral("a") << QStringLiteral("");
}

void TestMedia::lineForKey()
{
    QFETCH(QString, key);
    QFETCH(QString, line);
    QCOMPARE(messageLine(QStringLiteral("おめでとう\nもう一回\n\n"), key), line);
}

// The source in memory is 208 rows tall; test::tallerJpeg is given 9000 as the height for the
// written file, and the checks expect a 4:3 picture (12000 / 9000) with each side at most
// kMaxBackgroundSide.
void TestMedia::backgroundAboveOldCeiling()
{
    // 12000 × 9000, a 108-megapixel phone photo: read at a reduced scale, it costs little.
    QImage source(12000, 208, QImage::Format_RGB32);
    source.fill(Qt::red);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("back.jpg"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(test::tallerJpeg(source, 9000, false));
    f.close();
    PictureCache cache;
    const QImage back = cache.get(path, PictureCache::Kind::Background);
    QVERIFY(!back.isNull());
    QVERIFY(back.width() <= PictureCache::kMaxBackgroundSide &&
            back.height() <= PictureCache::kMaxBackgroundSide);
    // QCOMPARE on doubles compares fuzzily, so for example a 4000 × 3000 result gives 1.333… and
    // passes.
    QCOMPARE(double(back.width()) / back.height(), 12000.0 / 9000);
    // Row 2 in the middle column lies in the red fill, so the top of the picture must still be red
    // after reduction.
    const QColor top = back.pixelColor(back.width() / 2, 2);
    QVERIFY2(top.red() > 200 && top.green() < 60, qPrintable(top.name()));
}

// meanwhile is what happens to the file between the prefetch and the get: nothing, a new picture
// of another size, or removal.
void TestMedia::prefetchedPictures_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("unchanged") << QString();
    QTest::newRow("replaced") << QStringLiteral("replaced");
    QTest::newRow("removed") << QStringLiteral("removed");
}

void TestMedia::prefetchedPictures()
{
    // A picture decoded ahead on another thread is the picture get() would decode, or nothing
    // at all when the file changed before it was asked for.
    QFETCH(QString, meanwhile);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("back.png"));
    // Every saved picture has a white top-left pixel over its fill; the lambda returns whether
    // QImage::save succeeded.
    auto save = [&](const QColor &colour, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        image.setPixelColor(0, 0, Qt::white);
        return image.save(path, "PNG");
    };
    QVERIFY(save(Qt::red, QSize(320, 200)));
    const QSize window(160, 120);

    PictureCache cache;
    cache.prefetch(
        [path] {
            return QList<PictureCache::Request>{{path, PictureCache::Kind::Background}};
        },
        window);
    QImage expected;
    if (meanwhile == QLatin1String("replaced")) {
        QVERIFY(save(Qt::blue, QSize(300, 180)));
        // The expected image is read back after the replacement, so get must give the blue 300 ×
        // 180 picture, not the red one decoded ahead; after removal, expected stays null.
        expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    } else if (meanwhile == QLatin1String("removed")) {
        QVERIFY(QFile::remove(path));
    } else {
        expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    }

    const QImage got = cache.get(path, PictureCache::Kind::Background);
    QCOMPARE(got, expected);
    if (got.isNull())
        return;
    // Both the unchanged row and the replaced row expect exactly one decode counted by the cache.
    QCOMPARE(cache.decodes(), 1);
    // A second get returns an image with the same cacheKey, so it is served from the cache, not
    // decoded again.
    QCOMPARE(cache.get(path, PictureCache::Kind::Background).cacheKey(), got.cacheKey());
    // The stretch made ahead serves its size only; any other is made now, the same way.
    for (const QSize size : {window, QSize(90, 70)})
        QCOMPARE(cache.stretched(got, size), stretchedBackground(got, size));
}

QTEST_GUILESS_MAIN(TestMedia)
#include "tst_media.moc"
