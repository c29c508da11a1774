#include "themes/themewin.h"

#include "app/eventfiles.h"
#include "media/themefolder.h"
#include "platform/pictures.h"
#include "stage/mainwin.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QThread>

#include <atomic>
#include <thread>

namespace zelvo {

using namespace browser;

namespace {

constexpr int kPreviewMs = 1500;
const QSize kDesignSize(765, 580);
const QColor kStageGrey(180, 180, 180);

// A picture decoded straight at the size it is shown: a 12-megapixel back.jpg then costs a
// fraction of its full decoding, and no more memory than the miniature. sizeFor gets the
// file's own size and gives the size wanted, empty for none.
template <typename SizeFor> QImage decodedSmall(const QString &path, SizeFor sizeFor)
{
    if (path.isEmpty())
        return {};
    const std::unique_ptr<QFile> file = openRegularFile(path);
    if (!file)
        return {};
    const PictureHeader header = readPictureHeader(file.get());
    QImageReader reader(file.get());
    reader.setAutoTransform(false);
    const QSize own = reader.size();
    // The stage refuses such a picture too; its miniature shows what the stage would.
    if (header.partialDecodeBytes > kMaxDecodeBytes)
        return {};
    if (own.isValid()) {
        const QSize wanted = sizeFor(own);
        if (wanted.isEmpty())
            return {};
        reader.setScaledSize(wanted);
        return reader.read();
    }
    // A format that does not tell its size before decoding.
    const QImage image = reader.read();
    if (image.isNull())
        return image;
    const QSize wanted = sizeFor(image.size());
    return wanted.isEmpty() ? QImage()
                            : image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPushButton *noteButton(QWidget *parent, const QImage &icon, const QString &name)
{
    auto *b = new QPushButton(parent);
    b->setIcon(QIcon(QPixmap::fromImage(icon)));
    b->setIconSize(QSize(18, 18));
    b->setAccessibleName(name);
    b->setToolTip(name);
    return b;
}

} // namespace

ThemeBox::ThemeBox(int index, QImage picture, QWidget *parent)
    : QWidget(parent), m_index(index), m_picture(std::move(picture))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(m_picture.size());
}

void ThemeBox::setMarked(bool on)
{
    if (m_marked == on)
        return;
    m_marked = on;
    update();
}

void ThemeBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
    if (m_marked) {
        // Inside the thumbnail: the gaps between thumbnails are only 5 pixels high.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::Highlight), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
}

void ThemeBox::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setFocus(Qt::MouseFocusReason);
    Q_EMIT pointed(m_index, false);
}

void ThemeBox::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    const bool byKey = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    Q_EMIT pointed(m_index, byKey);
}

void ThemeBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT chosen(m_index);
    else
        QWidget::mousePressEvent(event);
}

void ThemeBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT chosen(m_index);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

ThemeWin::ThemeWin(MainWin &stage, QComboBox *themelist)
    // A child of the settings window: that window is modal, and would otherwise shut the
    // browser out of the mouse and keyboard. It also goes when the settings window goes.
    : QWidget(themelist ? themelist->window() : static_cast<QWidget *>(&stage), Qt::Window), m_stage(stage),
      m_themelist(themelist)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("テーマ一覧"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(kDesignSize);

    m_area = new QScrollArea(this);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setAccessibleName(QStringLiteral("テーマ一覧"));
    m_content = new QWidget;
    m_area->setWidget(m_content);
    buildBottomRow();

    sTimer = stage.pf.timers->createTimer(kPreviewMs, TimerMode::Off);
    sTimer->setAction([this] { sTimer_Action(); });

    if (m_themelist)
        connect(m_themelist, &QObject::destroyed, this, &QWidget::close);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        m_screen = screen->size();
}

ThemeWin::~ThemeWin()
{
    endPreview();
}

QComboBox *ThemeWin::list() const
{
    return m_themelist;
}

