/*
 * Qt Test suite that drives the bingo stage window (MainWin) through a TestStage harness and
 * checks how keys, menu items, buttons and accessibility actions change what the stage shows. Each
 * test builds its own TestStage, may write def.txt, prize images or sounds into its event folder
 * before calling t.open(), then presses keys or triggers menu actions and moves the harness clock
 * with t.advance or finishSpin. Helpers in the anonymous namespace encode prize images, deliver
 * pointer moves to the window or to an open menu, and reduce a window to a StageLook snapshot. The
 * reset tests build two stages, one reset while idle and one reset in the middle of an activity,
 * and require their snapshots to be equal.
 */
#include "support/teststage.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Renders an icon to a 24x24 image so two icons can be compared by pixels, since QIcon itself
// offers no value comparison.
QImage picture(const QIcon &icon)
{
    return icon.pixmap(24, 24).toImage();
}

// Prize photos in the event folder.
void writePrizes(TestStage &t, const QStringList &names)
{
    // Every prize gets the same yellow 16x12 PNG, so only the file name differs from one prize to
    // the next.
    for (const QString &name : names) {
        QImage image(QSize(16, 12), QImage::Format_RGB32);
        image.fill(Qt::yellow);
        QByteArray bytes;
        // The image is encoded into memory through a QBuffer, and writeBytes then stores those
        // bytes under item/ in the event folder.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        t.writeBytes(QStringLiteral("item/") + name, bytes);
    }
}

// The pointer moving to a point of the window (y from its top edge) over a widget, which may
// be a menu open above the stage.
void movePointer(QWidget *over, MainWin &w, int x, int y)
{
    // The window point goes to global coordinates and then back into the target widget's own
    // coordinates, so the same window position can be sent to a popup menu whose origin differs
    // from the window's.
    const QPoint global = w.mapToGlobal(QPoint(x, y));
    QMouseEvent move(QEvent::MouseMove, over->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the move synchronously, so the caller can check the menu bar's state
    // right after this returns.
    QApplication::sendEvent(over, &move);
}

// What the audience sees on the stage and what the operator can press.
struct StageLook
{
    bool numberShown = false;
    QString number;
    bool openingShown = false;
    bool photoShown = false;
    bool badgeShown = false;
    QString caption;
    QString title;
    QList<bool> characters;
    QString start;
    bool startEnabled = false;
    QString prize;
    bool prizeEnabled = false;
    bool introEnabled = false;
    QString board;
    bool boardEnabled = false;
    bool boardOn = false;
    QList<int> timers; // opening, spin, pause, roulette, introduction
    int prizesToIntroduce = 0;
    // The defaulted comparison checks every field, so a single visible part, button text or timer
    // mode that differs makes QCOMPARE fail.
    bool operator==(const StageLook &) const = default;
};

// Lets QCOMPARE print both snapshots when they differ; the state saver undoes nospace on the
// caller's stream.
QDebug operator<<(QDebug d, const StageLook &s)
{
    QDebugStateSaver saver(d);
    return d.nospace() << "number " << s.numberShown << ' ' << s.number << ", opening " << s.openingShown
                       << ", photo " << s.photoShown << ", badge " << s.badgeShown << ", caption "
                       << s.caption << ", title " << s.title << ", characters " << s.characters << ", start "
                       << s.start << ' ' << s.startEnabled << ", prize " << s.prize << ' ' << s.prizeEnabled
                       << ", intro " << s.introEnabled << ", board " << s.board << ' ' << s.boardEnabled
                       << ' ' << s.boardOn << ", timers " << s.timers << ", to introduce "
                       << s.prizesToIntroduce;
}

StageLook lookOf(const MainWin &w)
{
    StageLook s;
    s.numberShown = !w.No->isHidden();
    // Number text is recorded only while the number is visible, so leftover text in a hidden
    // widget does not count as a difference.
    s.number = s.numberShown ? w.No->stageText() : QString();
    s.openingShown = !w.Noop->isHidden();
    // The photo counts as shown only when its widget is visible and it also has a non-null
    // backdrop.
    s.photoShown = !w.kPhoto->isHidden() && !w.kPhoto->backdrop().isNull();
    s.badgeShown = !w.keteibox->isHidden();
    s.caption = w.kText->stageText();
    s.title = w.titleboxt[1]->stageText();
    // One entry per hitbox in its list order, true when that character is visible.
    for (const PictureCanvas *h : w.hitbox)
        s.characters << !h->isHidden();
    s.start = w.startBtn->text();
    s.startEnabled = w.startBtn->isEnabled();
    s.prize = w.sentakuBtn->text();
    s.prizeEnabled = w.sentakuBtn->isEnabled();
    s.introEnabled = w.shokaiBtn->isEnabled();
    s.board = w.kakuBtn->text();
    s.boardEnabled = w.kakuBtn->isEnabled();
    s.boardOn = w.kakuBtn->isChecked();
    // The order here has to match the comment on the timers field; modes are stored as int so they
    // can be listed and printed.
    for (const Timer *timer :
         {w.opent.get(), w.Stimer.get(), w.autoTimer.get(), w.FindTimer.get(), w.kTime.get()})
        s.timers << int(timer->mode());
    s.prizesToIntroduce = w.kMax;
    return s;
}

// A stage with two prizes, after the given number of draws.
MainWin &stageAfterDraws(TestStage &t, int draws, int prizeStop)
{
    writePrizes(t, {QStringLiteral("1-ペア旅行券_1.png"), QStringLiteral("2-米_3.png")});
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QString(), 6, {{2, 10}, {8, 2}, {22, prizeStop}}));
    MainWin &w = t.open();
    for (int i = 0; i < draws; ++i) {
        // Each Return starts a draw, and finishSpin runs it to its end before the next one starts.
        QTest::keyClick(w.view, Qt::Key_Return);
        finishSpin(t);
    }
    return w;
}

