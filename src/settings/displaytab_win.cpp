// The display tab of the settings window: title, theme, colours and the lettering of the number.
#include "settings/displaytab_win.h"

#include "app/eventfiles.h"
#include "platform/textcodec.h"
#include "settings/limits.h"
#include "stage/captions.h"
#include "stage/mainwin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace zelvo {

namespace {

const QString kSameFont = QString::fromUtf16(kSameFontAsTitle);

// The family a stored font name gives on this machine: a name that is not installed shows in
// the font the system substitutes, no name at all in the default font, as the stage letters it.
QString familyInForce(const QString &name)
{
    return QFontInfo(name.isEmpty() ? QFont() : QFont(name)).family();
}

void setFamily(QWidget *label, const QString &family)
{
    QFont f = label->font();
    f.setFamily(family.isEmpty() ? QFont().family() : family);
    label->setFont(f);
}

} // namespace

DisplayTab::DisplayTab(MainWin &stage, QWidget *parent) : DesignPage(parent), m_stage(stage)
{
    buildControls();
    fillFontLists();
    connectHandlers();
    // The lists select the stage's fonts as they are created, before the window's own opening.
    selectFonts();
}

void DisplayTab::buildControls()
{
    caption(3, QStringLiteral("タイトル："), {24, 52, 70, 20});
    terop = put(new QLineEdit, QStringLiteral("terop"), {94, 48, 193, 23});
    bunreilist = put(new QComboBox, QStringLiteral("bunreilist"), {297, 48, 71, 20});
    bunreilist->addItems(settings::titlePresets());

    caption(5, QStringLiteral("テーマ："), {24, 90, 70, 20});
    themelist = put(new QComboBox, QStringLiteral("themelist"), {94, 83, 192, 20});
    PushButton4 =
        put(new QPushButton(QStringLiteral("一覧表示")), QStringLiteral("PushButton4"), {299, 84, 71, 20});

    caption(4, QStringLiteral("背景色"), {101, 122, 39, 21});
    bcolor[0] = put(new ColourSwatch, QStringLiteral("bcolor0"), {151, 119, 40, 21});
    kback = put(new QCheckBox(QStringLiteral("結果背景色")), QStringLiteral("kback"), {201, 120, 92, 20});
    bcolor[1] = put(new ColourSwatch, QStringLiteral("bcolor1"), {299, 119, 40, 21});

    caption(17, QStringLiteral("フォント："), {27, 155, 67, 20});
    fontlist[0] = put(new QComboBox, QStringLiteral("fontlist0"), {94, 151, 268, 20});
    caption(6, QStringLiteral("文字色"), {101, 188, 39, 21});
    bcolor[2] = put(new ColourSwatch, QStringLiteral("bcolor2"), {151, 185, 40, 20});

    caption(11, QStringLiteral("抽選数字："), {24, 229, 70, 20});
    fontlist[1] = put(new QComboBox, QStringLiteral("fontlist1"), {94, 226, 267, 20});

    caption(25, QStringLiteral("サイズ"), {94, 262, 46, 20});
    caption(13, QStringLiteral("ー"), {151, 261, 18, 21});
    fsize = put(new StoredSlider, QStringLiteral("fsize"), {181, 262, 147, 16});
    caption(26, QStringLiteral("＋"), {338, 259, 18, 21});
    popfsize = put(new ArrowMarker, QStringLiteral("popfsize"), {250, 285, 10, 10});
    popfsize->setToolTip(QStringLiteral("標準の大きさに戻す"));

    caption(27, QStringLiteral("縦位置"), {93, 306, 46, 20});
    caption(29, QStringLiteral("↓"), {151, 305, 18, 21});
    fhpos = put(new StoredSlider, QStringLiteral("fhpos"), {181, 306, 147, 16});
    caption(28, QStringLiteral("↑"), {338, 303, 18, 21});
    // As tall as its sister under fsize: a marker one pixel high could be neither seen nor pressed.
    Popfhpos = put(new ArrowMarker, QStringLiteral("Popfhpos"), {249, 333, 10, 10});
    Popfhpos->setToolTip(QStringLiteral("標準の位置に戻す"));

    for (const auto &[slider, range] :
         {std::pair{fsize, settings::kNumberSize}, std::pair{fhpos, settings::kNumberPosition}}) {
        slider->setRange(range.lo, range.hi);
        slider->setValue(range.normal);
        slider->setSingleStep(1);
        slider->setPageStep(range.page);
    }
}

