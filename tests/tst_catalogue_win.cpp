/*
 * Tests the prize catalogue. Opening the stage lists the entries of item/ into kList rows parsed
 * from their file names, after each name is passed through Shift_JIS by Cnvmoji, which leaves the
 * last name in dum.txt. The photo shelf fills kp while the stage runs, each photo cut by
 * loadPrizePhoto to its top-left corner, at most 280 × 200 and optionally scaled to a shown size.
 * Further tests cover LoadKeihin reloads, the limit on kept photos, special files, and names
 * stored on disk as Shift_JIS bytes.
 */
#include "platform/textcodec.h"
#include "prizes/catalogue.h"
#include "prizes/photos.h"
#include "support/jpegbytes.h"
#include "support/plantedfile.h"
#include "support/teststage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelvo;
using namespace zelvo::test;

namespace {

QByteArray pictureBytes(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// A photo whose top-left 280 × 200 corner is red and the rest blue, so a cut shows.
QImage cornerPhoto(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < std::min(size.height(), 200); ++y)
        for (int x = 0; x < std::min(size.width(), 280); ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// The bytes are always PNG, whatever extension the name carries.
void writePhoto(TestStage &t, const QString &name, const QSize &size, const QColor &color = Qt::green)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    t.writeBytes(QStringLiteral("item/") + name, pictureBytes(image, "PNG"));
}

// As after the first number: the opening animation is off and the prize buttons are on.
void afterANumber(MainWin &w)
{
    w.opent->setMode(TimerMode::Off);
    w.btnset(true);
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsFromFileNames_data();
    void rowsFromFileNames();
    void listingOrderAndSkippedEntries();
    void reloadFollowsTheFolder();
    void cnvmojiRoundTrip_data();
    void cnvmojiRoundTrip();
    void scratchThatIsNoFileStillConverts_data();
    void scratchThatIsNoFileStillConverts();
    void photoFoundUnderListedName_data();
    void photoFoundUnderListedName();
    void photoKeepsTopLeftCorner_data();
    void photoKeepsTopLeftCorner();
    void photoCornerAtShownSize_data();
    void photoCornerAtShownSize();
    void photosArriveWithoutBeingAsked();
    void keptPhotosStayBounded();
    void specialFilesAreNoPhotos();
    void namesInShiftJisBytes();
};

// listed is the name on disk and fileName is the same name after the Shift_JIS trip. The rows show
// value taking the count text's leading digits, 0 when there are none: "2個" gives 2, "B" and ""
// give 0.
void TestCatalogue::rowsFromFileNames_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("value");

    QTest::newRow("rank, name and count") << "1-液晶テレビ_2.jpg"
                                          << "1-液晶テレビ_2.jpg"
                                          << "1-液晶テレビ"
                                          << "2"
                                          << "液晶テレビ" << 2;
    QTest::newRow("no rank") << "液晶テレビ_2.jpg"
                             << "液晶テレビ_2.jpg"
                             << "液晶テレビ"
                             << "2"
                             << "液晶テレビ" << 2;
    // A second dash keeps the rank prefix in the displayed name.
    QTest::newRow("dash inside the name shows the whole label") << "1-液晶-テレビ_2.jpg"
                                                                << "1-液晶-テレビ_2.jpg"
                                                                << "1-液晶-テレビ"
                                                                << "2"
                                                                << "1-液晶-テレビ" << 2;
    QTest::newRow("no count") << "1-液晶テレビ.jpg"
                              << "1-液晶テレビ.jpg"
                              << "1-液晶テレビ.jpg"
                              << ""
                              << "液晶テレビ.jpg" << 0;
    QTest::newRow("dot inside the name hides the count") << "1-A.B_3.jpg"
                                                         << "1-A.B_3.jpg"
                                                         << "1-A.B"
                                                         << ""
                                                         << "A.B" << 0;
    QTest::newRow("underscore inside the name") << "1-A_B_3.jpg"
                                                << "1-A_B_3.jpg"
                                                << "1-A"
                                                << "B"
                                                << "A" << 0;
    QTest::newRow("no extension") << "2-B_5"
                                  << "2-B_5"
                                  << "2-B"
                                  << "5"
                                  << "B" << 5;
    QTest::newRow("count followed by words") << "3-C_2個.jpg"
                                             << "3-C_2個.jpg"
                                             << "3-C"
                                             << "2個"
                                             << "C" << 2;
    QTest::newRow("decomposed kana composed")
        << QStringLiteral("1-ケ\u3099ーム機_1.jpg") << "1-ゲーム機_1.jpg"
        << "1-ゲーム機"
        << "1"
        << "ゲーム機" << 1;
    // Half-width kana exist in Shift_JIS, so they pass unchanged.
    QTest::newRow("half-width kana stay Shift_JIS") << "4-ﾃｩ_1.jpg"
                                                    << "4-ﾃｩ_1.jpg"
                                                    << "4-ﾃｩ"
                                                    << "1"
                                                    << "ﾃｩ" << 1;
    QTest::newRow("outside Shift_JIS becomes ?") << "5-🎂_3.jpg"
                                                 << "5-?_3.jpg"
                                                 << "5-?"
                                                 << "3"
                                                 << "?" << 3;
}

// Each row is one file that is not a picture, so it must give exactly one row at picture index 0,
// with one slot in kp.
void TestCatalogue::rowsFromFileNames()
{
    QFETCH(QString, listed);
    QFETCH(QString, fileName);
    QFETCH(QString, label);
    QFETCH(QString, count);
    QFETCH(QString, display);
    QFETCH(int, value);

    TestStage t;
    t.writeBytes(QStringLiteral("item/") + listed, QByteArray("not a picture"));
    MainWin &w = t.open();
    QCOMPARE(w.kList.size(), 1);
    const PrizeRow &row = w.kList.at(0);
    QCOMPARE(row.fileName, fileName);
    QCOMPARE(row.label, label);
    QCOMPARE(row.countText, count);
    QCOMPARE(row.pictureIndex, 0);
    QCOMPARE(row.listedName, listed);
    QCOMPARE(displayName(row), display);
    QCOMPARE(countValue(row), value);
    QCOMPARE(w.kMax, 1);
    QCOMPARE(w.kp.size(), 1);
    // An entry that is no picture is still a prize, without a photo.
    QVERIFY(w.photoShelf->photo(0).isNull());
}

void TestCatalogue::listingOrderAndSkippedEntries()
{
    TestStage t;
    // The empty files give rows all the same; the dot file is left out.
    for (const char *name : {"2-Y_1.jpg", "10-X_1.jpg", ".hidden_4.jpg", "A_1.jpg"})
        t.writeBytes(QStringLiteral("item/") + QString::fromUtf8(name), QByteArray());
    QDir().mkpath(t.path(QStringLiteral("item/3-Z_2")));
    MainWin &w = t.open();

    QStringList labels;
    QList<int> indices;
    for (const PrizeRow &row : w.kList) {
        labels << row.label;
        indices << row.pictureIndex;
    }
    // Names compare as text, so 10- comes before 2-; a folder counts, a dot file does not.
    QCOMPARE(labels, (QStringList{"10-X", "2-Y", "3-Z", "A"}));
    QCOMPARE(indices, (QList<int>{0, 1, 2, 3}));
    QCOMPARE(w.kMax, 4);
    QCOMPARE(w.kp.size(), 4);
    // A_1.jpg sorts last, so its name is what dum.txt holds afterwards.
    QCOMPARE(fileBytes(t.path(QStringLiteral("dum.txt"))), QByteArray("A_1.jpg"));
}

void TestCatalogue::reloadFollowsTheFolder()
{
    TestStage t;
    writePhoto(t, QStringLiteral("1-A_2.png"), QSize(10, 10));
    writePhoto(t, QStringLiteral("2-B_1.png"), QSize(10, 10));
    MainWin &w = t.open();
    QCOMPARE(w.kList.size(), 2);

    afterANumber(w);
    QFile::remove(t.path(QStringLiteral("item/1-A_2.png")));
    w.LoadKeihin();
    QCOMPARE(w.kList.size(), 1);
    QCOMPARE(w.kList.at(0).label, QStringLiteral("2-B"));
    QCOMPARE(w.kList.at(0).pictureIndex, 0);
    QCOMPARE(w.kMax, 1);
    QCOMPARE(w.kp.size(), 1);
    // The reload disables the select button, though afterANumber had turned it on.
    QVERIFY(!w.sentakuBtn->isEnabled());

    QFile::remove(t.path(QStringLiteral("item/2-B_1.png")));
    w.LoadKeihin();
    QVERIFY(w.kList.isEmpty());
    QCOMPARE(w.kMax, 0);
    QVERIFY(w.kp.isEmpty());

    // Even without an item folder at all, a reload gives an empty catalogue rather than an error.
    QDir(t.path(QStringLiteral("item"))).removeRecursively();
    w.LoadKeihin();
    QVERIFY(w.kList.isEmpty());
    QCOMPARE(w.kMax, 0);
    QVERIFY(w.kp.isEmpty());
}

void TestCatalogue::cnvmojiRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("converted");