// Triggers the reset menu item, then lets the clock run on so the result is compared only after
// every timer the reset started or stopped has settled.
void reset(TestStage &t)
{
    t.win().MenuBar1->item(QStringLiteral("intmenu"))->trigger();
    // Long enough for anything left running to complete.
    t.advance(10000);
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that QFETCH and QTEST
// read in the slot of the same name.
class TestControls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void returnKeyPressesStart();
    void spaceKeyFollowsPrizeButton();
    void zTogglesNoticeLine();
    void menuBarFollowsPointerInFullScreen_data();
    void menuBarFollowsPointerInFullScreen();
    void buttonAndMenuToggleTheirOwnParts();
    void fullScreenKeys();
    void screenStaysAwakeInFullScreen_data();
    void screenStaysAwakeInFullScreen();
    void screenSaverReleasedAtQuit();
    void resetAfterDraws();
    void resetDuringSpinDrawsNothing();
    void resetDuringAutomaticPause();
    void linkItemsOpenHelpPages();
    void movieKeysReachTheMovie();
    void closingTheStageEndsTheProgram();
    void barStaysOverAnOpenMenuAndComesBackOutOfFullScreen_data();
    void barStaysOverAnOpenMenuAndComesBackOutOfFullScreen();
    void menuShortcutsWorkWithoutTheBar_data();
    void menuShortcutsWorkWithoutTheBar();
    void resetDuringAnActivityLeavesTheStageAsBetweenDraws_data();
    void resetDuringAnActivityLeavesTheStageAsBetweenDraws();
    void resetEndsTheIntroduction_data();
    void resetEndsTheIntroduction();
    void returnDuringRouletteDrawsNoNumber_data();
    void returnDuringRouletteDrawsNoNumber();
    void togglesActHoweverTheyFlip_data();
    void togglesActHoweverTheyFlip();
};

void TestControls::returnKeyPressesStart()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QString(), 6, {{1, 1}, {2, 10}}));
    MainWin &w = t.open();
    QTest::keyClick(w.view, Qt::Key_Return);
    QCOMPARE(w.startBtn->text(), QStringLiteral("ストップ"));
    QVERIFY(w.Noop->isHidden());
    QCOMPARE(w.opent->mode(), TimerMode::Off);
    // The spin has to be running before the second Return, otherwise that Return would test a
    // different state.
    t.advance(200);
    // Start then stop: the spin runs until the second Return.
    QCOMPARE(w.Stimer->mode(), TimerMode::Multiple);
    QTest::keyClick(w.view, Qt::Key_Return);
    QCOMPARE(w.startBtn->text(), QStringLiteral("選択中！"));
    QVERIFY(!w.startBtn->isEnabled());
    // Return while stopping changes nothing, though the button is disabled.
    QTest::keyClick(w.view, Qt::Key_Return);
    QCOMPARE(w.startBtn->text(), QStringLiteral("選択中！"));
    finishSpin(t);
    QCOMPARE(w.cList.size(), 1);
    QCOMPARE(w.startBtn->text(), QStringLiteral("スタート"));
}

