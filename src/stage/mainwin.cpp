#include "stage/mainwin.h"

#include "app/menubar_win.h"
#include "app/opening.h"
#include "platform/durablelog.h"
#include "platform/firstpaint.h"
#include "settings/defwin.h"
#include "stage/captions.h"
#include "stage/layout.h"
#include "themes/themewin.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

namespace zelvo {

namespace {

QPushButton *makeButton(QWidget *parent, const QString &caption, const QRect &rect, double size,
                        bool toggle = false)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(rect);
    b->setFont(pixelFont(QString(), size, b));
    b->setProperty(kDesignPixels, size);
    b->setCheckable(toggle);
    // Keys belong to the stage: a focused button would take Return and space for itself.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

StageLabel *makeLabel(QWidget *parent, const QString &text, const QRect &rect, double size,
                      const QColor &color, bool bold = false)
{
    auto *l = new StageLabel(parent);
    l->setGeometry(rect);
    l->setFont(pixelFont(QString(), size, l, bold));
    l->setProperty(kDesignPixels, size);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->setStageText(text);
    return l;
}

} // namespace

MainWin::MainWin(Platform platform, MenuBar *menuBar) : pf(std::move(platform)), MenuBar1(menuBar)
{
    setWindowTitle(QStringLiteral("Zelvo"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(64, 64);
    if (MenuBar1)
        setMenuBar(MenuBar1);

    // The theme's first pictures decode while the window is built, unless the start began it.
    if (pf.pictures)
        media.pictures = std::move(*pf.pictures);
    else
        prefetchOpeningPictures(media.pictures, pf.folder.path());
    buildStage();
    buildControlPanel();
    buildTimers();
    // A machine that never chose starts at the design size.
    zoomToScreen = pf.preferences && pf.preferences->zoomToScreen();
    attachMenuHandlers();

    const int menuHeight = MenuBar1 ? MenuBar1->sizeHint().height() : 0;
    resize(kDesignWidth, kDesignHeight + menuHeight);
    view->setGeometry(0, menuHeight, kDesignWidth, kDesignHeight);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.center() - QPoint(width() / 2, height() / 2));
    }
    qApp->installEventFilter(this);
}

MainWin::~MainWin()
{
    // A normal quit ends the game: the next start offers nothing. Every line reaches the disk
    // before the writer stops.
    journalEnd();
    journalLog.reset();
    // Both reach the stage as they go (a browser ends its preview, the settings window's
    // handlers run): they go while the stage is whole.
    delete themeWin;
    // A browser built over another list is closed by that list's going, which would reach
    // a stage already half gone.
    qDeleteAll(findChildren<ThemeWin *>());
    delete defWin;
    qApp->removeEventFilter(this);
    keepScreenAwake(false);
}

void MainWin::buildStage()
{
    // The main window's layout keeps the room below the menu bar; the stage is not in it, so
    // that in full screen it can lie under the bar (placeView).
    m_room = new QWidget(this);
    setCentralWidget(m_room);
    view = new StageView(this);
    view->setObjectName(QStringLiteral("stage"));
    view->setFocusPolicy(Qt::StrongFocus);
    if (MenuBar1)
        MenuBar1->raise();

    back = new OvalWidget(view);
    back->setGeometry(designRect(StageElement::Back));
    back->setAccessibleName(QStringLiteral("抽選ステージ"));

    // Carried by the stage oval: positions relative to it.
    kText = makeLabel(back, QString(), designRect(StageElement::KText), 28, Qt::white, true);
    kText->setWordWrap(true);
    kText->setAccessibleDescription(QStringLiteral("景品名"));
    kPhoto = new PictureCanvas(back);
    kPhoto->setGeometry(designRect(StageElement::KPhoto));
    kPhoto->setAccessibleName(QStringLiteral("景品写真"));
    kPhoto->hide();
    No = makeLabel(back, QStringLiteral("15"), designRect(StageElement::No), 200, Qt::white);
    No->setAccessibleDescription(QStringLiteral("抽選番号"));
    // An external order's field keeps its line ends in the drawn list, not on the stage.
    No->setOneLine(true);
    No->hide();
    keteibox = new PictureCanvas(back);
    keteibox->setGeometry(designRect(StageElement::Keteibox));
    keteibox->setAccessibleName(QStringLiteral("決定"));
    keteibox->hide();
    auto makeHitbox = [&] {
        auto *h = new PictureCanvas(back);
        h->setGeometry(designRect(StageElement::Hitbox));
        h->setAccessibleName(QStringLiteral("キャラクター"));
        h->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->hide();
        return h;
    };
    hitbox[0] = makeHitbox();
    hitbox[3] = makeHitbox();
    Noop = makeLabel(back, QStringLiteral("S"), designRect(StageElement::Noop), 200, Qt::white);
    Noop->setAccessibleDescription(QStringLiteral("オープニング"));
    hitbox[1] = makeHitbox();
    hitbox[2] = makeHitbox();

    titleboxt[0] =
        makeLabel(view, QStringLiteral("イベント名"), designRect(StageElement::Title0), 80, Qt::black);
    titleboxt[0]->setAccessibleDescription(QStringLiteral("イベント名（影）"));
    result = new BoardCanvas(view);
    result->setGeometry(designRect(StageElement::Result));
    result->setAccessibleName(QStringLiteral("抽選結果"));
    result->painter = [this](QPainter &g) { result_Paint(g); };
    titleboxt[1] =
        makeLabel(view, QStringLiteral("イベント名"), designRect(StageElement::Title1), 80, Qt::white);
    titleboxt[1]->setAccessibleDescription(QStringLiteral("イベント名"));
}

void MainWin::buildControlPanel()
{
    ContBox = new QWidget(view);
    ContBox->setObjectName(QStringLiteral("ContBox"));
    ContBox->setGeometry(designRect(StageElement::ContBox));
    ContBox->setAccessibleName(QStringLiteral("操作パネル"));

    // Carried by the control panel: positions relative to it.
    startBtn = makeButton(ContBox, caption::kFirstPress, designRect(StageElement::StartBtn), 16);
    startBtn->setObjectName(QStringLiteral("startBtn"));
    sentakuBtn = makeButton(ContBox, caption::kPrizeIdle, designRect(StageElement::SentakuBtn), 16);
    sentakuBtn->setObjectName(QStringLiteral("sentakuBtn"));
    // Prizes are drawn only once a number has been drawn; the catalogue loads after the first frame.
    sentakuBtn->setEnabled(false);
    // The two presses the audience waits for get a bevel of their own, apart from the small buttons.
    const QString bevel =
        QStringLiteral("QPushButton { border: 1px solid #8a8f99; border-radius: 8px; color: #1f2430;"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.5 "
                       "#eef0f4, stop:1 #d5d9e1); }"
                       "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 "
                       "#d5d9e1, stop:1 #f4f5f8); }"
                       "QPushButton:disabled { color: #9aa0aa; border-color: #b8bcc4; }");
    startBtn->setStyleSheet(bevel);
    sentakuBtn->setStyleSheet(bevel);
    fullBtn = makeButton(ContBox, QString(), designRect(StageElement::FullBtn), 11);
    fullBtn->setAccessibleName(QStringLiteral("フルスクリーン"));
    autoBox = makeButton(ContBox, caption::kAutoOff, designRect(StageElement::AutoBox), 12, true);
    kakuBtn = makeButton(ContBox, caption::kShowNumberOrder, designRect(StageElement::KakuBtn), 12, true);
    kakuBtn->setEnabled(false);
    shokaiBtn = makeButton(ContBox, caption::kIntroduce, designRect(StageElement::ShokaiBtn), 12);
    setBtn = makeButton(ContBox, QString(), designRect(StageElement::SetBtn), 11);
    setBtn->setAccessibleName(QStringLiteral("設定"));
    cwright = makeLabel(ContBox,
                        QStringLiteral("Zelvo %1  ビンゴ抽選プログラム").arg(QStringLiteral(ZELVO_VERSION)),
                        designRect(StageElement::Cwright), 11, QColor(0xcc, 0xcc, 0xcc));
    soundBtn = makeButton(ContBox, QString(), designRect(StageElement::SoundBtn), 11);
    soundBtn->setAccessibleName(QStringLiteral("サウンド"));
    for (QPushButton *b : {fullBtn, setBtn, soundBtn})
        b->setIconSize(QSize(kIconSide, kIconSide));
    setBtn->setIcon(QIcon(QPixmap::fromImage(pictures.get(QStringLiteral("deflogo.png")))));

    connect(startBtn, &QPushButton::clicked, this, [this] { StartBtnpush(); });
    connect(sentakuBtn, &QPushButton::clicked, this, [this] { sentakuBtn_Action(); });
    connect(fullBtn, &QPushButton::clicked, this, [this] { fullBtn_Action(); });
    // A toggle acts whenever it flips: a click, the accessibility interface, the program itself.
    connect(autoBox, &QPushButton::toggled, this, [this] { autoBox_Action(); });
    connect(kakuBtn, &QPushButton::toggled, this, [this] { kakuBtn_Action(); });
    connect(shokaiBtn, &QPushButton::clicked, this, [this] { shokaiBtn_Action(); });
    connect(setBtn, &QPushButton::clicked, this, [this] { setBtn_Action(); });
    connect(soundBtn, &QPushButton::clicked, this, [this] { soundBtn_Action(); });
}

void MainWin::buildTimers()
{
    opent = pf.timers->createTimer(kOpeningTickMs, TimerMode::Single);
    opent->setAction([this] { opent_Action(); });
    Stimer = pf.timers->createTimer(1000, TimerMode::Off);
    Stimer->setAction([this] { Stimer_Action(); });
    autoTimer = pf.timers->createTimer(1000, TimerMode::Off);
    autoTimer->setAction([this] { autoTimer_Action(); });
    FindTimer = pf.timers->createTimer(1000, TimerMode::Off);
    FindTimer->setAction([this] { FindTimer_Action(); });
    kTime = pf.timers->createTimer(1000, TimerMode::Off);
    kTime->setAction([this] { kTime_Action(); });
    eventTimer = pf.timers->createTimer(1000, TimerMode::Off);
    eventTimer->setAction([this] { eventTimer_Action(); });
}

void MainWin::attachMenuHandlers()
{
    if (!MenuBar1)
        return;
    auto attach = [this](const char16_t *name, void (MainWin::*handler)()) {
        if (QAction *a = MenuBar1->item(QString::fromUtf16(name)))
            connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    attach(u"defmenu", &MainWin::DefWinShow);
    attach(u"fullsmenu", &MainWin::fullsmenu_Action);
    attach(u"intmenu", &MainWin::intmenu_Action);
    attach(u"kirokumenu", &MainWin::kirokumenu_Action);
    attach(u"howto", &MainWin::howto_Action);
    attach(u"howmake", &MainWin::howmake_Action);
    attach(u"howmail", &MainWin::howmail_Action);
    if (QAction *zoom = MenuBar1->item(QStringLiteral("zoommenu"))) {
        zoom->setChecked(zoomToScreen);
        connect(zoom, &QAction::toggled, this, [this](bool on) { zoommenu_Action(on); });
    }
    if (QAction *quit = MenuBar1->item(QStringLiteral("FileQuit")))
        connect(quit, &QAction::triggered, qApp, &QApplication::quit, Qt::QueuedConnection);
    // Qt turns off the shortcuts of a hidden menu bar (full screen, def.txt's hidden bar): the
    // window carries them too, so they work whether the bar shows or not.
    for (QAction *menu : MenuBar1->actions()) {
        if (!menu->menu())
            continue;
        for (QAction *item : menu->menu()->actions()) {
            if (!item->shortcut().isEmpty())
                addAction(item);
        }
    }
}

QColor MainWin::backgroundColor() const
{
    return view->backgroundColor();
}

void MainWin::setBackgroundColor(const QColor &color)
{
    view->setBackgroundColor(color);
}

bool MainWin::isFullScreenFlag() const
{
    return windowState().testFlag(Qt::WindowFullScreen);
}

void MainWin::setFullScreenFlag(bool on)
{
    if (on == isFullScreenFlag())
        return;
    setWindowState(on ? (windowState() | Qt::WindowFullScreen) : (windowState() & ~Qt::WindowFullScreen));
}

bool MainWin::menuBarShown() const
{
    return MenuBar1 && !MenuBar1->isHidden();
}

void MainWin::setMenuBarShown(bool on)
{
    if (MenuBar1)
        MenuBar1->setVisible(on);
}

void MainWin::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_opened)
        Event_Open();
}