    QTest::newRow("ascii unchanged") << "1-TV_2.jpg"
                                     << "1-TV_2.jpg";
    QTest::newRow("voiced mark composed") << QStringLiteral("か\u3099") << "が";
    QTest::newRow("semi-voiced mark composed") << QStringLiteral("ハ\u309Aソコン") << "パソコン";
    QTest::newRow("half-width kana not read as UTF-8") << "ﾃｩ"
                                                       << "ﾃｩ";
    // NFC would turn it into 神 (U+795E), another character of Shift_JIS.
    QTest::newRow("compatibility ideograph kept") << QStringLiteral("\uFA19社") << QStringLiteral("\uFA19社");
    // The wave dash U+301C comes back as U+FF5E after the round trip.
    QTest::newRow("wave dash as Shift_JIS holds it") << "1-〜_1"
                                                     << "1-～_1";
    QTest::newRow("outside Shift_JIS becomes ?") << "a😀b"
                                                 << "a?b";
    QTest::newRow("empty name") << ""
                                << "";
}

void TestCatalogue::cnvmojiRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, converted);

    TestStage t;
    MainWin &w = t.open();
    QCOMPARE(w.Cnvmoji(name), converted);
    // Left in place holding the last name, in Shift_JIS, without a line end.
    QCOMPARE(fileBytes(t.path(QStringLiteral("dum.txt"))), text::encode(converted).bytes);
    // Only dum.txt itself may remain; no other file whose name starts with dum.txt, hidden ones
    // included, may be left beside it.
    const QStringList leftovers =
        QDir(t.path()).entryList({QStringLiteral("dum.txt*")}, QDir::Files | QDir::Hidden);
    QCOMPARE(leftovers, QStringList{QStringLiteral("dum.txt")});
}