void DisplayTab::fillFontLists()
{
    for (const QString &family : QFontDatabase::families()) {
        // Families the system keeps for itself are no choice for a title.
        if (!QFontDatabase::isPrivateFamily(family))
            m_fonts.append(family);
    }
    fontlist[0]->addItems(m_fonts);
    fontlist[1]->addItem(kSameFont);
    fontlist[1]->addItems(m_fonts);
    // No row until the stage's font is selected, so that the selection runs the handler.
    for (QComboBox *list : fontlist)
        list->setCurrentIndex(-1);
}

void DisplayTab::selectFonts()
{
    // An installed font: its row, and the handler runs as the selection changes. A font this
    // machine lacks: the row of the font the stage shows in its place, without touching the
    // stored name, which an apply saves as it was.
    const int title = settings::lastRowOf(m_fonts, m_stage.fontname[0]);
    if (title >= 0) {
        fontlist[0]->setCurrentIndex(title);
    } else {
        const QSignalBlocker quiet(fontlist[0]);
        fontlist[0]->setCurrentIndex(
            std::max(0, settings::lastRowOf(m_fonts, familyInForce(m_stage.fontname[0]))));
    }

    const bool sameAsTitle = m_stage.fontname[1] == kSameFont;
    const int own = settings::lastRowOf(m_fonts, m_stage.fontname[1]);
    if (!m_stage.fontflag && sameAsTitle) {
        fontlist[1]->setCurrentIndex(0);
    } else if (m_stage.fontflag && own >= 0) {
        fontlist[1]->setCurrentIndex(own + 1);
    } else {
        const bool ownInForce = m_stage.fontflag && !sameAsTitle;
        const int shown =
            ownInForce ? settings::lastRowOf(m_fonts, familyInForce(m_stage.fontname[1])) + 1 : 0;
        const QSignalBlocker quiet(fontlist[1]);
        fontlist[1]->setCurrentIndex(shown);
    }
}

void DisplayTab::connectHandlers()
{
    connect(terop, &QLineEdit::textChanged, this, &DisplayTab::terop_TextChanged);
    connect(bunreilist, &QComboBox::currentIndexChanged, this, &DisplayTab::bunreilist_Change);
    connect(themelist, &QComboBox::currentIndexChanged, this, &DisplayTab::themelist_Change);
    connect(PushButton4, &QPushButton::clicked, this, [this] { m_stage.ThemeWinShow(themelist); });
    for (int i = 0; i < int(bcolor.size()); ++i)
        connect(bcolor[i], &ColourSwatch::pressed, this, [this, i] { bcolor_MouseDown(i); });
    connect(kback, &QCheckBox::toggled, this, [this](bool on) {
        m_stage.kbackflag = on;
        m_stage.Drawback();
    });
    for (int i = 0; i < int(fontlist.size()); ++i)
        connect(fontlist[i], &QComboBox::currentIndexChanged, this,
                [this, i](int row) { fontlist_Change(i, row); });
    connect(fsize, &QSlider::valueChanged, this, [this](int value) {
        m_stage.sousa[9] = value;
        m_stage.Disp();
    });
    connect(fhpos, &QSlider::valueChanged, this, [this](int value) {
        m_stage.sousa[10] = value;
        m_stage.TextPosSet();
        m_stage.repaintStage();
    });
    connect(popfsize, &ArrowMarker::pressed, this, [this] { fsize->setValue(settings::kNumberSize.normal); });
    connect(Popfhpos, &ArrowMarker::pressed, this,
            [this] { fhpos->setValue(settings::kNumberPosition.normal); });
}

