// The theme browser: miniatures of every theme, chosen with a click, sounds previewed.
#include "support/teststage.h"
#include "themes/themewin.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

const QColor kRed(220, 30, 30);
const QColor kBlue(30, 40, 210);
const QColor kStageColour(20, 160, 90);
const QColor kGrey(180, 180, 180);

// Builds the bytes of a one-colour JPEG in memory at quality 95 for writeTheme to put into a theme
// folder.
QByteArray jpeg(const QColor &colour, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// JPEG is lossy and the rim is drawn smooth: a colour comes back within a few steps.
bool near(const QColor &a, const QColor &b, int tolerance = 10)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

using Files = QMap<QString, QByteArray>;

// Makes the folder even with no files, since the theme list is built from folders; each file is
// written under its key exactly, case kept.
void writeTheme(TestStage &t, const QString &theme, const Files &files = {})
{
    QDir().mkpath(t.path(QStringLiteral("theme/") + theme));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        t.writeBytes(QStringLiteral("theme/") + theme + u'/' + it.key(), it.value());
}

// The four files hold only the bytes RIFF; the tests follow them by path in the sound log, never
// by content.
void writeSounds(TestStage &t, const QString &theme)
{
    for (const char *name : {"sound_s1.wav", "sound_s2.wav", "sound_k1.wav", "sound_k2.wav"})
        t.writeBytes(QStringLiteral("theme/%1/%2").arg(theme, QLatin1String(name)), "RIFF");
}

// Sound off, so that a preview has to turn it on.
void writeDef(TestStage &t, const QString &theme)
{
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), theme, 6, {{3, 0}}));
}

// Stands in for the settings window: its theme list holds the theme folder's sub-folders,
// and a change of row applies that theme as the display tab does.
struct Settings
{
    QWidget *window = nullptr;
    QComboBox *themelist = nullptr;
};

Settings settingsWindow(MainWin &w, const QStringList &extraRows = {})
{
    Settings s;
    // A top-level window with w as parent, deleted with w; the list is its child, so deleting the
    // window deletes the list too.
    s.window = new QWidget(&w, Qt::Window);
    s.themelist = new QComboBox(s.window);
    // Only folder entries under theme become rows, in the listing's order; extraRows follow
    // whether or not a folder exists for them.
    for (const FolderEntry &e : w.pf.folder.list(QStringLiteral("theme"))) {
        if (e.isFolder)
            s.themelist->addItem(e.name);
    }
    s.themelist->addItems(extraRows);
    // The current row is set before the connection exists, so building the settings does not apply
    // the theme again; a theme absent from the list leaves the index at −1.
    s.themelist->setCurrentIndex(s.themelist->findText(w.theme));
    QComboBox *list = s.themelist;
    // s.window is the context object, so the connection ends when the window is deleted; the
    // lambda holds its own copy of the list pointer because s is returned by value.
    QObject::connect(list, &QComboBox::currentIndexChanged, s.window, [&w, list](int row) {
        w.theme = list->itemText(row);
        w.Drawback();
        w.SoundSet();
    });
    return s;
}

ThemeWin *openBrowser(MainWin &w, QComboBox *list, QSize screen, int availableHeight = 10000)
{
    // setScreen comes before show so the first layout already uses the given screen; the default
    // height of 10000 leaves these tests uncapped.
    auto *b = new ThemeWin(w, list);
    b->setScreen(screen, availableHeight);
    b->show();
    return b;
}

void enter(QWidget *widget)
{
    // The event goes straight to the widget at local (5, 5); the real pointer does not move.
    const QPointF at(5, 5);
    QEnterEvent event(at, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &event);
}

void deleteClosed()
{
    // Runs pending deleteLater deletions; a closed browser stays alive, and QPointers to it stay
    // set, until this runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each private slot runs as one test, with the _data slots feeding rows to their namesakes.
class TestThemeWin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowGeometry_data();
    void windowGeometry();
    void boxdrawPixels_data();
    void boxdrawPixels();
    void unresolvedThemeLeavesItsPlaceEmpty();
    void clickChoosesThemeAndBrowserStays();
    void pointingMarksOneThumbnail();
    void lastThemeReachableOnSmallScreen();
    void preview_data();
    void preview();
    void closingEndsPreview();
    void showsOneBrowserAndBuildsClosedOneAfresh();
    void closesWhenListGoes();
};