void MainWin::afterFirstFrame()
{
    // A measurement hook and nothing more, for bench/bench_startup.cpp.
    if (qEnvironmentVariableIsSet("ZELVO_TRACE_FIRST_PAINT"))
        printFirstPaint();
    finishOpening();
    Q_EMIT firstFramePainted();
}

void MainWin::keyPressEvent(QKeyEvent *event)
{
    // The desktop's full-screen keys; Esc in a window goes on to the stage's keys as before.
    if (event->key() == Qt::Key_F11 || (event->key() == Qt::Key_Escape && isFullScreenFlag())) {
        if (!event->isAutoRepeat())
            fullKey_Action(event->key() == Qt::Key_F11 && !isFullScreenFlag());
        return;
    }
    if (!event->text().isEmpty())
        KeyDown(event->text());
    QMainWindow::keyPressEvent(event);
}

void MainWin::changeEvent(QEvent *event)
{
    // Every way into full screen passes here: the button, the menu, def.txt, the keys, the desktop.
    if (event->type() == QEvent::WindowStateChange) {
        keepScreenAwake(isFullScreenFlag());
        // However full screen ends, the window gets its menus back, as the button gives them.
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        if (change->oldState().testFlag(Qt::WindowFullScreen) && !isFullScreenFlag())
            setMenuBarShown(true);
        placeView();
    }
    QMainWindow::changeEvent(event);
}

bool MainWin::eventFilter(QObject *watched, QEvent *event)
{
    // The application's filter sees every event once: the stage is laid out once per resize.
    if (watched == view && event->type() == QEvent::Resize && m_opened)
        Event_Resized();
    if (watched == m_room && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeView();
    if (watched == view && event->type() == QEvent::Paint && !m_firstFramePainted) {
        m_firstFramePainted = true;
        // Queued behind the paint, so it runs once the whole frame has been flushed.
        QMetaObject::invokeMethod(
            this, [this] { afterFirstFrame(); }, Qt::QueuedConnection);
    }
    // Only moves over the stage window count: an open menu is a window of its own that may
    // reach far below the top band, and the bar must stay up under it.
    auto *over = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::MouseMove && isFullScreenFlag() && isActiveWindow() && over &&
        over->window() == this && !QApplication::activePopupWidget()) {
        auto *me = static_cast<QMouseEvent *>(event);
        const QPoint p = mapFromGlobal(me->globalPosition().toPoint());
        MouseMove(p.x(), p.y());
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zelvo