// The default stage has no prizes, so the prize button starts disabled and Space must leave the
// caption and the roulette timer untouched.
void TestControls::spaceKeyFollowsPrizeButton()
{
    TestStage t;
    MainWin &w = t.open();
    QVERIFY(!w.sentakuBtn->isEnabled());
    QTest::keyClick(w.view, Qt::Key_Space);
    QCOMPARE(w.kText->stageText(), QString());
    QCOMPARE(w.FindTimer->mode(), TimerMode::Off);

    // Only the enabled state counts, even for a hidden button.
    w.sentakuBtn->setEnabled(true);
    w.sentakuBtn->hide();
    QTest::keyClick(w.view, Qt::Key_Space);
    QCOMPARE(w.kText->stageText(), QStringLiteral("景品がありません！"));
}

void TestControls::zTogglesNoticeLine()
{
    TestStage t;
    MainWin &w = t.open();
    QVERIFY(!w.cwright->isHidden());
    QTest::keyClick(w.view, Qt::Key_Z);
    QVERIFY(w.cwright->isHidden());
    QTest::keyClick(w.view, Qt::Key_Z);
    QVERIFY(!w.cwright->isHidden());
    // Caps Lock on: the upper-case letter acts the same.
    w.KeyDown(QStringLiteral("Z"));
    QVERIFY(w.cwright->isHidden());
}

// The rows fix the edge at 60 with a gap: a hidden bar appears only at 59, a shown bar hides only
// at 61, and at exactly 60 the bar keeps whatever state it had, so it does not flicker at the
// boundary.
void TestControls::menuBarFollowsPointerInFullScreen_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("shownAfter");
    QTest::newRow("hidden, 59 shows") << false << 59 << true;
    QTest::newRow("hidden, 60 keeps hidden") << false << 60 << false;
    QTest::newRow("hidden, 61 keeps hidden") << false << 61 << false;
    QTest::newRow("shown, 59 keeps shown") << true << 59 << true;
    QTest::newRow("shown, 60 keeps shown") << true << 60 << true;
    QTest::newRow("shown, 61 hides") << true << 61 << false;
}

void TestControls::menuBarFollowsPointerInFullScreen()
{
    QFETCH(bool, shownBefore);
    QFETCH(int, y);
    TestStage t;
    MainWin &w = t.open();
    // Entering full screen hides the bar, so setMenuBarShown afterwards sets the starting state
    // the row asks for.
    w.fullBtn_Action();
    QVERIFY(w.isFullScreenFlag());
    QVERIFY(!w.menuBarShown());
    w.setMenuBarShown(shownBefore);
    w.MouseMove(300, y);
    QTEST(w.menuBarShown(), "shownAfter");

    // Windowed, the pointer never touches the menu bar.
    w.fullBtn_Action();
    QVERIFY(w.menuBarShown());
    w.MouseMove(300, 500);
    QVERIFY(w.menuBarShown());
}

// Full screen set from the menu item changes only the flag and the check mark; the button reads
// the real flag, so its next press leaves full screen even though the menu still shows a check.
void TestControls::buttonAndMenuToggleTheirOwnParts()
{
    TestStage t;
    MainWin &w = t.open();
    QAction *menu = w.MenuBar1->item(QStringLiteral("fullsmenu"));
    const QImage windowed = picture(w.fullBtn->icon());

    menu->trigger();
    QVERIFY(w.isFullScreenFlag());
    QVERIFY(menu->isChecked());
    QVERIFY(w.menuBarShown());                      // the menu leaves the menu bar up
    QCOMPARE(picture(w.fullBtn->icon()), windowed); // and the button's icon as it was

    w.fullBtn_Action(); // acts on the real flag: back to windowed
    QVERIFY(!w.isFullScreenFlag());
    QVERIFY(w.menuBarShown());
    QVERIFY(menu->isChecked()); // the check mark keeps the earlier state

    w.fullBtn_Action();
    QVERIFY(w.isFullScreenFlag());
    QVERIFY(!w.menuBarShown());
    QVERIFY(picture(w.fullBtn->icon()) != windowed);

    menu->trigger();
    QVERIFY(!w.isFullScreenFlag());
    QVERIFY(!menu->isChecked());
}

