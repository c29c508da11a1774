// Theme pictures on the stage: background, board backdrop, character pictures.
#include "app/opening.h"
#include "media/themefolder.h"
#include "support/teststage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// The four colours differ by far more than 8 steps in at least one channel, so near() cannot
// mistake one for another even after JPEG loss.
const QColor kRed(220, 30, 30);
const QColor kBlue(30, 40, 210);
const QColor kGreen(20, 180, 60);
const QColor kYellow(230, 200, 20);
// defWithTheme writes this colour into the definition, so rows with a filled board compare the
// board backdrop against it.
const QColor kBoardFill(10, 120, 200);

// A picture of one colour, its right half white when whiteRight (to see white turn transparent).
QByteArray picture(const QColor &colour, const char *format, QSize size = QSize(240, 130),
                   bool whiteRight = false)
{
    // RGB32 carries no alpha, so any see-through part of a character on the stage comes from how
    // the stage treats white, not from the file.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    if (whiteRight) {
        QPainter p(&image);
        // Width minus half the width covers odd widths: for 240 the white band starts at x = 120
        // and is 120 wide, and for 241 it would start at 120 and be 121 wide.
        p.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), Qt::white);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save leaves the buffer empty, which the stage then meets as an empty file.
    image.save(&buffer, format, 95);
    return bytes;
}

QByteArray jpeg(const QColor &colour, QSize size = QSize(200, 100))
{
    // The default 200 × 100 is the size openingShowsFilesAsTheyAreNow expects to see when theme
    // b's box.jpg is shown.
    return picture(colour, "JPG", size);
}

QByteArray chara(const QColor &colour)
{
    // PNG is lossless, so the right half stays exactly white; a JPEG would blur it into near-white
    // along the cut.
    return picture(colour, "PNG", QSize(240, 130), true);
}

// JPEG is lossy: a solid colour comes back within a few steps.
bool near(const QColor &a, const QColor &b)
{
    // Each channel may differ by at most 8: (220, 30, 30) matches (214, 36, 27) but not (205, 30,
    // 30).
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
           std::abs(a.blue() - b.blue()) <= 8;
}

QString describe(const QColor &c)
{
    // QColor::name() of an invalid colour would read as black, so failure messages print "none"
    // instead.
    return c.isValid() ? c.name() : QStringLiteral("none");
}

// The colour a backdrop shows at a point, invalid for no backdrop.
QColor shown(const QImage &image, QPoint at = QPoint(5, 5))
{
    // A null image maps to an invalid colour, so rows that expect no picture compare like for
    // like.
    return image.isNull() ? QColor() : image.pixelColor(at);
}

using Files = QMap<QString, QByteArray>;

void writeTheme(TestStage &t, const QString &theme, const Files &files)
{
    // The folder is created even when files is empty, which is how a test brings back a theme that
    // exists but holds nothing; an empty theme name creates theme itself.
    QDir().mkpath(t.path(QStringLiteral("theme/") + theme));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        t.writeBytes(QStringLiteral("theme/") + theme + u'/' + it.key(), it.value());
}

QString defWithTheme(const QString &theme, bool kback)
{
    // Entries 16 to 18 carry kBoardFill's red, green and blue. Entry 19 is 1 only with kback, and
    // the data rows show it gives a 340 × 550 board fill when no box.jpg applies.
    return defText(1, 75, QStringLiteral("T"), theme, 6,
                   {{3, 0},
                    {16, kBoardFill.red()},
                    {17, kBoardFill.green()},
                    {18, kBoardFill.blue()},
                    {19, kback ? 1 : 0}});
}

} // namespace

class TestBackground : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void appliesThemePictures_data();
    void appliesThemePictures();
    void charactersDrawWhiteTransparent();
    void missingThemeReportedOnceAndStageKept();
    void missingThemeAtOpeningGivesOneMessage();
    void emptyThemeIsPlainStage();
    void resizeRestretchesFromCachedPicture();
    void changedFileIsDecodedAgain();
    void keepsOnlyCurrentThemePictures();
    void openingShowsFilesAsTheyAreNow_data();
    void openingShowsFilesAsTheyAreNow();
};