// Rows with kind -1 put a folder at dum.txt; the others plant a link, a dangling link or a FIFO
// through PlantedFile.
void TestCatalogue::scratchThatIsNoFileStillConverts_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("link to a file outside") << int(PlantedFile::LinkToFile);
    QTest::newRow("dangling link") << int(PlantedFile::DanglingLink);
    QTest::newRow("FIFO") << int(PlantedFile::Fifo);
    QTest::newRow("folder") << -1;
}

void TestCatalogue::scratchThatIsNoFileStillConverts()
{
    QFETCH(int, kind);
    TestStage t;
    const QString listed = QStringLiteral("1-ケ\u3099ーム_2.png");
    writePhoto(t, listed, QSize(30, 20));
    std::optional<PlantedFile> planted;
    if (kind >= 0) {
        // made() confirms the special file is in place before the stage opens.
        planted.emplace(PlantedFile::Kind(kind), t.path(QStringLiteral("dum.txt")));
        QVERIFY(planted->made());
    } else {
        QVERIFY(QDir().mkpath(t.path(QStringLiteral("dum.txt"))));
    }
    MainWin &w = t.open();

    // The file is left alone, and the names take their trip through Shift_JIS in memory.
    QCOMPARE(w.Cnvmoji(QStringLiteral("か\u3099")), QStringLiteral("が"));
    QCOMPARE(w.kList.size(), 1);
    QCOMPARE(w.kList.at(0).fileName, QStringLiteral("1-ゲーム_2.png"));
    QCOMPARE(w.kList.at(0).countText, QStringLiteral("2"));
    QCOMPARE(w.photoShelf->photo(0).size(), QSize(30, 20));
    if (planted) {
        QVERIFY(planted->intact());
        QVERIFY(!planted->released());
    } else {
        // The folder is still a folder after the stage has run.
        QVERIFY(QFileInfo(t.path(QStringLiteral("dum.txt"))).isDir());
    }
}