void TestThemeWin::windowGeometry_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("availableHeight");
    QTest::addColumn<int>("themes");
    QTest::addColumn<int>("tw");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("lastPlace");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("1280 x 800: five to a row")
        << QSize(1280, 800) << 2000 << 5 << 128 << QSize(720, 190) << QPoint(4 * 138 + 20, 10) << false;
    QTest::newRow("1024 x 768, seven themes: two rows")
        << QSize(1024, 768) << 2000 << 7 << 106 << QSize(726, 290) << QPoint(20, 115) << false;
    QTest::newRow("no themes") << QSize(1024, 768) << 2000 << 0 << 106 << QSize(726, 90) << QPoint() << false;
    QTest::newRow("ten rows fit above the buttons")
        << QSize(1280, 800) << 2000 << 50 << 128 << QSize(720, 1090) << QPoint(4 * 138 + 20, 955) << false;
    // Eleven rows: the content of 1160 passes 1190 − 34, so the thumbnails scroll even though the
    // window is not capped.
    QTest::newRow("eleven rows scroll instead of hiding under the buttons")
        << QSize(1280, 800) << 2000 << 51 << 128 << QSize(720, 1190) << QPoint(20, 1060) << true;
    QTest::newRow("no taller than the screen allows")
        << QSize(1280, 800) << 760 << 40 << 128 << QSize(720, 760) << QPoint(4 * 138 + 20, 745) << true;
}

void TestThemeWin::windowGeometry()
{
    QFETCH(QSize, screen);
    QFETCH(int, availableHeight);
    QFETCH(int, themes);
    QFETCH(int, tw);
    QFETCH(QSize, window);
    QFETCH(QPoint, lastPlace);
    QFETCH(bool, scrolls);

    TestStage t;
    for (int i = 0; i < themes; ++i)
        writeTheme(t, QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')));
    writeDef(t, QString());
    MainWin &w = t.open();
    const Settings s = settingsWindow(w);
    // The list must hold exactly one row per folder written, which the tbox counts below rely on.
    QCOMPARE(s.themelist->count(), themes);
    ThemeWin *b = openBrowser(w, s.themelist, screen, availableHeight);

    QCOMPARE(b->geometry().tw, tw);
    QCOMPARE(b->size(), window);
    QCOMPARE(int(b->tbox.size()), themes);
    if (themes > 0) {
        QCOMPARE(b->tbox.back()->size(), QSize(tw, 100));
        QCOMPARE(b->tbox.back()->pos(), lastPlace);
    }
    // The row of buttons keeps its distance to the bottom edge; the thumbnails end above it.
    QCOMPARE(b->PushButton1->geometry(), QRect(20, window.height() - 34, 119, 20));
    QCOMPARE(b->sndBtn[1]->geometry(), QRect(322, window.height() - 34, 24, 24));
    QCOMPARE(b->StaticText2->y(), window.height() - 30);
    // The thumbnail area ends above the button row, so extra rows scroll instead of lying under
    // the buttons.
    QVERIFY(b->thumbnails()->geometry().bottom() < b->PushButton1->y());
    QCOMPARE(b->thumbnails()->verticalScrollBar()->maximum() > 0, scrolls);

    // Resizing moves only the bottom row; the thumbnails stay where they were built.
    b->resize(window.width() + 50, window.height() + 40);
    // The button row keeps its 34-pixel gap to the new bottom.
    QCOMPARE(b->PushButton1->y(), window.height() + 40 - 34);
    if (themes > 0)
        QCOMPARE(b->tbox.back()->pos(), lastPlace);
}

void TestThemeWin::boxdrawPixels_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("board");

    const QByteArray back = jpeg(kRed, QSize(4000, 3000));
    // The stage's board picture at its natural size: 0.1 of it is 34 x 55.
    const QByteArray box = jpeg(kBlue, QSize(340, 557));
    QTest::newRow("back.jpg and box.jpg") << Files{{"back.jpg", back}, {"box.jpg", box}} << kRed << true;
    QTest::newRow("without box.jpg no board") << Files{{"back.jpg", back}} << kRed << false;
    QTest::newRow("without back.jpg the stage colour") << Files{{"box.jpg", box}} << kStageColour << true;
    QTest::newRow("neither") << Files{} << kStageColour << false;
    // File names are matched without regard to case.
    QTest::newRow("names in other case") << Files{{"Back.JPG", back}, {"BOX.jpg", box}} << kRed << true;
    // Bytes that do not decode count as missing: the stage colour shows and no board is drawn.
    QTest::newRow("pictures that are no pictures")
        << Files{{"back.jpg", "not a picture"}, {"box.jpg", "nor this"}} << kStageColour << false;
}