// F11 and Esc share the button's path, which also updates the icon and the menu's check mark.
void TestControls::fullScreenKeys()
{
    TestStage t;
    MainWin &w = t.open();
    QAction *menu = w.MenuBar1->item(QStringLiteral("fullsmenu"));
    const QImage windowed = picture(w.fullBtn->icon());

    // Esc in a window is no full-screen key: nothing changes.
    QTest::keyClick(w.view, Qt::Key_Escape);
    QVERIFY(!w.isFullScreenFlag());

    // F11 goes the button's way, and the menu's check mark follows.
    QTest::keyClick(w.view, Qt::Key_F11);
    QVERIFY(w.isFullScreenFlag());
    QVERIFY(!w.menuBarShown());
    QVERIFY(picture(w.fullBtn->icon()) != windowed);
    QVERIFY(menu->isChecked());

    QTest::keyClick(w.view, Qt::Key_F11);
    QVERIFY(!w.isFullScreenFlag());
    QVERIFY(w.menuBarShown());
    QCOMPARE(picture(w.fullBtn->icon()), windowed);
    QVERIFY(!menu->isChecked());

    // Esc leaves full screen, however it was entered, and only leaves it.
    menu->trigger();
    QVERIFY(w.isFullScreenFlag());
    QTest::keyClick(w.view, Qt::Key_Escape);
    QVERIFY(!w.isFullScreenFlag());
    QVERIFY(w.menuBarShown());
    QVERIFY(!menu->isChecked());
    QTest::keyClick(w.view, Qt::Key_Escape);
    QVERIFY(!w.isFullScreenFlag());

    // A held F11 repeats its press: full screen toggles once.
    QTest::keyPress(w.view, Qt::Key_F11);
    QVERIFY(w.isFullScreenFlag());
    // The final true marks this press as autorepeat; it must not switch full screen back off while
    // F11 is held.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(w.view, &repeat);
    QVERIFY(w.isFullScreenFlag());
    QTest::keyRelease(w.view, Qt::Key_F11);
}

// Four ways into full screen; in the def.txt row the settings file alone makes the stage open in
// full screen, with no toggle.
void TestControls::screenStaysAwakeInFullScreen_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("button") << "button";
    QTest::newRow("menu") << "menu";
    QTest::newRow("F11") << "F11";
    QTest::newRow("def.txt") << "def.txt";
}

void TestControls::screenStaysAwakeInFullScreen()
{
    QFETCH(QString, way);
    TestStage t;
    if (way == QStringLiteral("def.txt"))
        t.writeText(QStringLiteral("def.txt"),
                    defText(1, 75, QStringLiteral("ビンゴ"), QString(), 6, {{11, 1}}));
    MainWin &w = t.open();
    // The exact entry the recording screen saver must log when full screen takes its hold.
    const QString inhibit = QStringLiteral("inhibit ビンゴ大会を全画面で表示しています");
    QAction *menu = w.MenuBar1->item(QStringLiteral("fullsmenu"));
    const auto toggle = [&] {
        if (way == QStringLiteral("button"))
            w.fullBtn->click();
        else if (way == QStringLiteral("menu"))
            menu->trigger();
        else
            QTest::keyClick(w.view, Qt::Key_F11);
    };

    if (way != QStringLiteral("def.txt")) {
        QVERIFY(t.screenSaver.log.isEmpty());
        toggle();
    }
    QVERIFY(w.isFullScreenFlag());
    // Exactly one inhibit entry: entering full screen holds the screen once.
    QCOMPARE(t.screenSaver.log, QStringList{inhibit});
    // Anything else on the stage keeps the hold.
    QTest::keyClick(w.view, Qt::Key_Return);
    QCOMPARE(t.screenSaver.log, QStringList{inhibit});

    // The def.txt row had no toggle to repeat, so it leaves full screen with the button.
    if (way == QStringLiteral("def.txt"))
        w.fullBtn->click();
    else
        toggle();
    QVERIFY(!w.isFullScreenFlag());
    // Leaving full screen adds exactly one release after the inhibit.
    QCOMPARE(t.screenSaver.log, (QStringList{inhibit, QStringLiteral("release")}));
}

// The window is held by a unique_ptr so the test can destroy it and then inspect the saver, which
// is declared first and so outlives the window.
void TestControls::screenSaverReleasedAtQuit()
{
    TestStage t;
    RecordingScreenSaver saver;
    Platform p{&t.clock,
               &t.dice,
               &t.sound,
               &t.movies,
               &t.dialogs,
               &t.browser,
               EventFolder(t.path()),
               t.path(QStringLiteral("help"))};
    p.screenSaver = &saver;
    auto w = std::make_unique<MainWin>(p, new MenuBar);
    w->show();
    QTest::keyClick(w->view, Qt::Key_F11);
    QVERIFY(saver.held);
    w.reset(); // as when the event loop ends and the stage goes
    QVERIFY(!saver.held);
    // Two entries: the hold taken by F11 and its release when the window was destroyed.
    QCOMPARE(saver.log.size(), 2);
}