void TestCatalogue::photoFoundUnderListedName_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("name");

    QTest::newRow("decomposed kana") << QStringLiteral("1-ケ\u3099ーム機_2.png") << "ゲーム機";
    QTest::newRow("outside Shift_JIS") << "1-🎂ケーキ_2.png"
                                       << "?ケーキ";
    QTest::newRow("wave dash") << "1-〜の旅_2.png"
                               << "～の旅";
}

void TestCatalogue::photoFoundUnderListedName()
{
    QFETCH(QString, listed);
    QFETCH(QString, name);

    TestStage t;
    writePhoto(t, listed, QSize(120, 90), QColor(200, 100, 0));
    MainWin &w = t.open();
    afterANumber(w);
    // The row's name differs from the name on disk, so the photo can only be found by the listed
    // name.
    QVERIFY(w.kList.at(0).fileName != listed);

    w.KeihinSelect();
    // 2900 ms later the selection has finished and FindTimer is off. The photo shows at its own
    // 120 × 90, which is smaller than the cut.
    t.advance(2900);
    QVERIFY(w.FindTimer->mode() == TimerMode::Off);
    QCOMPARE(w.kPhoto->backdrop().size(), QSize(120, 90));
    QCOMPARE(w.kPhoto->backdrop().pixelColor(60, 45), QColor(200, 100, 0));
    // The converted name, a carriage return and the remaining count: 1 of the 2 the file name
    // gives.
    QCOMPARE(w.kText->stageText(), name + QStringLiteral("\r残り 1"));
    QCOMPARE(w.titleboxt[1]->stageText(), name);

    // The introduction reads the folder itself, by the same name.
    w.shokaiBtn_Action();
    t.advance(100);
    QCOMPARE(w.kPhoto->backdrop().size(), QSize(120, 90));
    QCOMPARE(w.kText->stageText(), name + QStringLiteral("\r1"));
}

void TestCatalogue::photoKeepsTopLeftCorner_data()
{
    // An invalid expected size means loadPrizePhoto must return a null image.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("shown");

    QTest::newRow("large jpeg cut to the corner")
        << pictureBytes(cornerPhoto({1600, 1200}), "JPEG") << QSize(280, 200);
    QTest::newRow("large png cut to the corner")
        << pictureBytes(cornerPhoto({900, 700}), "PNG") << QSize(280, 200);
    QTest::newRow("exact size") << pictureBytes(cornerPhoto({280, 200}), "JPEG") << QSize(280, 200);
    QTest::newRow("small photo not padded") << pictureBytes(cornerPhoto({100, 60}), "JPEG") << QSize(100, 60);
    // Only the width is cut here, to 280; the height of 120 stays.
    QTest::newRow("wide and low") << pictureBytes(cornerPhoto({700, 120}), "PNG") << QSize(280, 120);
    QTest::newRow("bmp cut to the corner") << pictureBytes(cornerPhoto({500, 400}), "BMP") << QSize(280, 200);
    // Text bytes that are no picture at all.
    QTest::newRow("not a picture") << QByteArray("1-A_2.jpg") << QSize();
    QTest::newRow("truncated jpeg header")
        << pictureBytes(cornerPhoto({400, 300}), "JPEG").left(40) << QSize();
    QTest::newRow("empty file") << QByteArray() << QSize();
    // 12000 × 9000: a 108-megapixel phone photo; its corner is a few rows of decoding.
    QTest::newRow("108 megapixels") << tallerJpeg(cornerPhoto({12000, 208}), 9000, false) << QSize(280, 200);
    // 216 000 000 pixels of coefficients held at once: more than a stage may spend.
    QTest::newRow("progressive beyond memory")
        << tallerJpeg(cornerPhoto({12000, 208}), 18000, true) << QSize();
}

