#pragma once

#include "app/journal.h"
#include "app/opening.h"
#include "app/stagestate.h"
#include "media/mediastate.h"
#include "platform/files.h"
#include "platform/pictures.h"
#include "platform/platform_win.h"
#include "stage/widgets_win.h"

#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <deque>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QMenuBar;
class QPainter;

namespace zelvo {

class DefWin;
class DurableLog;
class MenuBar;
class PhotoShelf;
class ThemeWin;

// The stage: the main window that owns the stage state, every stage element, the
// loaded sounds and all stage timers. Its methods live in the window half ("*_win.cpp")
// of the part they belong to; each group below names its file.
class MainWin : public QMainWindow, public StageState
{
    Q_OBJECT
public:
    MainWin(Platform platform, MenuBar *menuBar);
    ~MainWin() override;

Q_SIGNALS:
    // The stage's first frame is on screen: what it did not need can come now.
    void firstFramePainted();

public:
    Platform pf;

    // --- stage elements, in stacking order ---
    StageView *view = nullptr;
    OvalWidget *back = nullptr;
    StageLabel *kText = nullptr;
    PictureCanvas *kPhoto = nullptr;
    StageLabel *No = nullptr;
    PictureCanvas *keteibox = nullptr;
    std::array<PictureCanvas *, 4> hitbox{};
    StageLabel *Noop = nullptr;
    std::array<StageLabel *, 2> titleboxt{};
    BoardCanvas *result = nullptr;
    QWidget *ContBox = nullptr;
    QPushButton *startBtn = nullptr;
    QPushButton *sentakuBtn = nullptr;
    QPushButton *fullBtn = nullptr;
    QPushButton *autoBox = nullptr;
    QPushButton *kakuBtn = nullptr;
    QPushButton *shokaiBtn = nullptr;
    QPushButton *setBtn = nullptr;
    StageLabel *cwright = nullptr;
    QPushButton *soundBtn = nullptr;
    // Built by moviePlayer() at the first movie key.
    std::unique_ptr<MoviePlayer> mvp;
    MenuBar *MenuBar1 = nullptr;
    // The settings window while it is open.
    QPointer<DefWin> defWin;

    // --- timers ---
    std::unique_ptr<Timer> opent;
    std::unique_ptr<Timer> Stimer;
    std::unique_ptr<Timer> autoTimer;
    std::unique_ptr<Timer> FindTimer;
    std::unique_ptr<Timer> kTime;
    std::unique_ptr<Timer> eventTimer;

    // --- loaded sounds and pictures ---
    std::array<std::shared_ptr<Sound>, 5> msound{};
    AppPictures pictures;
    MediaState media;
    // Decodes the prize photos into kp off the GUI thread (prizes/photos.h).
    std::shared_ptr<PhotoShelf> photoShelf;
    // Board lettering set by TextSizeSet; empty family until the first start press.
    QFont boardFont;
    double boardTextSize = 0;
    bool boardLetteringSet = false;
    // The character picture that greeted the last draw, -1 before any.
    int lastCharacter = -1;

    // --- construction, window properties, event routing (stage/mainwin.cpp) ---
    // The window's own properties that belong to the stage state.
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    bool isFullScreenFlag() const;
    void setFullScreenFlag(bool on);
    bool menuBarShown() const;
    void setMenuBarShown(bool on);

    // --- opening sequence and animation (app/opening_win.cpp) ---
    void Event_Open();
    // The part of the opening that the first frame does not show: the character pictures, the
    // theme's sounds and music, and the prize catalogue. Runs once, right after the first frame is on screen;
    // a test that shows the stage without an event loop calls it itself.
    void finishOpening();
    void opent_Action();

    // --- settings file (app/deffile_win.cpp) ---
    void LoadDef();
    WriteResult SaveDef();

    // --- re-centring on resize (stage/layout_win.cpp) ---
    void Event_Resized();
    // Layouts done so far: one per size change is enough (watched by tests and the benchmark).
    int layoutPasses = 0;
    // The stage enlarged to fill the window (menu item zoommenu), remembered for the user.
    bool zoomToScreen = false;
    void setZoomToScreen(bool on);
    // The menu item: the choice is kept for the user, then the stage follows it.
    void zoommenu_Action(bool on);
    // How much the stage is enlarged now: 1 at its design size.
    double stageScale() const { return m_scale; }
    // Sets a stage element's font at a size given at the design size; it follows the scale.
    void setStageFont(QWidget *element, QFont font, double designPixels);
    // The number's top inside the oval at the design size (TextPosSet).
    int numberTop = 98;

    // --- lettering of the number, the prize caption and the title (stage/lettering_win.cpp) ---
    void Fontset();
    void TextSizeSet();
    void TitleDraw();
    void TextPosSet();
    // Sets the number's digits in the middle of the oval for its font and size.
    void centreNumber();

    // --- draw engine (stage/draw_win.cpp) ---
    void StartBtnpush();
    void PushSelect();
    void plot();
    void Stimer_Action();
    void autoBox_Action();
    void autoTimer_Action();
    void btnset(bool enabled);
    void GetClist();
    // The last tick of a spin: the number is recorded, painted and greeted.
    void completeDraw();

    // --- results board (stage/board_win.cpp) ---
    void Disp();
    void Dispjun();
    void kakuBtn_Action();
    void Cls();
    // The paint event of result: the view that kakuBtn names, from the drawn list and flags.
    void result_Paint(QPainter &g);
    // The discs of the view that kakuBtn names, laid out at the design size.
    void paintDiscs(QPainter &g);
    // Everything the discs show, so an enlarged board redraws them only when it changes.
    QByteArray boardLayerKey() const;
    QImage m_boardLayer;
    QByteArray m_boardLayerKey;
    // Repaints the board and gives its description the numbers it now shows.
    void refreshBoard();
    // The board follows the toggle, so its caption always names the other view.
    void chooseView(bool numberOrder);

