// The prize tab of the settings window.
#include "settings/prizetab_win.h"

#include "app/eventfiles.h"
#include "platform/files.h"
#include "prizes/catalogue.h"
#include "prizes/photos.h"
#include "settings/lists.h"
#include "settings/notices.h"
#include "stage/mainwin.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPainter>

namespace zelvo {

namespace {

// A dropped file larger than this is no prize photo.
constexpr qint64 kMaxDroppedPhotoBytes = 64 * 1024 * 1024;

bool bringsLocalFiles(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return false;
    const QList<QUrl> urls = mime->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &u) { return u.isLocalFile(); });
}

} // namespace

PrizeList::PrizeList(QWidget *parent) : QTreeWidget(parent)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
}

void PrizeList::dragEnterEvent(QDragEnterEvent *event)
{
    // Any file is taken, so that one which is no prize photo is told so rather than refused mutely.
    if (bringsLocalFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PrizeList::dragMoveEvent(QDragMoveEvent *event)
{
    if (bringsLocalFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PrizeList::dropEvent(QDropEvent *event)
{
    if (!bringsLocalFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT filesDropped(event->mimeData()->urls());
}

PhotoPreview::PhotoPreview(QWidget *parent) : QWidget(parent) {}

void PhotoPreview::showPhoto(const QImage &photo)
{
    if (photo.isNull()) {
        m_picture = QImage();
    } else {
        // The photo's nominal area, 280 × 200 from its top-left corner, fills the canvas.
        m_picture = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_picture.fill(Qt::transparent);
        QPainter p(&m_picture);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(double(width()) / kPrizePhotoSize.width(), double(height()) / kPrizePhotoSize.height());
        p.drawImage(QPoint(0, 0), photo, QRect(QPoint(0, 0), kPrizePhotoSize));
    }
    update();
}

void PhotoPreview::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_picture);
}

PrizeTab::PrizeTab(MainWin &stage, QWidget *parent) : DesignPage(parent), m_stage(stage)
{
    caption(9, QStringLiteral("選択方法："), {22, 48, 70, 20});
    cyusen = put(new StoredPopup, QStringLiteral("cyusen"), {94, 43, 276, 20});
    cyusen->addItems({QStringLiteral("景品機能を使用しない"),
                      QStringLiteral("各賞均等（n等まであれば、確率1/n）"),
                      QStringLiteral("個数均等（総個数mであれば、確率1/m）")});
    caption(33, QStringLiteral("選択操作："), {25, 79, 67, 20});
    csousa = put(new StoredPopup, QStringLiteral("csousa"), {94, 74, 276, 20});
    csousa->addItems(
        {QStringLiteral("自動ストップ（１クリック）"), QStringLiteral("手動ストップ（２クリック）")});
    caption(7, QStringLiteral("景品紹介："), {25, 110, 67, 20});
    keihin = put(new StoredPopup, QStringLiteral("keihin"), {94, 106, 276, 20});
    keihin->addItems({QStringLiteral("連続表示"), QStringLiteral("１件づつクリック")});
    // No row until the fill, so that the fill runs the handler of the prize method.
    for (StoredPopup *popup : {cyusen, csousa, keihin})
        popup->setCurrentIndex(-1);

    caption(23, QStringLiteral("景品一覧："), {25, 140, 67, 20});
    itemlist = put(new PrizeList, QStringLiteral("itemlist"), {93, 140, 277, 107});
    itemlist->setColumnCount(3);
    itemlist->setHeaderLabels({QStringLiteral("品名"), QStringLiteral("数"), QStringLiteral("ファイル名")});
    itemlist->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    itemlist->setRootIsDecorated(false);
    itemlist->setSelectionMode(QAbstractItemView::SingleSelection);
    itemlist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *header = itemlist->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->resizeSection(1, 30);
    // The file name is there to open the photo, not to be read.
    itemlist->setColumnHidden(2, true);

    itemimg = put(new PhotoPreview, QStringLiteral("itemimg"), {94, 255, 116, 80});
    caption(22, QStringLiteral("＜景品画像＞\nfile名：n-景品名_個数.jpg\nサイズ：280×200\nフォルダ：item"),
            {219, 259, 145, 68});

    connect(cyusen, &QComboBox::currentIndexChanged, this, [this](int row) {
        // The stage's prize buttons follow at once; the method itself waits for an apply.
        m_stage.sentakuBtn->setVisible(row != 0);
        m_stage.shokaiBtn->setVisible(row != 0);
    });
    connect(itemlist, &QTreeWidget::itemSelectionChanged, this, &PrizeTab::Dispimg);
    connect(itemlist, &PrizeList::filesDropped, this, &PrizeTab::dropPhotos);
    Dispimg();
}

void PrizeTab::Setitem()
{
    itemlist->clear();
    for (const PrizeRow &row : std::as_const(m_stage.kList)) {
        auto *item = new QTreeWidgetItem(itemlist, {row.label, row.countText, row.fileName});
        item->setTextAlignment(1, Qt::AlignCenter);
        // The photo is opened by the name the folder listed, as the stage opens it.
        item->setData(2, Qt::UserRole, row.listedName);
    }
    itemlist->clearSelection();
    itemlist->setCurrentItem(nullptr);
}

void PrizeTab::Dispimg()
{
    const QList<QTreeWidgetItem *> selected = itemlist->selectedItems();
    if (selected.isEmpty())
        return;
    PrizeRow row;
    row.fileName = selected.first()->text(2);
    row.listedName = selected.first()->data(2, Qt::UserRole).toString();
    // A photo that cannot be opened leaves the preview empty, not showing another prize.
    itemimg->showPhoto(loadPrizePhoto(prizePhotoPath(m_stage.pf.folder, row)));
}

void PrizeTab::dropPhotos(const QList<QUrl> &files)
{
    QStringList told;
    for (const QUrl &url : files) {
        if (url.isLocalFile())
            told << copyDroppedPhoto(url.toLocalFile());
    }
    if (!told.isEmpty())
        m_stage.pf.dialogs->message(window(), told.join(u'\n'));
}

QString PrizeTab::copyDroppedPhoto(const QString &path)
{
    const QFileInfo source(path);
    const QString name = source.fileName();
    if (!settings::isPrizePhotoName(name))
        return settings::photoNotPrizeNameText(name);
    QFile file(path);
    if (!source.isFile() || !file.open(QIODevice::ReadOnly) || !settings::looksLikeJpeg(file.peek(3)))
        return settings::photoNotJpegText(name);

    const QString folder = m_stage.pf.folder.child(eventfile::kPrizeFolder);
    const QString target = QDir(folder).absoluteFilePath(name);
    // Never over a photo that is there, nor through a link that stands in its place.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return settings::photoAlreadyThereText(name);
    if (file.size() > kMaxDroppedPhotoBytes)
        return settings::photoNotCopiedText(name, QStringLiteral("File too large"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return settings::photoNotCopiedText(name, file.errorString());
    if (!QDir().mkpath(folder))
        return settings::photoNotCopiedText(name, QStringLiteral("Permission denied"));
    const WriteResult copied = writeFileAtomically(target, bytes);
    if (!copied.ok)
        return settings::photoNotCopiedText(name, copied.error);
    return settings::photoCopiedText(name, folder);
}

} // namespace zelvo