void TestThemeWin::boxdrawPixels()
{
    QFETCH(Files, files);
    QFETCH(QColor, background);
    QFETCH(bool, board);

    TestStage t;
    writeTheme(t, QStringLiteral("A"), files);
    writeDef(t, QStringLiteral("A"));
    MainWin &w = t.open();
    // Set before the browser opens, because the expected fallback background is this colour.
    w.setBackgroundColor(kStageColour);
    const Settings s = settingsWindow(w);
    ThemeWin *b = openBrowser(w, s.themelist, QSize(1280, 800));
    QCOMPARE(b->tbox.size(), size_t(1));
    ThemeBox *box = b->tbox[0];
    QVERIFY(box);
    // At 1280 × 800 a thumbnail is tw = 128 wide and 100 tall.
    QCOMPARE(box->size(), QSize(128, 100));
    const QImage shot = box->grab().toImage();
    QCOMPARE(shot.size(), QSize(128, 100));
    // grab renders the box off screen, so the pixels checked are those the box paints itself.
    auto at = [&](int x, int y) { return shot.pixelColor(x, y); };
    auto check = [&](int x, int y, const QColor &want) {
        QVERIFY2(
            near(at(x, y), want),
            qPrintable(
                QStringLiteral("(%1, %2) is %3, not %4").arg(x).arg(y).arg(at(x, y).name(), want.name())));
    };

    // The background over the top 80 pixels, the name band below it.
    check(6, 6, background);
    check(120, 78, background);
    check(120, 85, Qt::white);
    // The stage oval: 42 pixels from (26, 15), grey inside a white rim.
    check(47, 36, kGrey);
    // The rim lies at x 26 and 26 + 42 − 1 = 67 and at y 15 and 56; one step outside each edge
    // must be background.
    check(26, 36, Qt::white);
    check(67, 36, Qt::white);
    check(47, 15, Qt::white);
    check(47, 56, Qt::white);
    check(25, 36, background);
    check(47, 14, background);
    check(47, 57, background);
    // The board, 34 x 55 from (69, 15), when there is a box.jpg.
    const QColor boardColour = board ? kBlue : background;
    // Board corners (69, 15) and (69 + 34 − 1, 15 + 55 − 1) = (102, 69), checked against the
    // pixels just outside at x 68, x 103 and y 70.
    check(69, 15, boardColour);
    check(102, 69, boardColour);
    check(85, 40, boardColour);
    check(68, 15, background);
    check(103, 40, background);
    check(85, 70, background);
    // The name, in black, on the band.
    int dark = 0;
    // Text can't be matched pixel for pixel across fonts, so the test counts dark pixels in the
    // band's left corner and wants more than five.
    for (int y = 81; y < 97; ++y) {
        for (int x = 0; x < 40; ++x)
            dark += at(x, y).lightness() < 80 ? 1 : 0;
    }
    QVERIFY(dark > 5);
}

void TestThemeWin::unresolvedThemeLeavesItsPlaceEmpty()
{
    TestStage t;
    writeTheme(t, QStringLiteral("A"));
    writeTheme(t, QStringLiteral("B"));
    writeDef(t, QStringLiteral("A"));
    MainWin &w = t.open();
    // Neither extra row has a folder when the list is built; C's folder is written before the
    // browser opens, so only the other extra row stays unresolved.
    const Settings s = settingsWindow(w, {QStringLiteral("消えたテーマ"), QStringLiteral("C")});
    writeTheme(t, QStringLiteral("C"));
    ThemeWin *b = openBrowser(w, s.themelist, QSize(1280, 800));
    QCOMPARE(b->tbox.size(), size_t(4));
    QVERIFY(b->tbox[0] && b->tbox[1] && b->tbox[3]);
    // The unresolved row keeps its slot as a null entry, and no box is built for it.
    QVERIFY(!b->tbox[2]);
    // C stays at grid place 3, leaving place 2 empty rather than moving up.
    QCOMPARE(b->tbox[3]->pos(), b->geometry().place(3));
    QCOMPARE(b->tbox[3]->toolTip(), QStringLiteral("C"));
}