void DisplayTab::terop_TextChanged(const QString &text)
{
    m_stage.terop = text;
    m_stage.TitleDraw();
}

void DisplayTab::bunreilist_Change(int row)
{
    if (row < 1)
        return;
    terop->setText(bunreilist->itemText(row));
    bunreilist->setCurrentIndex(0);
}

void DisplayTab::SetTheme()
{
    std::vector<FolderEntry> folders;
    for (const FolderEntry &e : m_stage.pf.folder.list(eventfile::kThemeFolder)) {
        if (e.isFolder && !e.hidden)
            folders.push_back(e);
    }
    QStringList rows;
    if (!folders.empty()) {
        // Each trip through dum.txt waits for the disk: the last name makes the one trip, and
        // the others take the same conversion in memory, as the prize list does.
        for (const FolderEntry &e : folders)
            rows.append(text::shiftJisForm(e.name));
        rows.back() = m_stage.Cnvmoji(folders.back().name);
    }
    const QSignalBlocker quiet(themelist);
    themelist->clear();
    themelist->addItems(rows);
    // Nothing selected until the fill finds the stage's theme: a theme folder that has gone
    // leaves the stage's theme as it is.
    themelist->setCurrentIndex(-1);
}

void DisplayTab::showTheme(const QString &theme)
{
    QStringList rows;
    for (int i = 0; i < themelist->count(); ++i)
        rows.append(themelist->itemText(i));
    const int row = settings::lastRowOf(rows, theme);
    if (row >= 0)
        themelist->setCurrentIndex(row);
}

void DisplayTab::themelist_Change(int row)
{
    if (row < 0)
        return;
    m_stage.theme = themelist->itemText(row);
    m_stage.Drawback();
    m_stage.SoundSet();
}

void DisplayTab::bcolor_MouseDown(int index)
{
    const std::optional<QColor> chosen =
        m_stage.pf.dialogs->chooseColour(window(), bcolor[index]->colour(), QStringLiteral("色を選択"));
    if (!chosen)
        return;
    bcolor[index]->setColour(*chosen);
    switch (index) {
    case 0:
        m_stage.setBackgroundColor(*chosen);
        m_stage.Drawback();
        break;
    case 1:
        m_stage.color_r = *chosen;
        m_stage.Drawback();
        break;
    default:
        m_stage.color_t = *chosen;
        m_stage.TitleDraw();
        break;
    }
}

void DisplayTab::fontlist_Change(int index, int row)
{
    if (row < 0)
        return;
    if (index == 0) {
        // The real name, also when Shift_JIS cannot hold it: the stage shows the font this run.
        m_stage.fontname[0] = m_fonts.value(row);
        m_stage.TitleDraw();
        setFamily(m_stage.Noop, m_stage.fontname[0]);
        setFamily(m_stage.kText, m_stage.fontname[0]);
        if (!m_stage.fontflag)
            setFamily(m_stage.No, m_stage.fontname[0]);
        m_stage.Disp();
        return;
    }
    if (row == 0) {
        m_stage.fontname[1] = kSameFont;
        m_stage.fontflag = false;
        m_stage.sousa[7] = 0;
    } else {
        m_stage.fontname[1] = m_fonts.value(row - 1);
        m_stage.fontflag = true;
        m_stage.sousa[7] = 1;
    }
    // Before the first draw the number is not on the stage: its lettering is set at the first press.
    if (m_stage.startBtn->text() != caption::kFirstPress) {
        m_stage.Fontset();
        m_stage.TextSizeSet();
    }
    m_stage.Disp();
}

} // namespace zelvo