// Each row gives theme files and what must show. An invalid colour means that backdrop must be
// null. characters holds one entry for each of hitbox 0 to 3.
void TestBackground::appliesThemePictures_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<bool>("kback");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("board");
    QTest::addColumn<QSize>("boardSize");
    QTest::addColumn<QList<QColor>>("characters");

    const QColor none;
    const QList<QColor> noCharacters{none, none, none, none};
    QTest::newRow("only back.jpg") << Files{{"back.jpg", jpeg(kRed)}} << false << kRed << none << QSize()
                                   << noCharacters;
    QTest::newRow("only back.jpg, board filled")
        << Files{{"back.jpg", jpeg(kRed)}} << true << kRed << kBoardFill << QSize(340, 550) << noCharacters;
    // box.jpg wins over the kback fill and keeps its own 300 × 400 size rather than the 340 × 550
    // of the fill.
    QTest::newRow("box.jpg outranks the board fill")
        << Files{{"box.jpg", jpeg(kBlue, QSize(300, 400))}} << true << none << kBlue << QSize(300, 400)
        << noCharacters;
    // A numbered character picture serves only its own slot, so slots 0, 1 and 3 stay empty
    // without chara.png.
    QTest::newRow("chara2.png without chara.png")
        << Files{{"chara2.png", chara(kGreen)}} << false << none << none << QSize()
        << QList<QColor>{none, none, kGreen, none};
    // chara.png fills slot 0 and every numbered slot without its own file: slots 0 to 2 green,
    // slot 3 its own yellow.
    QTest::newRow("chara.png with chara3.png")
        << Files{{"chara.png", chara(kGreen)}, {"chara3.png", chara(kYellow)}} << false << none << none
        << QSize() << QList<QColor>{kGreen, kGreen, kGreen, kYellow};
    QTest::newRow("every character its own")
        << Files{{"chara.png", chara(kGreen)},
                 {"chara1.png", chara(kRed)},
                 {"chara2.png", chara(kBlue)},
                 {"chara3.png", chara(kYellow)}}
        << false << none << none << QSize() << QList<QColor>{kGreen, kRed, kBlue, kYellow};
    QTest::newRow("empty theme folder, board filled")
        << Files{} << true << none << kBoardFill << QSize(340, 550) << noCharacters;
    // File names are matched regardless of letter case.
    QTest::newRow("names in other case")
        << Files{{"BACK.JPG", jpeg(kRed)}, {"Chara.PNG", chara(kGreen)}} << false << kRed << none << QSize()
        << QList<QColor>{kGreen, kGreen, kGreen, kGreen};

    // Files that are there but are no pictures count as missing.
    const QByteArray junk("これは画像ではありません\n");
    QTest::newRow("corrupt back.jpg")
        << Files{{"back.jpg", junk}} << false << none << none << QSize() << noCharacters;
    QTest::newRow("corrupt box.jpg, board filled")
        << Files{{"box.jpg", junk}} << true << none << kBoardFill << QSize(340, 550) << noCharacters;
    // A corrupt chara.png is no fallback, so slots 0, 2 and 3 stay empty while slot 1 shows its
    // own file.
    QTest::newRow("corrupt chara.png beside chara1.png")
        << Files{{"chara.png", junk}, {"chara1.png", chara(kRed)}} << false << none << none << QSize()
        << QList<QColor>{none, kRed, none, none};
    // A zero-byte chara3.png counts as missing, so slot 3 falls back to chara.png.
    QTest::newRow("empty chara3.png")
        << Files{{"chara.png", chara(kGreen)}, {"chara3.png", QByteArray()}} << false << none << none
        << QSize() << QList<QColor>{kGreen, kGreen, kGreen, kGreen};
    // The header claims 60000 x 60000 pixels: refused without decoding.
    QByteArray huge = jpeg(kRed, QSize(16, 16));
    // The first SOF0 marker is found. By the JPEG layout, the four bytes from sof + 5 are its
    // two-byte height and two-byte width, patched below.
    const qsizetype sof = huge.indexOf("\xff\xc0");
    QVERIFY(sof > 0);
    huge[sof + 5] = char(0xea);
    huge[sof + 6] = char(0x60);
    huge[sof + 7] = char(0xea);
    huge[sof + 8] = char(0x60);
    // Both pictures carry the patched header. The back stays empty, the board falls back to the
    // fill, and no message appears because the theme folder exists.
    QTest::newRow("back.jpg claiming a huge size") << Files{{"back.jpg", huge}, {"box.jpg", huge}} << true
                                                   << none << kBoardFill << QSize(340, 550) << noCharacters;
    // A camera photo beyond the decoder's memory limit at full size: decoded smaller.
    QTest::newRow("back.jpg of 34 megapixels") << Files{{"back.jpg", jpeg(kBlue, QSize(8200, 4200))}} << false
                                               << kBlue << none << QSize() << noCharacters;
    // Cut in the middle of its data: what arrived shows, the rest stays grey; never a crash.
    const QByteArray whole = jpeg(kRed, QSize(400, 300));
    // The sample at (5, 5) lies in the top rows, which fall within the half of the bytes that
    // remain, so red is expected there.
    QTest::newRow("truncated back.jpg") << Files{{"back.jpg", whole.left(whole.size() / 2)}} << false << kRed
                                        << none << QSize() << noCharacters;
}