void TestCatalogue::photoKeepsTopLeftCorner()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, shown);

    TestStage t;
    t.writeBytes(QStringLiteral("item/1-A_2.jpg"), bytes);
    const QImage photo = loadPrizePhoto(t.path(QStringLiteral("item/1-A_2.jpg")));
    // A null QImage reports 0 × 0, so absent photos are compared as that size.
    QCOMPARE(photo.size(), shown.isValid() ? shown : QSize(0, 0));
    if (photo.isNull())
        return;
    // All of it from the red corner (JPEG blurs colours a little, most at the cut).
    for (const QPoint p : {QPoint(0, 0), QPoint(photo.width() - 6, photo.height() - 6)}) {
        const QColor c = photo.pixelColor(p);
        QVERIFY2(c.red() > 200 && c.blue() < 60, qPrintable(c.name()));
    }
}

void TestCatalogue::photoCornerAtShownSize_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // shownAs scales the whole cut: 280 × 200 shown as 140 × 100 halves it, so a 100 × 60 photo
    // comes out 50 × 30 and the 1600 × 1200 one doubled at 560 × 400.
    QTest::addColumn<QSize>("shownAs");
    QTest::addColumn<QSize>("size");

    QTest::newRow("camera jpeg at half size")
        << pictureBytes(cornerPhoto({1600, 1200}), "JPEG") << QSize(140, 100) << QSize(140, 100);
    QTest::newRow("camera jpeg at twice the size")
        << pictureBytes(cornerPhoto({1600, 1200}), "JPEG") << QSize(560, 400) << QSize(560, 400);
    QTest::newRow("small png at half size")
        << pictureBytes(cornerPhoto({100, 60}), "PNG") << QSize(140, 100) << QSize(50, 30);
    QTest::newRow("108 megapixels at half size")
        << tallerJpeg(cornerPhoto({12000, 208}), 9000, false) << QSize(140, 100) << QSize(140, 100);
}

void TestCatalogue::photoCornerAtShownSize()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, shownAs);
    QFETCH(QSize, size);

    TestStage t;
    t.writeBytes(QStringLiteral("item/1-A_2.jpg"), bytes);
    const QImage photo = loadPrizePhoto(t.path(QStringLiteral("item/1-A_2.jpg")), shownAs);
    QCOMPARE(photo.size(), size);
    // The corner only, scaled: red up to the cut.
    for (const QPoint p : {QPoint(0, 0), QPoint(photo.width() - 4, photo.height() - 4)}) {
        const QColor c = photo.pixelColor(p);
        QVERIFY2(c.red() > 200 && c.blue() < 60, qPrintable(c.name()));
    }
}