void TestControls::resetAfterDraws()
{
    TestStage t;
    // A range of 1 to 10, so the later loop can draw every number exactly once.
    t.writeText(QStringLiteral("def.txt"), defText(1, 10, QStringLiteral("T"), QString(), 6, {{2, 10}}));
    MainWin &w = t.open();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(w.view, Qt::Key_Return);
        finishSpin(t);
    }
    QCOMPARE(w.cList.size(), 3);
    QVERIFY(w.sentakuBtn->isEnabled());

    w.MenuBar1->item(QStringLiteral("intmenu"))->trigger();
    QVERIFY(w.cList.isEmpty());
    // After reset every entry of P is zero, so no number is marked as drawn.
    QVERIFY(std::all_of(w.P.begin(), w.P.end(), [](int f) { return f == 0; }));
    QCOMPARE(w.startBtn->text(), QStringLiteral("抽選開始"));
    QVERIFY(w.startBtn->isEnabled());
    QVERIFY(!w.sentakuBtn->isEnabled());
    QVERIFY(!w.autoBox->isChecked());
    QCOMPARE(w.opent->mode(), TimerMode::Multiple);
    const QColor before = w.back->fillColor();
    // Fixed dice values make the backdrop color after 500 of clock time predictable, which shows
    // the opening animation runs again after the reset.
    t.dice.push({1, 2, 3});
    t.advance(500);
    QCOMPARE(w.back->fillColor(), QColor(14, 28, 42));
    Q_UNUSED(before);

    // The board is empty: nothing but the canvas's own background is painted.
    const QImage board = w.result->grab().toImage();
    // A point inside the board's drawing area must match a corner pixel, so no drawn number is
    // painted there.
    QCOMPARE(board.pixelColor(12 + 25, 20 + 25), board.pixelColor(2, 2));

    // Every number can be drawn again: ten draws of a 1-10 range, no "all drawn" message.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(w.view, Qt::Key_Return);
        finishSpin(t);
    }
    QCOMPARE(w.cList.size(), 10);
    QVERIFY(t.dialogs.messages.isEmpty());
}

void TestControls::resetDuringSpinDrawsNothing()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QString(), 6, {{2, 20}, {3, 1}}));
    // A spin sound file exists so there is a sound the reset has to stop.
    t.writeBytes(QStringLiteral("sound/sound_s1.wav"), "RIFF");
    MainWin &w = t.open();
    QTest::keyClick(w.view, Qt::Key_Return);
    t.advance(100);
    QCOMPARE(w.Stimer->mode(), TimerMode::Multiple);

    w.intmenu_Action();
    t.advance(10000);
    QVERIFY(w.cList.isEmpty());
    QVERIFY(std::all_of(w.P.begin(), w.P.end(), [](int f) { return f == 0; }));
    QCOMPARE(w.Stimer->mode(), TimerMode::Off);
    QCOMPARE(w.startBtn->text(), QStringLiteral("抽選開始"));
    QVERIFY(w.hitbox[0]->isHidden() && w.hitbox[1]->isHidden() && w.hitbox[2]->isHidden() &&
            w.hitbox[3]->isHidden());
    // The spin sound does not run on into the fresh game.
    if (auto s1 = t.sound.find(QStringLiteral("sound_s1.wav")))
        QVERIFY(!s1->isPlaying());
}

void TestControls::resetDuringAutomaticPause()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QString(), 6, {{2, 10}, {12, 5}}));
    MainWin &w = t.open();
    QTest::keyClick(w.view, Qt::Key_Return);
    // Automatic drawing is switched on during the spin, so the finished draw ends in the
    // single-shot automatic pause that the reset has to cancel.
    w.autoBox->click();
    finishSpin(t);
    QCOMPARE(w.cList.size(), 1);
    QCOMPARE(w.autoTimer->mode(), TimerMode::Single);

    w.intmenu_Action();
    t.advance(10000);
    QVERIFY(w.cList.isEmpty());
    QCOMPARE(w.Stimer->mode(), TimerMode::Off);
    QCOMPARE(w.startBtn->text(), QStringLiteral("抽選開始"));
}