// Opens a stage with the row's files in a theme folder with a non-ASCII name, then checks the
// window backdrop, the board backdrop and the four character backdrops in turn.
void TestBackground::appliesThemePictures()
{
    QFETCH(Files, files);
    QFETCH(bool, kback);
    QFETCH(QColor, background);
    QFETCH(QColor, board);
    QFETCH(QSize, boardSize);
    QFETCH(QList<QColor>, characters);

    TestStage t;
    writeTheme(t, QStringLiteral("テスト"), files);
    t.writeText(QStringLiteral("def.txt"), defWithTheme(QStringLiteral("テスト"), kback));
    MainWin &w = t.open();
    // No row, however broken or oversized its files, may raise a message; pictures that fail to
    // read simply count as absent.
    QVERIFY(t.dialogs.messages.isEmpty());

    const QImage back = w.view->backdrop();
    // With an expected colour the sample must be near it; with none the backdrop must be null. The
    // failure text names what was actually shown.
    QVERIFY2(background.isValid() ? near(shown(back), background) : back.isNull(),
             qPrintable(describe(shown(back))));
    // The window paints its plain colour exactly when no background picture is set.
    QCOMPARE(w.view->paintsColor(), !background.isValid());
    if (background.isValid()) {
        // Stretched over the whole window, whatever the picture's own size.
        QCOMPARE(back.size(), w.view->size());
        QCOMPARE(back.depth(), 32);
        // What the window shows in a corner no element covers.
        const QImage screen = w.view->grab().toImage();
        // grab() renders the view with its children, so this checks that the picture reaches what
        // is drawn, at a corner no element covers.
        QVERIFY(near(screen.pixelColor(3, 3), background));
    }

    const QImage box = w.result->backdrop();
    QVERIFY2(board.isValid() ? near(shown(box), board) : box.isNull(), qPrintable(describe(shown(box))));
    if (board.isValid())
        QCOMPARE(box.size(), boardSize);

    for (int n = 0; n < 4; ++n) {
        const QImage c = w.hitbox[n]->backdrop();
        QVERIFY2(characters[n].isValid() ? near(shown(c), characters[n]) : c.isNull(),
                 qPrintable(QStringLiteral("hitbox(%1) shows %2").arg(n).arg(describe(shown(c)))));
    }
}

// Character 0 is green on its left half and white on its right. With back filled blue and Noop
// hidden, the white half must show the blue through it while the green half covers it.
void TestBackground::charactersDrawWhiteTransparent()
{
    TestStage t;
    writeTheme(t, QStringLiteral("a"), {{"chara.png", chara(kGreen)}});
    t.writeText(QStringLiteral("def.txt"), defWithTheme(QStringLiteral("a"), false));
    MainWin &w = t.open();
    w.back->setFillColor(kBlue);
    w.Noop->hide();
    w.hitbox[0]->show();
    // On the stage the white half lets the oval show through; the coloured half covers it.
    const QImage screen = w.back->grab().toImage();
    // Sample points are offsets from hitbox 0's position, taken as coordinates in back's grab. x =
    // 60 and x = 180 fall either side of the 240-wide picture's middle at 120, and y = 20 lies
    // within its 130 rows.
    const QPoint origin = w.hitbox[0]->pos();
    QVERIFY(near(screen.pixelColor(origin + QPoint(60, 20)), kGreen));
    QVERIFY(near(screen.pixelColor(origin + QPoint(180, 20)), kBlue));
}