void ThemeWin::buildBottomRow()
{
    PushButton1 = new QPushButton(QStringLiteral("閉じる"), this);
    PushButton1->setGeometry(20, 546, 119, 20);
    auto label = [this](const QString &text, const QRect &rect) {
        auto *l = new QLabel(text, this);
        l->setGeometry(rect);
        l->setFont(pixelFont(QString(), 12, l));
        return l;
    };
    StaticText1 = label(QStringLiteral("番号選択音"), QRect(151, 550, 71, 20));
    StaticText2 = label(QStringLiteral("景品選択音"), QRect(253, 550, 71, 20));
    const QImage note = m_stage.pictures.get(QStringLiteral("onpu.gif"));
    sndBtn[0] = noteButton(this, note, QStringLiteral("番号選択音を試聴"));
    sndBtn[0]->setGeometry(218, 546, 24, 24);
    sndBtn[1] = noteButton(this, note, QStringLiteral("景品選択音を試聴"));
    sndBtn[1]->setGeometry(322, 546, 24, 24);

    for (QWidget *w :
         std::initializer_list<QWidget *>{PushButton1, StaticText1, sndBtn[0], StaticText2, sndBtn[1]})
        m_bottomRow.emplace_back(w, w->y());

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(sndBtn[0], &QPushButton::clicked, this, [this] { sndBtn_Action(0); });
    connect(sndBtn[1], &QPushButton::clicked, this, [this] { sndBtn_Action(1); });
}

void ThemeWin::setScreen(QSize size, int availableHeight)
{
    m_screen = size;
    m_availableHeight = availableHeight;
}

void ThemeWin::showEvent(QShowEvent *event)
{
    // Built once per opening: a browser closed and shown again is a new window.
    if (!m_built) {
        m_built = true;
        DispTheme();
    }
    QWidget::showEvent(event);
}

void ThemeWin::DispTheme()
{
    for (ThemeBox *b : tbox)
        delete b;
    tbox.clear();
    m_names.clear();
    m_marked = -1;

    m_geometry = thumbnailGeometry(m_screen, width());
    const int n = m_themelist ? m_themelist->count() : 0;
    for (int i = 0; i < n; ++i)
        m_names << m_themelist->itemText(i);
    tbox.assign(size_t(n), nullptr);
    std::vector<bool> found(static_cast<size_t>(n), false);
    std::vector<std::pair<QString, QString>> files(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const ThemeFolder folder = ThemeFolder::find(m_stage.pf.folder, m_names[i]);
        if (!folder.found())
            continue;
        auto path = [&](const QString &name) {
            const QString rel = folder.file(name);
            return rel.isEmpty() ? QString() : m_stage.pf.folder.child(rel);
        };
        found[size_t(i)] = true;
        files[size_t(i)] = {path(QStringLiteral("back.jpg")), path(QStringLiteral("box.jpg"))};
    }

    // Decoding is most of an opening's time: every core takes its share of the themes, while
    // the widgets are made here on the GUI thread afterwards.
    std::vector<Miniatures> pictures(static_cast<size_t>(n));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < n; i = next++) {
            if (found[size_t(i)])
                pictures[size_t(i)] = decodeMiniatures(files[size_t(i)].first, files[size_t(i)].second);
        }
    };
    std::vector<std::thread> helpers;
    const int threads = std::min(n, std::max(1, QThread::idealThreadCount()));
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread &h : helpers)
        h.join();

    for (int i = 0; i < n; ++i) {
        if (found[size_t(i)])
            drawThumbnail(i, pictures[size_t(i)]);
    }

    const QSize content = m_geometry.contentSize(n);
    m_content->resize(content.width(), content.height());
    int maxHeight = m_availableHeight;
    if (maxHeight <= 0) {
        // The window manager adds its title bar and borders once the window is mapped; until
        // then they are estimated.
        const QScreen *screen = QGuiApplication::primaryScreen();
        const int frame = frameGeometry().height() > height()
                              ? frameGeometry().height() - height()
                              : style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 8;
        maxHeight = screen ? screen->availableGeometry().height() - frame : QWIDGETSIZE_MAX;
    }
    resize(m_geometry.windowSize(n, maxHeight));

    // The theme on the stage is marked from the start; pointing moves the mark.
    const int current = m_themelist ? m_themelist->currentIndex() : -1;
    if (current >= 0 && current < n && tbox[size_t(current)]) {
        tbox[size_t(current)]->setFocus(Qt::OtherFocusReason);
        mark(current);
        m_area->ensureWidgetVisible(tbox[size_t(current)], 0, 5);
    }
}

void ThemeWin::boxdraw(const QString &backFile, const QString &boxFile, int i)
{
    drawThumbnail(i, decodeMiniatures(backFile, boxFile));
}