void TestControls::linkItemsOpenHelpPages()
{
    TestStage t;
    MainWin &w = t.open();
    // Three help items; the third one opens contact.html, not a page named after the item.
    for (const char *item : {"howto", "howmake", "howmail"})
        w.MenuBar1->item(QString::fromLatin1(item))->trigger();
    QCOMPARE(t.browser.opened.size(), 3);
    QCOMPARE(t.browser.opened.at(0).fileName(), QStringLiteral("howto.html"));
    QCOMPARE(t.browser.opened.at(1).fileName(), QStringLiteral("howmake.html"));
    QCOMPARE(t.browser.opened.at(2).fileName(), QStringLiteral("contact.html"));
    QVERIFY(t.browser.opened.at(0).isLocalFile());
}

void TestControls::movieKeysReachTheMovie()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), QStringLiteral("M"), 6));
    t.writeBytes(QStringLiteral("theme/M/movie_y.mov"), "movie");
    MainWin &w = t.open();
    // Shift+Y starts the movie the same way a lower-case y does, using the theme's movie_y.mov.
    QTest::keyClick(w.view, Qt::Key_Y, Qt::ShiftModifier); // "Y" acts as "y"
    QVERIFY(w.mvflag);
    QVERIFY(t.moviePlayer()->playing());
    // The stop key is sent as text straight to KeyDown; the player's log must record a stop.
    w.KeyDown(QStringLiteral("s"));
    QVERIFY(t.moviePlayer()->log.contains(QStringLiteral("stop")));
    QTest::keyClick(w.view, Qt::Key_P);
    // P ends movie mode, which clears mvflag.
    QVERIFY(!w.mvflag);
}

void TestControls::closingTheStageEndsTheProgram()
{
    TestStage t;
    MainWin &w = t.open();
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    // The application notices its last window only while its event loop runs.
    QTimer::singleShot(0, &w, &QWidget::close);
    QTimer::singleShot(5000, qApp, &QCoreApplication::quit); // a guard, should the close not end it
    QCoreApplication::exec();
    QCOMPARE(lastClosed.count(), 1);
}

// Three ways out of full screen after a menu was opened from the bar that the pointer had
// revealed.
void TestControls::barStaysOverAnOpenMenuAndComesBackOutOfFullScreen_data()
{
    QTest::addColumn<QString>("leave");
    QTest::newRow("menu item clicked in the open menu") << "menu";
    QTest::newRow("Esc with the bar hidden") << "Esc";
    QTest::newRow("the desktop, bar hidden") << "desktop";
}

void TestControls::barStaysOverAnOpenMenuAndComesBackOutOfFullScreen()
{
    QFETCH(QString, leave);
    TestStage t;
    MainWin &w = t.open();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.fullBtn->click();
    QVERIFY(w.isFullScreenFlag());
    QVERIFY(!w.menuBarShown());

    // The pointer at the top shows the bar; the operator opens 設定 and moves down over its items.
    movePointer(w.view, w, 300, 5);
    QVERIFY(w.menuBarShown());
    QMenu *settings = w.MenuBar1->menu(QStringLiteral("def"));
    // Opens the menu from the program instead of clicking the bar.
    w.MenuBar1->setActiveAction(settings->menuAction());
    QVERIFY(settings->isVisible());
    QAction *full = w.MenuBar1->item(QStringLiteral("fullsmenu"));
    // The item's centre is taken in the menu's own coordinates while the menu is open, for the
    // later click.
    const QPoint item = settings->actionGeometry(full).center();
    // Positions past the threshold of 60 would hide the bar, but an open menu must keep it up.
    movePointer(settings, w, 300, 61);
    movePointer(settings, w, 300, 200);
    QVERIFY(w.menuBarShown());
    QVERIFY(settings->isVisible());

    if (leave == QStringLiteral("menu")) {
        QTest::mouseClick(settings, Qt::LeftButton, Qt::NoModifier, item);
    } else {
        // With the menu closed, a pointer well below the top hides the bar before full screen is
        // left.
        settings->hide();
        movePointer(w.view, w, 300, 200);
        QVERIFY(!w.menuBarShown());
        if (leave == QStringLiteral("Esc"))
            QTest::keyClick(w.view, Qt::Key_Escape);
        else
            w.setWindowState(Qt::WindowNoState);
    }
    // Every way out must clear the flag and bring the bar back.
    QVERIFY(!w.isFullScreenFlag());
    QVERIFY(w.menuBarShown());
}

void TestControls::menuShortcutsWorkWithoutTheBar_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("full screen") << "full screen";
    // The def.txt row opens a windowed stage whose settings keep the bar hidden.
    QTest::newRow("def.txt line 19 = 2") << "def.txt";
}