// A theme found missing raises one message. Calling Drawback again for the same missing theme adds
// none, while a change of theme or a found-again folder makes the next loss count anew. Pictures
// already applied stay in place.
void TestBackground::missingThemeReportedOnceAndStageKept()
{
    TestStage t;
    writeTheme(t, QStringLiteral("a"), {{"back.jpg", jpeg(kRed)}, {"chara.png", chara(kGreen)}});
    t.writeText(QStringLiteral("def.txt"), defWithTheme(QStringLiteral("a"), false));
    MainWin &w = t.open();
    const QString missing = QStringLiteral("指定されたテーマフォルダーがありません。");
    QVERIFY(t.dialogs.messages.isEmpty());

    // The theme folder is deleted while the program runs.
    QVERIFY(QDir(t.path(QStringLiteral("theme/a"))).removeRecursively());
    w.Drawback();
    QCOMPARE(t.dialogs.messages, QStringList{missing});
    // Dragging a window edge: many resize events, no more boxes, the pictures in place stay.
    for (int i = 0; i < 5; ++i) {
        w.resize(w.width() + 20, w.height() + 10);
        QApplication::processEvents();
    }
    QCOMPARE(t.dialogs.messages.size(), 1);
    QVERIFY(near(shown(w.view->backdrop()), kRed));
    QVERIFY(near(shown(w.hitbox[2]->backdrop()), kGreen));
    // A missing theme does not block the stage: the start button stays enabled.
    QVERIFY(w.startBtn->isEnabled());

    // Another missing theme chosen: reported once more. The first one again: reported again.
    w.theme = QStringLiteral("b");
    w.Drawback();
    // The repeat for theme b adds nothing, so the three calls raise the count from 1 to 3, not to
    // 4.
    w.Drawback();
    w.theme = QStringLiteral("a");
    w.Drawback();
    QCOMPARE(t.dialogs.messages, (QStringList{missing, missing, missing}));

    // Back in place, then gone again: reported again.
    writeTheme(t, QStringLiteral("a"), {});
    // The folder exists again but is empty, so the back picture is dropped rather than kept, and
    // the next loss is reported again.
    w.Drawback();
    QVERIFY(w.view->backdrop().isNull());
    QVERIFY(QDir(t.path(QStringLiteral("theme/a"))).removeRecursively());
    w.Drawback();
    QCOMPARE(t.dialogs.messages.size(), 4);
}

// A def.txt naming an absent theme gives exactly one message during opening, and nothing is
// applied, not even the kback board fill.
void TestBackground::missingThemeAtOpeningGivesOneMessage()
{
    TestStage t;
    // Another theme folder exists, so only the named folder is missing, not theme itself.
    QDir().mkpath(t.path(QStringLiteral("theme/ある")));
    t.writeText(QStringLiteral("def.txt"), defWithTheme(QStringLiteral("ない"), true));
    MainWin &w = t.open();
    QCOMPARE(t.dialogs.messages, QStringList{QStringLiteral("指定されたテーマフォルダーがありません。")});
    // Nothing is set: the window shows its colour.
    QVERIFY(w.view->backdrop().isNull());
    QVERIFY(w.result->backdrop().isNull());
    QVERIFY(w.view->paintsColor());
}

void TestBackground::emptyThemeIsPlainStage()
{
    // A theme folder directly holding pictures is no theme: files in "theme" are ignored.
    TestStage t;
    // An empty theme name puts back.jpg straight into theme/.
    writeTheme(t, QString(), {{"back.jpg", jpeg(kRed)}});
    t.writeText(QStringLiteral("def.txt"), defWithTheme(QString(), true));
    MainWin &w = t.open();
    QVERIFY(t.dialogs.messages.isEmpty());
    QVERIFY(w.view->backdrop().isNull());
    QVERIFY(w.view->paintsColor());
    // Unlike a missing theme, an empty name raises no message, so the kback board fill still
    // applies.
    QVERIFY(near(shown(w.result->backdrop()), kBoardFill));
}