// Runs on any thread: it reads only the geometry and the files.
ThemeWin::Miniatures ThemeWin::decodeMiniatures(const QString &backFile, const QString &boxFile) const
{
    const ThumbnailGeometry &g = m_geometry;
    Miniatures m;
    m.back = decodedSmall(backFile, [&](QSize) { return QSize(g.tw, kPictureHeight); });
    m.box = decodedSmall(boxFile, [&](QSize own) {
        m.board = g.board(own);
        return m.board.size();
    });
    return m;
}

void ThemeWin::drawThumbnail(int i, const Miniatures &pictures)
{
    const ThumbnailGeometry &g = m_geometry;
    QImage picture(g.tw, kThumbnailHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);

    const QRect backRect(0, 0, g.tw, kPictureHeight);
    if (!pictures.back.isNull())
        p.drawImage(backRect, pictures.back);
    else
        p.fillRect(backRect, m_stage.backgroundColor());
    if (!pictures.box.isNull())
        p.drawImage(pictures.board, pictures.box);

    // The stage oval inside its square, its white rim included.
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF oval = QRectF(g.oval()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kStageGrey);
    p.drawEllipse(oval);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(oval);

    const QString name = m_names.value(i);
    QFont font;
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(0, kNameBaseline, name);
    p.end();

    auto *thumb = new ThemeBox(i, picture, m_content);
    thumb->move(g.place(i));
    // A long name is cut at the thumbnail's edge; the whole of it is a hover away.
    thumb->setToolTip(name);
    thumb->setAccessibleName(name);
    thumb->setAccessibleDescription(QStringLiteral("テーマ"));
    connect(thumb, &ThemeBox::pointed, this, [this](int index, bool byKey) {
        mark(index);
        if (byKey)
            m_area->ensureWidgetVisible(tbox[size_t(index)], 0, 5);
    });
    connect(thumb, &ThemeBox::chosen, this, [this](int index) { tbox_MouseDown(index); });
    thumb->show();
    tbox[size_t(i)] = thumb;
}

void ThemeWin::mark(int i)
{
    if (i == m_marked)
        return;
    if (m_marked >= 0 && m_marked < int(tbox.size()) && tbox[size_t(m_marked)])
        tbox[size_t(m_marked)]->setMarked(false);
    m_marked = i;
    if (i >= 0 && i < int(tbox.size()) && tbox[size_t(i)])
        tbox[size_t(i)]->setMarked(true);
}

void ThemeWin::tbox_MouseDown(int i)
{
    // The list's own handler applies the theme, as the operator's choice in it would.
    if (m_themelist && i >= 0 && i < m_themelist->count())
        m_themelist->setCurrentIndex(i);
}

void ThemeWin::sndBtn_Action(int j)
{
    soundNo = j;
    sTimer->setPeriod(kPreviewMs);
    sTimer->setMode(TimerMode::Single);
    m_stage.sFlag = true;
    m_stage.soundBtn->setIcon(QIcon(QPixmap::fromImage(m_stage.pictures.get(QStringLiteral("s_on.gif")))));
    m_stage.SoundPlay(2 * j);
}

void ThemeWin::sTimer_Action()
{
    m_stage.SoundStop(2 * soundNo);
    m_stage.SoundPlay(2 * soundNo + 1);
}

void ThemeWin::endPreview()
{
    // A spin loop whose timer is gone would sound until the next draw stops it.
    if (sTimer && sTimer->mode() != TimerMode::Off) {
        sTimer->setMode(TimerMode::Off);
        m_stage.SoundStop(2 * soundNo);
    }
}

void ThemeWin::PushButton1_Action()
{
    close();
}

void ThemeWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBottomRow();
}

void ThemeWin::placeBottomRow()
{
    // The row keeps its distance to the bottom edge; the thumbnails scroll above it.
    const int shift = height() - kDesignSize.height();
    for (auto [w, designTop] : m_bottomRow)
        w->move(w->x(), designTop + shift);
    m_area->setGeometry(0, 0, width(), std::max(0, height() - kButtonRowHeight));
}

void ThemeWin::closeEvent(QCloseEvent *event)
{
    endPreview();
    QWidget::closeEvent(event);
}

} // namespace zelvo
