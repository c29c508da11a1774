#pragma once

#include "settings/widgets_win.h"

#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zelvo {

class MainWin;

// "表示設定": the title, the theme, the colours and the lettering of the number. Every
// control is live: it writes its stage field at once and redraws what shows it.
class DisplayTab : public DesignPage
{
    Q_OBJECT
public:
    explicit DisplayTab(MainWin &stage, QWidget *parent = nullptr);

    QLineEdit *terop = nullptr;
    QComboBox *bunreilist = nullptr;
    // The theme browser reads its rows and selects one; the handler applies the theme.
    QComboBox *themelist = nullptr;
    QPushButton *PushButton4 = nullptr;
    std::array<ColourSwatch *, 3> bcolor{};
    QCheckBox *kback = nullptr;
    std::array<QComboBox *, 2> fontlist{};
    StoredSlider *fsize = nullptr;
    ArrowMarker *popfsize = nullptr;
    StoredSlider *fhpos = nullptr;
    ArrowMarker *Popfhpos = nullptr;

    // The theme folders, once per window.
    void SetTheme();
    // The row of the stage's theme, when the list has one.
    void showTheme(const QString &theme);
    void bcolor_MouseDown(int index);

private:
    void buildControls();
    void fillFontLists();
    void selectFonts();
    void connectHandlers();

    void terop_TextChanged(const QString &text);
    void bunreilist_Change(int row);
    void themelist_Change(int row);
    void fontlist_Change(int index, int row);

    MainWin &m_stage;
    // The installed fonts, in the order the system lists them.
    QStringList m_fonts;
};

} // namespace zelvo