void TestCatalogue::photosArriveWithoutBeingAsked()
{
    TestStage t;
    writePhoto(t, QStringLiteral("1-A_1.png"), QSize(400, 300));
    writePhoto(t, QStringLiteral("2-B_1.png"), QSize(50, 40));
    t.writeBytes(QStringLiteral("item/3-C_1.png"), QByteArray("no picture"));
    MainWin &w = t.open();
    // QTRY_COMPARE processes events and retries until no photo is pending.
    QTRY_COMPARE(w.photoShelf->pending(), 0);
    QCOMPARE(w.kp.size(), 3);
    // 400 × 300 is cut to 280 × 200, 50 × 40 stays whole, and the file that is no picture gives a
    // null entry.
    QCOMPARE(w.kp.at(0).size(), QSize(280, 200));
    QCOMPARE(w.kp.at(1).size(), QSize(50, 40));
    QVERIFY(w.kp.at(2).isNull());

    // A reload abandons what was under way: nothing of the old folder lands in the new list.
    for (const char *name : {"1-A_1.png", "2-B_1.png", "3-C_1.png"})
        QFile::remove(t.path(QStringLiteral("item/") + QString::fromUtf8(name)));
    for (int i = 0; i < 20; ++i)
        writePhoto(t, QStringLiteral("%1-P_1.png").arg(i + 10), QSize(20 + i, 10));
    w.LoadKeihin();
    // Asked for directly, photo 19 is there at once: 20 + 19 = 39 wide.
    QCOMPARE(w.photoShelf->photo(19).size(), QSize(39, 10));
    // A second reload right after the first abandons its work; every one of the 20 sizes must then
    // match the new files.
    w.LoadKeihin();
    QTRY_COMPARE(w.photoShelf->pending(), 0);
    QCOMPARE(w.kp.size(), 20);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(w.kp.at(i).size(), QSize(20 + i, 10));
}

void TestCatalogue::keptPhotosStayBounded()
{
    TestStage t;
    // Forty more photos than may be kept.
    const int count = PhotoShelf::kMaxKept + 40;
    for (int i = 0; i < count; ++i)
        writePhoto(t, QStringLiteral("%1-P_1.png").arg(i + 100), QSize(10 + i, 10));
    MainWin &w = t.open();
    const auto kept = [&] {
        return std::count_if(w.kp.cbegin(), w.kp.cend(), [](const QImage &i) { return !i.isNull(); });
    };
    // As many as may be kept, in catalogue order; the others when the stage asks for them.
    QCOMPARE(t.photoLane.decoded.size(), PhotoShelf::kMaxKept);
    QCOMPARE(kept(), PhotoShelf::kMaxKept);
    QVERIFY(!w.photoShelf->has(count - 1));
    // Using photo 0 makes it the most recently used, so it survives what follows.
    w.photoShelf->photo(0); // A photo on show is used again
    w.photoShelf->want({count - 1, count - 2});
    // Wanting two more keeps the total at kMaxKept, so two others are dropped.
    QCOMPARE(kept(), PhotoShelf::kMaxKept);
    QCOMPARE(w.photoShelf->photo(count - 1).width(), 10 + count - 1);
    QCOMPARE(w.photoShelf->photo(count - 2).width(), 10 + count - 2);
    // The least recently used went.
    QVERIFY(w.photoShelf->has(0));
    QVERIFY(!w.photoShelf->has(1) && !w.photoShelf->has(2));
    // For a dropped index, nearest() returns a kept neighbour: here photo 0, 10 + 0 = 10 wide.
    QCOMPARE(w.photoShelf->nearest(1).width(), 10);
}