void TestControls::menuShortcutsWorkWithoutTheBar()
{
    QFETCH(QString, way);
    TestStage t;
    if (way == QStringLiteral("def.txt"))
        t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), QString(), 6, {{11, 2}}));
    MainWin &w = t.open();
    if (way == QStringLiteral("full screen"))
        w.fullBtn->click();
    QVERIFY(!w.menuBarShown());
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QAction *quit = w.MenuBar1->item(QStringLiteral("FileQuit"));
    // The test sees the command; the program goes on running.
    QObject::disconnect(quit, nullptr, qApp, nullptr);

    const QList<std::pair<const char *, Qt::Key>> shortcuts{{"FileQuit", Qt::Key_Q},
                                                            {"EditUndo", Qt::Key_Z},
                                                            {"EditCut", Qt::Key_X},
                                                            {"EditCopy", Qt::Key_C},
                                                            {"EditPaste", Qt::Key_V}};
    // Each Ctrl shortcut must fire its action exactly once while the bar is hidden; QVERIFY2 names
    // the action that failed.
    for (const auto &[name, key] : shortcuts) {
        QAction *item = w.MenuBar1->item(QString::fromLatin1(name));
        QSignalSpy triggered(item, &QAction::triggered);
        QTest::keyClick(w.view, key, Qt::ControlModifier);
        QVERIFY2(triggered.count() == 1, name);
    }
    QVERIFY(!w.menuBarShown());
}

// Rows cover a first spin, a later spin, a spin already stopping, and the roulette with an
// automatic or a manual stop.
void TestControls::resetDuringAnActivityLeavesTheStageAsBetweenDraws_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("prizeStop");
    QTest::addColumn<QString>("activity");
    QTest::newRow("first spin") << 0 << 0 << "spin";
    QTest::newRow("spin after a draw") << 1 << 0 << "spin";
    QTest::newRow("spin stopping") << 2 << 0 << "stopping";
    QTest::newRow("automatic roulette") << 1 << 0 << "roulette";
    QTest::newRow("manual roulette") << 1 << 1 << "roulette";
}

void TestControls::resetDuringAnActivityLeavesTheStageAsBetweenDraws()
{
    QFETCH(int, draws);
    QFETCH(int, prizeStop);
    QFETCH(QString, activity);

    // The same game, reset between draws.
    TestStage between;
    // The reference stage has the same draws but is reset while nothing is running.
    MainWin &reference = stageAfterDraws(between, draws, prizeStop);
    reset(between);

    TestStage t;
    MainWin &w = stageAfterDraws(t, draws, prizeStop);
    // The roulette starts from the prize button, a spin from Return, and a stopping spin from a
    // second Return.
    if (activity == QStringLiteral("roulette")) {
        w.sentakuBtn->click();
        QCOMPARE(w.FindTimer->mode(), TimerMode::Multiple);
    } else {
        QTest::keyClick(w.view, Qt::Key_Return);
        if (activity == QStringLiteral("stopping"))
            QTest::keyClick(w.view, Qt::Key_Return);
    }
    t.advance(100);
    reset(t);
    // Reset mid-activity must leave the same visible stage, button states and timer modes as an
    // idle reset.
    QCOMPARE(lookOf(w), lookOf(reference));

    // And it goes on alike: the next number.
    QTest::keyClick(reference.view, Qt::Key_Return);
    finishSpin(between);
    QTest::keyClick(w.view, Qt::Key_Return);
    finishSpin(t);
    QCOMPARE(w.cList.size(), 1);
    QCOMPARE(lookOf(w), lookOf(reference));
}

void TestControls::resetEndsTheIntroduction_data()
{
    QTest::addColumn<int>("draws");
    QTest::newRow("over the opening") << 0;
    QTest::newRow("between draws") << 1;
}

void TestControls::resetEndsTheIntroduction()
{
    QFETCH(int, draws);
    TestStage between;
    MainWin &reference = stageAfterDraws(between, draws, 0);
    reset(between);

    TestStage t;
    MainWin &w = stageAfterDraws(t, draws, 0);
    // Starts the prize introduction; after 1500 of clock time the caption shows the second prize
    // written by stageAfterDraws.
    w.shokaiBtn->click();
    t.advance(1500);
    QCOMPARE(w.kText->stageText(), QStringLiteral("米\r3"));
    reset(t);
    // The reset stops the introduction timer and restarts the opening, as an idle reset does.
    QCOMPARE(w.kTime->mode(), TimerMode::Off);
    QCOMPARE(w.opent->mode(), TimerMode::Multiple);
    QCOMPARE(lookOf(w), lookOf(reference));
}

