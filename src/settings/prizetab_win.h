#pragma once

#include "settings/widgets_win.h"

#include <QTreeWidget>
#include <QUrl>

class QLabel;

namespace zelvo {

class MainWin;

// The prize list: a read-only mirror of the stage's catalogue that takes photos dropped on it.
class PrizeList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit PrizeList(QWidget *parent = nullptr);

Q_SIGNALS:
    void filesDropped(const QList<QUrl> &files);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

// The preview of a prize photo: the photo's top-left 280 × 200 scaled into the canvas. It keeps
// its picture, so it survives a tab switch.
class PhotoPreview : public QWidget
{
    Q_OBJECT
public:
    explicit PhotoPreview(QWidget *parent = nullptr);
    // Null empties the preview.
    void showPhoto(const QImage &photo);
    QImage picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

// "景品機能": whether and how prizes are drawn and introduced, and the catalogue as it stands.
class PrizeTab : public DesignPage
{
    Q_OBJECT
public:
    explicit PrizeTab(MainWin &stage, QWidget *parent = nullptr);

    StoredPopup *cyusen = nullptr;
    StoredPopup *csousa = nullptr;
    StoredPopup *keihin = nullptr;
    PrizeList *itemlist = nullptr;
    PhotoPreview *itemimg = nullptr;

    // Fills the prize list from the catalogue as it stands.
    void Setitem();
    // Previews the photo of the selected prize.
    void Dispimg();
    // Copies dropped prize photos into the prize folder, and tells the operator what became of each.
    void dropPhotos(const QList<QUrl> &files);

private:
    QString copyDroppedPhoto(const QString &path);

    MainWin &m_stage;
};

} // namespace zelvo