void TestCatalogue::specialFilesAreNoPhotos()
{
    TestStage t;
    // The real photo lane is used, so a photo read that never returns would stall this test.
    t.realPhotoLane = true;
    writePhoto(t, QStringLiteral("1-A_2.png"), QSize(30, 20));
    QDir().mkpath(t.path(QStringLiteral("item")));
    // A FIFO without a writer: opening it for reading would wait for ever.
    QCOMPARE(::mkfifo(QFile::encodeName(t.path(QStringLiteral("item/2-B_2.jpg"))).constData(), 0600), 0);
    // A folder given a picture's name.
    QDir().mkpath(t.path(QStringLiteral("item/3-C_2.jpg")));
    QVERIFY(loadPrizePhoto(t.path(QStringLiteral("item/2-B_2.jpg"))).isNull());
    QVERIFY(loadPrizePhoto(t.path(QStringLiteral("item/3-C_2.jpg"))).isNull());

    MainWin &stage = t.open();
    QCOMPARE(stage.kList.size(), 3);
    QTRY_COMPARE(stage.photoShelf->pending(), 0);
    QCOMPARE(stage.kp.at(0).size(), QSize(30, 20));
    QVERIFY(stage.kp.at(1).isNull() && stage.kp.at(2).isNull());
    afterANumber(stage);
    stage.KeihinSelect();
    t.advance(2900);
    // Selection finishes on time though two of the three entries cannot be read as photos.
    QCOMPARE(stage.FindTimer->mode(), TimerMode::Off);
}

// The generated main needs only the class declaration, so the slot defined below it is still run.
QTEST_MAIN(TestCatalogue)
void TestCatalogue::namesInShiftJisBytes()
{
    // Unpacked from an archive made on Windows: the names on disk are Shift_JIS bytes.
    TestStage t;
    QDir().mkpath(t.path(QStringLiteral("item")));
    QDir().mkpath(t.path(QStringLiteral("theme")));
    // Paths are built as raw bytes and written with POSIX calls, so the names on disk are the
    // Shift_JIS bytes and not Qt's encoding of them.
    const QByteArray item = QFile::encodeName(t.path(QStringLiteral("item"))) + '/';
    const QByteArray theme =
        QFile::encodeName(t.path(QStringLiteral("theme"))) + '/' + text::encode(QStringLiteral("花火")).bytes;
    QVERIFY(::mkdir(theme.constData(), 0755) == 0);
    auto put = [](const QByteArray &path, const QByteArray &data) {
        // O_EXCL makes the write fail rather than replace a file that already exists.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        // Each file must be written in full by a single call.
        QCOMPARE(::write(fd, data.constData(), size_t(data.size())), ssize_t(data.size()));
        ::close(fd);
    };
    QImage green(30, 20, QImage::Format_RGB32);
    green.fill(Qt::green);
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    put(item + text::encode(QStringLiteral("1-液晶テレビ_2.png")).bytes, pictureBytes(green, "PNG"));
    put(item + "2-B_1.png", pictureBytes(green, "PNG"));
    // A red 40 × 40 box.jpg, which the board backdrop must show at that size.
    put(theme + "/box.jpg", pictureBytes(red, "JPEG"));
    // Four bytes are enough: the sound file only has to exist under its name.
    put(theme + "/sound_s1.wav", "RIFF");
    // def.txt names the theme by its Unicode name, while the folder's name on disk is its
    // Shift_JIS bytes.
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), QStringLiteral("花火"), 6));
    MainWin &w = t.open();

    QCOMPARE(w.kList.size(), 2);
    const PrizeRow &row = w.kList.at(0);
    QCOMPARE(row.label, QStringLiteral("1-液晶テレビ"));
    QCOMPARE(row.countText, QStringLiteral("2"));
    QCOMPARE(displayName(row), QStringLiteral("液晶テレビ"));
    QCOMPARE(w.photoShelf->photo(0).size(), QSize(30, 20));
    // The plain ASCII entry reads as before, beside the Shift_JIS one.
    QCOMPARE(w.photoShelf->photo(1).size(), QSize(30, 20));

    // The theme is found under the name it shows, and its pictures are read.
    QVERIFY(t.dialogs.messages.isEmpty());
    QCOMPARE(w.result->backdrop().size(), QSize(40, 40));
    // Its sounds too: there is no default folder to take one from.
    const auto *spin = dynamic_cast<const FakeSound *>(w.msound[0].get());
    QVERIFY(spin);
    QVERIFY2(spin->name().endsWith(QStringLiteral("/sound_s1.wav")), qPrintable(spin->name()));
}

#include "tst_catalogue_win.moc"