void TestControls::returnDuringRouletteDrawsNoNumber_data()
{
    QTest::addColumn<int>("prizeStop");
    QTest::newRow("automatic stop: nothing") << 0;
    QTest::newRow("manual stop: stops the roulette") << 1;
}

// Return while the roulette runs must not start a new spin; the start button keeps its text and
// the spin timer stays off.
void TestControls::returnDuringRouletteDrawsNoNumber()
{
    QFETCH(int, prizeStop);
    TestStage t;
    MainWin &w = stageAfterDraws(t, 1, prizeStop);
    w.sentakuBtn->click();
    t.advance(100);
    QTest::keyClick(w.view, Qt::Key_Return);
    QCOMPARE(w.Stimer->mode(), TimerMode::Off);
    QCOMPARE(w.startBtn->text(), QStringLiteral("スタート"));
    // With a manual stop, Return acts as the prize button's second press and the roulette stops on
    // its next step; with an automatic stop it keeps running and needs more clock time to end on
    // its own.
    if (prizeStop == 1) {
        // As the button's second press: the next step decides.
        t.advance(100);
        QCOMPARE(w.FindTimer->mode(), TimerMode::Off);
    } else {
        QCOMPARE(w.FindTimer->mode(), TimerMode::Multiple);
        t.advance(3000);
    }
    QVERIFY(!w.keteibox->isHidden());
    // The caption's second part, after the carriage return, must give the remaining count.
    QCOMPARE(w.kText->stageText().section(u'\r', 1), QStringLiteral("残り 2"));
    t.advance(10000);
    // Still only the one earlier draw: Return during the roulette drew no number.
    QCOMPARE(w.cList.size(), 1);
    QCOMPARE(w.Stimer->mode(), TimerMode::Off);
    QVERIFY(w.No->isHidden());
}

void TestControls::togglesActHoweverTheyFlip_data()
{
    QTest::addColumn<QString>("toggle");
    QTest::addColumn<bool>("accessibility");
    QTest::newRow("board order, accessibility") << "board" << true;
    QTest::newRow("board order, program") << "board" << false;
    QTest::newRow("automatic draw, accessibility") << "auto" << true;
    QTest::newRow("automatic draw, program") << "auto" << false;
}

void TestControls::togglesActHoweverTheyFlip()
{
    QFETCH(QString, toggle);
    QFETCH(bool, accessibility);
    TestStage t;
    MainWin &w = stageAfterDraws(t, 1, 0);
    // Two drawn numbers, 42 and then 5, in draw order; P marks them at indexes 41 and 4, and Disp
    // redraws the board from these values.
    w.cList = {{QStringLiteral("42"), 224, 0, 0}, {QStringLiteral("5"), 0, 224, 0}};
    w.P.fill(0);
    w.P[41] = 1;
    w.P[4] = 1;
    w.Disp();
    QPushButton *button = toggle == QStringLiteral("board") ? w.kakuBtn : w.autoBox;
    const auto flip = [&] {
        if (accessibility) {
            // The accessibility path flips the button through its toggle action; the program path
            // sets the checked state directly. Both must run the same handler.
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
            QVERIFY(face && face->actionInterface());
            QVERIFY(
                face->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        } else {
            button->setChecked(!button->isChecked());
        }
    };

    flip();
    QVERIFY(button->isChecked());
    if (toggle == QStringLiteral("board")) {
        QCOMPARE(w.kakuBtn->text(), QStringLiteral("抽選順表示"));
        // Checked, the board's description lists the numbers in ascending order, 5 then 42.
        QCOMPARE(w.result->accessibleDescription(), QStringLiteral("5、42"));
    } else {
        QCOMPARE(w.autoBox->text(), QStringLiteral("自動抽選停止"));
        // Checking automatic drawing starts a spin at once, and its end leads into the single-shot
        // automatic pause.
        QCOMPARE(w.Stimer->mode(), TimerMode::Multiple);
        finishSpin(t);
        QCOMPARE(w.autoTimer->mode(), TimerMode::Single);
    }

    flip();
    QVERIFY(!button->isChecked());
    if (toggle == QStringLiteral("board")) {
        QCOMPARE(w.kakuBtn->text(), QStringLiteral("番号順表示"));
        // Unchecked, the description goes back to draw order, 42 then 5.
        QCOMPARE(w.result->accessibleDescription(), QStringLiteral("42、5"));
    } else {
        QCOMPARE(w.autoBox->text(), QStringLiteral("自動抽選開始"));
    }
}

// QTEST_MAIN supplies main and the QApplication; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestControls)
#include "tst_controls_win.moc"
