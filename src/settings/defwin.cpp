// The settings window: its tabs, the fill from the stage state, and the two applies.
#include "settings/defwin.h"

#include "app/eventfiles.h"
#include "settings/displaytab_win.h"
#include "settings/drawtab_win.h"
#include "settings/limits.h"
#include "settings/messagetab_win.h"
#include "settings/notices.h"
#include "settings/prizetab_win.h"
#include "stage/captions.h"
#include "stage/mainwin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zelvo {

namespace {

const QSize kWindowSize(395, 404);
const QRect kTabPanel(10, 7, 373, 339);
constexpr int kFontPixels = 12;

// An applied control writes its stage field, unless it stands in for a value it cannot show.
void take(int &field, const StoredPopup *popup)
{
    if (!popup->standingIn() && popup->currentIndex() >= 0)
        field = popup->currentIndex();
}

void take(int &field, const StoredSlider *slider)
{
    if (!slider->standingIn())
        field = slider->value();
}

} // namespace

DefWin::DefWin(MainWin &stage) : QDialog(&stage), m_stage(stage)
{
    setObjectName(QStringLiteral("defWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Modal, yet the stage's timers run on: the window is shown, never run in a loop of its own.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("設定画面"));
    // The layout does not follow the window's size: a close box, and no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWindowSize);
    QFont f = font();
    f.setPixelSize(kFontPixels);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE6, 0xE6, 0xE6));
    setPalette(pal);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->setGeometry(kTabPanel);
    // The opening of the controls: the font lists select the stage's fonts as they are made.
    display = new DisplayTab(stage);
    draw = new DrawTab(stage);
    prize = new PrizeTab(stage);
    message = new MessageTab(stage);
    tabs->addTab(display, QStringLiteral("表示設定"));
    tabs->addTab(draw, QStringLiteral("抽選設定"));
    tabs->addTab(prize, QStringLiteral("景品機能"));
    tabs->addTab(message, QStringLiteral("メッセージ"));
    buildButtons();

    // The window's own opening.
    display->SetTheme();
    prize->Setitem();
    message->SetMessage();
}

void DefWin::buildButtons()
{
    closeBtn = new QPushButton(QStringLiteral("閉じる"), this);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setGeometry(25, 358, 63, 26);
    setBtn[1] = new QPushButton(QStringLiteral("設定(継続)"), this);
    setBtn[1]->setObjectName(QStringLiteral("setBtn1"));
    setBtn[1]->setGeometry(100, 358, 132, 26);
    setBtn[0] = new QPushButton(QStringLiteral("設定(初期化)"), this);
    setBtn[0]->setObjectName(QStringLiteral("setBtn0"));
    setBtn[0]->setGeometry(241, 358, 129, 26);

    connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);
    for (int i = 0; i < int(setBtn.size()); ++i)
        connect(setBtn[i], &QPushButton::clicked, this, [this, i] { set(i); });
    // Return presses nothing: a Return meant for the stage must not reset a game in progress.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void DefWin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    placeControls();
}

void DefWin::placeControls()
{
    // The tab panel has laid out its pages by now; every page lies where the first one does.
    for (int i = 0; i < tabs->count(); ++i) {
        auto *page = static_cast<DesignPage *>(tabs->widget(i));
        page->placeAt(page->mapTo(this, QPoint(0, 0)));
    }
}

QLabel *DefWin::moji(int n) const
{
    return findChild<QLabel *>(QStringLiteral("moji%1").arg(n));
}

void DefWin::fill()
{
    // The steps in their order: the handlers they run write the stage as they go.
    const MainWin &s = m_stage;
    // 3
    draw->showRange(s.mini, s.max);
    // 4
    display->terop->setText(s.terop);
    // 5
    draw->yokolist->showRow(settings::perRowRow(s.yoko));
    // 6
    display->showTheme(s.theme);
    // 7
    prize->keihin->showRow(s.sousa[0]);
    draw->Noselect->showRow(s.sousa[1]);
    prize->cyusen->showRow(s.sousa[8]);
    // 8
    draw->kan[1]->showValue(s.sousa[2]);
    // 9
    display->bcolor[0]->setColour(m_stage.backgroundColor());
    display->bcolor[1]->setColour(s.color_r);
    display->bcolor[2]->setColour(s.color_t);
    // 10
    display->kback->setChecked(s.kbackflag);
    // 11
    display->fsize->showValue(s.sousa[9]);
    display->fhpos->showValue(s.sousa[10]);
    draw->kan[0]->showValue(s.sousa[12]);
    draw->bgmvol->showValue(s.sousa[20]);
    // 12
    draw->chow->showRow(s.sousa[21]);
    prize->csousa->showRow(s.sousa[22]);
    // 13
    draw->showOrder(s.sousa[23]);
}

void DefWin::set(int index)
{
    // 1: the range as it is in force, which is what the fields show once left.
    draw->showRangeInForce();
    m_stage.max = settings::wholeNumber(draw->cmax->text());
    m_stage.mini = settings::wholeNumber(draw->cmini->text());
    if (!draw->yokolist->standingIn())
        m_stage.yoko = settings::wholeNumber(draw->yokolist->currentText());
    // 2
    take(m_stage.sousa[0], prize->keihin);
    take(m_stage.sousa[1], draw->Noselect);
    take(m_stage.sousa[2], draw->kan[1]);
    take(m_stage.sousa[8], prize->cyusen);
    take(m_stage.sousa[12], draw->kan[0]);
    take(m_stage.sousa[21], draw->chow);
    take(m_stage.sousa[22], prize->csousa);
    // 3: the order file is read afresh, so edits made while the program runs count.
    if (m_stage.sousa[21] == 1)
        m_stage.GetClist();
    // 4
    m_stage.terop = display->terop->text();
    if (index == 0)
        startAfresh(); // 5
    m_stage.repaintStage();
    const WriteResult saved = m_stage.SaveDef();
    if (!saved.ok) {
        m_stage.pf.dialogs->message(
            this, settings::settingsNotSavedText(m_stage.pf.folder.child(eventfile::kSettings), saved.error));
    }
    close();
}

void DefWin::stopRunningDraws()
{
    if (m_stage.Stimer->mode() != TimerMode::Off) {
        m_stage.Stimer->setMode(TimerMode::Off);
        m_stage.SoundStop(0);
        m_stage.startBtn->setEnabled(true);
    }
    m_stage.autoTimer->setMode(TimerMode::Off);
    if (m_stage.FindTimer->mode() != TimerMode::Off) {
        m_stage.FindTimer->setMode(TimerMode::Off);
        m_stage.SoundStop(2);
        m_stage.sentakuBtn->setText(caption::kPrizeIdle);
        m_stage.startBtn->setEnabled(true);
    }
}

void DefWin::startAfresh()
{
    MainWin &s = m_stage;
    // A spin, a pause or a roulette left running would complete into the fresh game.
    stopRunningDraws();
    s.journalEnd();
    s.P.fill(0);
    s.cList.clear();
    s.opent->setMode(TimerMode::Multiple);
    s.startBtn->setText(caption::kFirstPress);
    s.autoBox->setChecked(false);
    s.autoBox->setText(caption::kAutoOff);
    s.kPhoto->clearBackdrop();
    s.keteibox->hide();
    s.kText->setStageText(QString());
    s.LoadKeihin();
    s.No->hide();
    s.Noop->show();
    QFont f = s.No->font();
    f.setFamily(s.fontname[0].isEmpty() ? QFont().family() : s.fontname[0]);
    s.No->setFont(f);
    for (PictureCanvas *h : s.hitbox)
        h->hide();
}

} // namespace zelvo
