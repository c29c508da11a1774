#pragma once

#include "platform/timer.h"
#include "themes/browsergeometry.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace zelvo {

class MainWin;

// One theme's miniature in the browser. Pointing at it gives it the keyboard focus, and the
// thumbnail marks itself with a ring of its own: not every style draws one on a plain widget.
class ThemeBox : public QWidget
{
    Q_OBJECT
public:
    ThemeBox(int index, QImage picture, QWidget *parent);
    int index() const { return m_index; }
    QImage picture() const { return m_picture; }
    bool marked() const { return m_marked; }
    void setMarked(bool on);

Q_SIGNALS:
    // The pointer entered it, or it took the focus (byKey: with Tab, so it is scrolled into view).
    void pointed(int index, bool byKey);
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    int m_index;
    QImage m_picture;
    bool m_marked = false;
};

// The theme browser: a miniature of every theme of the settings window's theme list. A click
// selects that row of the list, whose handler applies the theme to the stage.
class ThemeWin : public QWidget
{
    Q_OBJECT
public:
    ThemeWin(MainWin &stage, QComboBox *themelist);
    ~ThemeWin() override;

    // The main screen the miniatures copy, and the height it leaves for a window; read from
    // the primary screen unless set before the browser opens.
    void setScreen(QSize size, int availableHeight);

    void DispTheme();
    // Theme i's thumbnail from its back.jpg and box.jpg (empty paths for missing files).
    void boxdraw(const QString &backFile, const QString &boxFile, int i);
    // A theme's pictures decoded at their miniature sizes, and where the board goes.
    struct Miniatures
    {
        QImage back;
        QImage box;
        QRect board;
    };
    void tbox_MouseDown(int i);
    void sndBtn_Action(int j);
    void sTimer_Action();
    void PushButton1_Action();

    // The list the browser was built over; null once the settings window is gone.
    QComboBox *list() const;
    const browser::ThumbnailGeometry &geometry() const { return m_geometry; }
    QScrollArea *thumbnails() const { return m_area; }

    // tbox[i] shows theme i; null where the theme's folder could not be found.
    std::vector<ThemeBox *> tbox;
    QPushButton *PushButton1 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    std::array<QPushButton *, 2> sndBtn{};
    std::unique_ptr<Timer> sTimer;
    // 0: the number sounds were previewed last, 1: the prize sounds.
    int soundNo = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildBottomRow();
    void placeBottomRow();
    Miniatures decodeMiniatures(const QString &backFile, const QString &boxFile) const;
    void drawThumbnail(int i, const Miniatures &pictures);
    void mark(int i);
    // Stops a preview's spin loop when the window goes before its timer has run.
    void endPreview();

    MainWin &m_stage;
    QPointer<QComboBox> m_themelist;
    QStringList m_names;
    QSize m_screen;
    int m_availableHeight = 0;
    browser::ThumbnailGeometry m_geometry;
    QScrollArea *m_area = nullptr;
    QWidget *m_content = nullptr;
    // The bottom row with each member's top in the 580-pixel design.
    std::vector<std::pair<QWidget *, int>> m_bottomRow;
    int m_marked = -1;
    bool m_built = false;
};

} // namespace zelvo