    // --- menus, keys, full screen, reset, links (stage/controls_win.cpp) ---
    void fullBtn_Action();
    void fullsmenu_Action();
    void intmenu_Action();
    void howto_Action();
    void howmake_Action();
    void howmail_Action();
    void setBtn_Action();
    bool KeyDown(const QString &key);
    void MouseMove(int x, int y);
    // F11 and Esc: full screen as the button sets it, the menu's check mark in step.
    void fullKey_Action(bool on);
    // The desktop's screen saver stays away while the stage is in full screen.
    void keepScreenAwake(bool on);

    // --- the settings window (settings/settings_win.cpp) ---
    void DefWinShow();
    // Repaints the whole stage, the board from the drawn list.
    void repaintStage();

    // --- the theme browser (themes/themes_win.cpp) ---
    // Brings the open browser to the front, or builds one over the settings window's theme list.
    void ThemeWinShow(QComboBox *themelist);
    QPointer<ThemeWin> themeWin;

    // --- theme pictures (media/background_win.cpp) ---
    void Drawback();

    // --- sounds and music (media/sound_win.cpp) ---
    void SoundSet();
    void SoundPlay(int index);
    void SoundStop(int index);
    void soundBtn_Action();
    // Loops the background music, if any, at its volume (set on every start).
    void MusicStart();

    // --- theme movies (media/movie_win.cpp) ---
    void MovieSet(const QString &name);
    // A movie key ("y" "u" "i" "o" "p"): shows the theme's movie, or ends the one on show.
    void MovieKey(const QString &key);
    void mvp_Open();
    void mvp_Stop();
    // Ends the movie on show and gives the stage back its opening animation and music.
    void endMovie();
    // The movie player, built on first use: only the movie keys need it.
    MoviePlayer &moviePlayer();

    // --- messages on the keys 1 to 9 (media/messages_win.cpp) ---
    void LoadMess();
    void Dispmessage(const QString &key);
    void eventTimer_Action();

    // --- prize catalogue (prizes/catalogue_win.cpp) ---
    void LoadKeihin();
    void SetKP();
    QString Cnvmoji(const QString &text);
    // Shows the photo of the entry in kPhoto when the shelf has it; otherwise leaves kPhoto
    // empty and fills it when the photo arrives, unless the canvas has changed by then.
    void showPrizePhoto(int index);
    // The photo entry kPhoto waits for, and the canvas's change count when it began to wait.
    int kPhotoAwaits = -1;
    quint64 kPhotoAwaitsFrom = 0;

    // --- prize roulette (prizes/roulette_win.cpp) ---
    void KeihinSelect();
    void FindTimer_Action();
    void sentakuBtn_Action();
    // Rows picked ahead of their steps, so the photo loader can decode them before they show.
    std::deque<int> rouletteAhead;

    // --- prize introduction (prizes/intro_win.cpp) ---
    void shokaiBtn_Action();
    void kTime_Action();
    // On show from its first press to its closing step: its timer runs, or its countdown
    // has begun and waits for the next press.
    bool introductionOnShow() const;

    // The title's characters for the opening animation.
    TitleCharacters openingTitle;
    // --- draw journal, resume and draw record (stage/journal_win.cpp) ---
    // The game so far, as the journal holds it.
    journal::Game game;
    std::unique_ptr<DurableLog> journalLog;
    // A completed draw and a decided prize go to the journal; the draw first waits until
    // everything before it is durable.
    void journalDraw(const DrawnEntry &entry);
    void journalPrize(const PrizeRow &row, const QString &name, bool removed);
    // A normal quit and the two resets: the next start offers nothing.
    void journalEnd();
    // The writer of the event folder's journal, made at the first need.
    void openJournal();
    // Reads the journal the last run left; an interrupted game keeps the opening still.
    void readJournal();
    // Asks whether to take the interrupted game up: restores it, or keeps its journal aside.
    void resumeQuestion();
    void resumeGame(const journal::Game &old);
    // After the prize catalogue has loaded: the answer carried out.
    void settleInterrupted();
    void takeUpOrKeepAside();
    void kirokumenu_Action();

    // Whether the open event has run (the stage is up).
    bool opened() const { return m_opened; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStage();
    void buildControlPanel();
    void buildTimers();
    void attachMenuHandlers();
    // Runs once the first frame of the stage is on screen (stage/mainwin.cpp).
    void afterFirstFrame();
    // The stage covers the whole window in full screen, where the menu bar lies over its top
    // band; in a window it takes the room below the bar (stage/layout_win.cpp).
    void placeView();
    // Every element's size, lettering, rim and pictures at the current scale.
    void scaleElements();

    // What the main window's own layout leaves below the menu bar.
    QWidget *m_room = nullptr;
    double m_scale = 1.0;

    bool m_opened = false;
    bool m_screenAwake = false;
    bool m_firstFramePainted = false;
    bool m_openingFinished = false;
    // The game the last run left unfinished, until the operator has answered.
    std::optional<journal::Game> m_interrupted;
    bool m_resumeAnswer = false;
    // The journal file holds the current game.
    bool m_gameJournaled = false;
    // The operator is told once per run that the journal cannot be written.
    bool m_journalFailureTold = false;
    // LoadDef ran during the opening and left the sounds to finishOpening.
    bool m_soundsPending = false;
};

} // namespace zelvo