void TestBackground::resizeRestretchesFromCachedPicture()
{
    TestStage t;
    // Left half red, right half blue: a stretch keeps the halves at half the window.
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(kRed);
    // The temporary QPainter ends at the semicolon, so the painting is finished before the image
    // is saved.
    QPainter(&image).fillRect(50, 0, 50, 60, kBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // PNG bytes under the name back.jpg: the picture is read by its content, and the red/blue cut
    // stays exact.
    writeTheme(t, QStringLiteral("a"), {{"back.jpg", bytes}});
    t.writeText(QStringLiteral("def.txt"), defWithTheme(QStringLiteral("a"), false));
    MainWin &w = t.open();
    const int decodes = w.media.pictures.decodes();
    // Opening decodes the one picture once.
    QCOMPARE(decodes, 1);

    // For a view 1000 wide, samples fall at x = 250 (red) and x = 750 (blue), each at half the
    // height.
    for (QSize size : {QSize(1000, 760), QSize(640, 480), QSize(1280, 800)}) {
        w.resize(size);
        QApplication::processEvents();
        const QImage back = w.view->backdrop();
        QCOMPARE(back.size(), w.view->size());
        const int y = back.height() / 2;
        QVERIFY(near(back.pixelColor(back.width() / 4, y), kRed));
        QVERIFY(near(back.pixelColor(back.width() * 3 / 4, y), kBlue));
    }
    // An unchanged decode count shows every resize restretched the cached picture.
    QCOMPARE(w.media.pictures.decodes(), decodes);
}

void TestBackground::changedFileIsDecodedAgain()
{
    TestStage t;
    writeTheme(t, QStringLiteral("a"), {{"box.jpg", jpeg(kRed)}});
    t.writeText(QStringLiteral("def.txt"), defWithTheme(QStringLiteral("a"), false));
    MainWin &w = t.open();
    QVERIFY(near(shown(w.result->backdrop()), kRed));

    // The theme maker saves a new picture while the stage runs.
    const QString path = t.path(QStringLiteral("theme/a/box.jpg"));
    t.writeBytes(QStringLiteral("theme/a/box.jpg"), jpeg(kGreen));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Moving the modification time 5 s ahead makes it differ from the time seen at opening, even
    // where a rewrite within the same second would keep it, so Drawback decodes the file again.
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    w.Drawback();
    QVERIFY(near(shown(w.result->backdrop()), kGreen));
}

// changeTheme chooses between def.txt naming theme b and theme a's pictures being replaced;
// startedByStart adds a prefetch before the window is built.
void TestBackground::openingShowsFilesAsTheyAreNow_data()
{
    QTest::addColumn<bool>("changeTheme");
    QTest::addColumn<bool>("startedByStart");
    QTest::newRow("def.txt names another theme") << true << false;
    QTest::newRow("the picture is replaced") << false << false;
    QTest::newRow("def.txt changed after the start's guess") << true << true;
    QTest::newRow("picture replaced after the start's guess") << false << true;
}

void TestBackground::openingShowsFilesAsTheyAreNow()
{
    // The window starts decoding the theme's pictures as it is built; whatever changes before
    // it opens, the opening shows the files as they are then.
    QFETCH(bool, changeTheme);
    QFETCH(bool, startedByStart);
    TestStage t;
    writeTheme(t, QStringLiteral("a"), {{"back.jpg", jpeg(kRed)}, {"box.jpg", jpeg(kRed)}});
    writeTheme(t, QStringLiteral("b"), {{"back.jpg", jpeg(kGreen)}, {"box.jpg", jpeg(kGreen)}});
    t.writeText(QStringLiteral("def.txt"), defWithTheme(QStringLiteral("a"), false));
    // When startedByStart holds, prefetchOpeningPictures fills this cache before the window exists
    // and the stage is handed it. The check below proves that this early guess gives way to the
    // files as they are at show time.
    PictureCache started;
    if (startedByStart) {
        prefetchOpeningPictures(started, t.path());
        t.startPictures = &started;
    }
    // open(false) builds the window without showing it, so the changes below fall between building
    // and opening.
    MainWin &w = t.open(false);
    if (changeTheme) {
        t.writeText(QStringLiteral("def.txt"), defWithTheme(QStringLiteral("b"), false));
    } else {
        // The replacements are 210 × 110, so the size check tells them apart from theme b's 200 ×
        // 100 pictures.
        for (const char *name : {"back.jpg", "box.jpg"})
            t.writeBytes(QStringLiteral("theme/a/") + QLatin1String(name), jpeg(kGreen, QSize(210, 110)));
    }
    w.show();
    QApplication::processEvents();
    QVERIFY2(near(shown(w.view->backdrop()), kGreen), qPrintable(describe(shown(w.view->backdrop()))));
    QVERIFY2(near(shown(w.result->backdrop()), kGreen), qPrintable(describe(shown(w.result->backdrop()))));
    // The board picture keeps its own size, which tells which file was shown.
    QCOMPARE(w.result->backdrop().size(), changeTheme ? QSize(200, 100) : QSize(210, 110));
}

// With back.jpg, box.jpg and chara.png in each theme, three pictures are kept after every switch:
// those of the current theme alone.
void TestBackground::keepsOnlyCurrentThemePictures()
{
    // Browsing through themes must not pile up every theme's decoded pictures.
    TestStage t;
    for (const QString &theme : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        writeTheme(t, theme,
                   {{"back.jpg", jpeg(kRed)}, {"box.jpg", jpeg(kBlue)}, {"chara.png", chara(kGreen)}});
    t.writeText(QStringLiteral("def.txt"), defWithTheme(QStringLiteral("a"), false));
    MainWin &w = t.open();
    for (const QString &theme : {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}) {
        w.theme = theme;
        w.Drawback();
        QCOMPARE(w.media.pictures.kept(), 3);
        QVERIFY(near(shown(w.result->backdrop()), kBlue));
    }
}

QTEST_MAIN(TestBackground)
#include "tst_background_win.moc"