void TestThemeWin::clickChoosesThemeAndBrowserStays()
{
    TestStage t;
    writeTheme(t, QStringLiteral("A"), {{"back.jpg", jpeg(kRed, QSize(160, 100))}});
    writeTheme(t, QStringLiteral("B"), {{"back.jpg", jpeg(kBlue, QSize(160, 100))}});
    writeDef(t, QStringLiteral("A"));
    MainWin &w = t.open();
    // near absorbs JPEG loss; pixel (5, 5) lies in the backdrop's solid colour.
    QVERIFY(near(w.view->backdrop().pixelColor(5, 5), kRed));
    const Settings s = settingsWindow(w);
    ThemeWin *b = openBrowser(w, s.themelist, QSize(1280, 800));

    // The click sets the list's row, which fires the settingsWindow connection that sets w.theme
    // and redraws the stage.
    QTest::mouseClick(b->tbox[1], Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(s.themelist->currentIndex(), 1);
    QCOMPARE(w.theme, QStringLiteral("B"));
    QVERIFY(near(w.view->backdrop().pixelColor(5, 5), kBlue));
    // Choosing a theme leaves the browser open.
    QVERIFY(b->isVisible());

    // The keyboard chooses the focused thumbnail the same way.
    b->tbox[0]->setFocus();
    // Return on the focused box chooses it exactly as a click does.
    QTest::keyClick(b->tbox[0], Qt::Key_Return);
    QCOMPARE(w.theme, QStringLiteral("A"));
    QVERIFY(near(w.view->backdrop().pixelColor(5, 5), kRed));
}

void TestThemeWin::pointingMarksOneThumbnail()
{
    TestStage t;
    for (const char *name : {"A", "B", "C"})
        writeTheme(t, QLatin1String(name));
    writeDef(t, QStringLiteral("B"));
    MainWin &w = t.open();
    const Settings s = settingsWindow(w);
    ThemeWin *b = openBrowser(w, s.themelist, QSize(1280, 800));
    auto marks = [&] {
        QList<bool> out;
        for (ThemeBox *box : b->tbox)
            out << box->marked();
        return out;
    };
    // The theme on the stage is marked when the browser opens.
    QCOMPARE(marks(), (QList<bool>{false, true, false}));

    enter(b->tbox[2]);
    // Entering C moves the single mark off B.
    QCOMPARE(marks(), (QList<bool>{false, false, true}));
    // The mark is drawn by the thumbnail itself, over the edge of its picture.
    const QImage picture = b->tbox[2]->picture();
    const QImage shown = b->tbox[2]->grab().toImage();
    const QColor ring = b->tbox[2]->palette().color(QPalette::Highlight);
    // With a tolerance of 2, the ring colour must show in the painted pixel and not already be in
    // the picture, so the box paints the mark on top.
    QVERIFY(near(shown.pixelColor(1, 40), ring, 2));
    QVERIFY(!near(picture.pixelColor(1, 40), ring, 2));
    // An unmarked box shows its picture unchanged at the same pixel.
    QCOMPARE(b->tbox[0]->grab().toImage().pixelColor(1, 40), b->tbox[0]->picture().pixelColor(1, 40));
    // Pointing marks without choosing; the mark stays when the pointer leaves.
    QCOMPARE(w.theme, QStringLiteral("B"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(b->tbox[2], &leave);
    QCOMPARE(marks(), (QList<bool>{false, false, true}));
}

void TestThemeWin::lastThemeReachableOnSmallScreen()
{
    TestStage t;
    constexpr int kThemes = 70; // 14 rows
    for (int i = 0; i < kThemes; ++i)
        writeTheme(t, QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')));
    writeDef(t, QStringLiteral("t00"));
    MainWin &w = t.open();
    const Settings s = settingsWindow(w);
    // An available height of 700 caps the window, so the later rows must scroll.
    ThemeWin *b = openBrowser(w, s.themelist, QSize(1024, 768), 700);
    QCOMPARE(b->height(), 700);

    ThemeBox *last = b->tbox.back();
    b->thumbnails()->ensureWidgetVisible(last);
    // The box's rectangle in the browser's own coordinates after scrolling, for comparison with
    // the button row.
    const QRect shown(last->mapTo(b, QPoint(0, 0)), last->size());
    // The bottom must clear the buttons and the top stay inside the window, so the last theme can
    // be clicked.
    QVERIFY2(shown.bottom() < b->PushButton1->y(), qPrintable(QString::number(shown.bottom())));
    QVERIFY(shown.top() >= 0);
    QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(w.theme, QStringLiteral("t69"));
}

void TestThemeWin::preview_data()
{
    // j indexes sndBtn: 0 previews the number sounds s1 then s2, and 1 the prize sounds k1 then
    // k2.
    QTest::addColumn<QList<QPair<int, int>>>("presses"); // (time in ms, j)
    QTest::addColumn<int>("until");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("looping");

    const QString s1 = QStringLiteral("theme/A/sound_s1.wav");
    const QString s2 = QStringLiteral("theme/A/sound_s2.wav");
    const QString k1 = QStringLiteral("theme/A/sound_k1.wav");
    const QString k2 = QStringLiteral("theme/A/sound_k2.wav");
    using Presses = QList<QPair<int, int>>;
    QTest::newRow("number sounds, still spinning at 1499 ms")
        << Presses{{0, 0}} << 1499 << QStringList{"loop " + s1} << QStringList{s1};
    // 1500 ms after the press the spin loop stops and the hit plays once.
    QTest::newRow("number sounds: spin, then the hit at 1500 ms")
        << Presses{{0, 0}} << 1500 << QStringList{"loop " + s1, "stop " + s1, "play " + s2} << QStringList{};
    QTest::newRow("prize sounds") << Presses{{0, 1}} << 1500
                                  << QStringList{"loop " + k1, "stop " + k1, "play " + k2} << QStringList{};
    // The second press restarts the 1.5 s wait at 1000 ms, so at 2499 both loops still run.
    QTest::newRow("prize pressed within 1.5 s: the wait restarts")
        << Presses{{0, 0}, {1000, 1}} << 2499 << QStringList{"loop " + s1, "loop " + k1}
        << QStringList{s1, k1};
    // At 2500 only the latest loop, k1, gets its stop and hit; s1 is left looping.
    QTest::newRow("prize pressed within 1.5 s: only the prize loop ends")
        << Presses{{0, 0}, {1000, 1}} << 2500
        << QStringList{"loop " + s1, "loop " + k1, "stop " + k1, "play " + k2} << QStringList{s1};
    QTest::newRow("number pressed twice: one hit, 1.5 s after the second")
        << Presses{{0, 0}, {1000, 0}} << 3000
        << QStringList{"loop " + s1, "loop " + s1, "stop " + s1, "play " + s2} << QStringList{};
}

void TestThemeWin::preview()
{
    using Presses = QList<QPair<int, int>>;
    QFETCH(Presses, presses);
    QFETCH(int, until);
    QFETCH(QStringList, log);
    QFETCH(QStringList, looping);

    TestStage t;
    writeTheme(t, QStringLiteral("A"));
    writeSounds(t, QStringLiteral("A"));
    writeDef(t, QStringLiteral("A"));
    MainWin &w = t.open();
    // def.txt switched sound off, so any sound that plays must come from the preview turning it
    // on.
    QVERIFY(!w.sFlag);
    QVERIFY(iconShows(w.soundBtn, w.pictures.get(QStringLiteral("s_off.gif"))));
    const Settings s = settingsWindow(w);
    ThemeWin *b = openBrowser(w, s.themelist, QSize(1280, 800));
    // mark and start let the checks skip sounds logged while opening and count times from the
    // browser's opening.
    const qsizetype mark = t.sound.log.size();
    const qint64 start = t.clock.now();

    for (auto [time, j] : presses) {
        // advance takes a step, so subtracting the fake clock's now lands on the absolute time
        // start + time.
        t.advance(start + time - t.clock.now());
        QTest::mouseClick(b->sndBtn[j], Qt::LeftButton);
        // soundNo follows the last button pressed.
        QCOMPARE(b->soundNo, j);
    }
    t.advance(start + until - t.clock.now());
    QCOMPARE(t.sound.log.mid(mark), log);
    QStringList stillLooping;
    // Only sounds still looping at the end are collected, in the order they were opened.
    for (const auto &sound : t.sound.opened) {
        if (sound->looping())
            stillLooping << sound->name();
    }
    QCOMPARE(stillLooping, looping);
    // The preview switched the stage's sound on, though the operator had it off.
    QVERIFY(w.sFlag);
    QVERIFY(iconShows(w.soundBtn, w.pictures.get(QStringLiteral("s_on.gif"))));
}

void TestThemeWin::closingEndsPreview()
{
    TestStage t;
    writeTheme(t, QStringLiteral("A"));
    writeSounds(t, QStringLiteral("A"));
    writeDef(t, QStringLiteral("A"));
    MainWin &w = t.open();
    const Settings s = settingsWindow(w);
    ThemeWin *b = openBrowser(w, s.themelist, QSize(1280, 800));
    const qsizetype mark = t.sound.log.size();
    QTest::mouseClick(b->sndBtn[0], Qt::LeftButton);
    // The browser closes with a third of the 1.5 s wait still to run.
    t.advance(500);
    QTest::mouseClick(b->PushButton1, Qt::LeftButton);
    deleteClosed();
    t.advance(5000);
    // No timer is left to end the spin loop: it ends with the window, without the hit.
    QCOMPARE(t.sound.log.mid(mark), (QStringList{"loop theme/A/sound_s1.wav", "stop theme/A/sound_s1.wav"}));
}

void TestThemeWin::showsOneBrowserAndBuildsClosedOneAfresh()
{
    TestStage t;
    writeTheme(t, QStringLiteral("A"));
    writeDef(t, QStringLiteral("A"));
    MainWin &w = t.open();
    const Settings s = settingsWindow(w);

    w.ThemeWinShow(s.themelist);
    // A QPointer, so the browser's later deletion shows as null.
    QPointer<ThemeWin> first = w.themeWin;
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->windowTitle(), QStringLiteral("テーマ一覧"));
    QCOMPARE(first->tbox.size(), size_t(1));
    first->showMinimized();
    // A second call reuses the open browser and restores it from minimized.
    w.ThemeWinShow(s.themelist);
    QCOMPARE(w.themeWin, first);
    QVERIFY(!first->isMinimized());

    // A theme added while the browser was closed shows up in the next one.
    first->close();
    deleteClosed();
    // Both the local pointer and w.themeWin read null once the closed browser is deleted.
    QVERIFY(!first);
    QVERIFY(!w.themeWin);
    writeTheme(t, QStringLiteral("B"));
    // The row is added by hand, because settingsWindow read the folders only once.
    s.themelist->addItem(QStringLiteral("B"));
    w.ThemeWinShow(s.themelist);
    QVERIFY(w.themeWin && w.themeWin->isVisible());
    // The new browser reads the list afresh, so B gets a box.
    QCOMPARE(w.themeWin->tbox.size(), size_t(2));
}

void TestThemeWin::closesWhenListGoes()
{
    TestStage t;
    writeTheme(t, QStringLiteral("A"));
    writeSounds(t, QStringLiteral("A"));
    writeDef(t, QStringLiteral("A"));
    MainWin &w = t.open();

    // The list alone goes: the browser closes.
    Settings s = settingsWindow(w);
    w.ThemeWinShow(s.themelist);
    QPointer<ThemeWin> browser = w.themeWin;
    // Deleting the list hides the browser at once, but its deletion waits for deleteClosed.
    delete s.themelist;
    QVERIFY(browser && !browser->isVisible());
    deleteClosed();
    QVERIFY(!w.themeWin);

    // The settings window goes during a preview: the browser goes with it and ends the loop.
    s = settingsWindow(w);
    w.ThemeWinShow(s.themelist);
    // Starts the prize preview so the k1 loop is running when the window goes.
    QTest::mouseClick(w.themeWin->sndBtn[1], Qt::LeftButton);
    // Deleting the window deletes the list as its child, and the browser goes with it.
    delete s.window;
    deleteClosed();
    QVERIFY(!w.themeWin);
    QCOMPARE(t.sound.log.last(), QStringLiteral("stop theme/A/sound_k1.wav"));
    t.advance(5000);
    // Five seconds later the last entry is still that stop, so the hit never plays.
    QCOMPARE(t.sound.log.last(), QStringLiteral("stop theme/A/sound_k1.wav"));
}

// QTEST_MAIN creates a QApplication, which these widget tests need.
QTEST_MAIN(TestThemeWin)
#include "tst_themewin_win.moc"
