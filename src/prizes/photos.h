#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace zelvo {

class PhotoLane;
class PhotoQueue;
struct PhotoJob;

// The area of the prize photo canvas: photos show unscaled from their top-left corner.
inline constexpr QSize kPrizePhotoSize(280, 200);

// The part of a photo the stage can show, at most its top-left 280 × 200 pixels. A JPEG is
// decoded only down to row 200, so a camera image costs a fraction of a full decode and
// memory for the corner alone. Null when the file is missing, not a regular file, no picture,
// or would need more memory to decode than a stage may spend.
QImage loadPrizePhoto(const QString &path);
// The same corner drawn at another size (a zoomed stage): shown is the size the 280 × 200
// corner takes on screen. Below full size a JPEG is decoded at a reduced scale, which costs
// less than the corner at full size.
QImage loadPrizePhoto(const QString &path, const QSize &shown);

// Keeps a catalogue's photos, decoded off the GUI thread in the order the stage will need
// them, and never decodes on the GUI thread. At most kMaxKept photos are kept at a time
// (the least recently used go first), so memory stays bounded whatever the number of prizes;
// a photo that went is decoded again when the stage says it will need it.
class PhotoShelf : public QObject
{
public:
    // The photos are decoded on lane; none: on a worker thread of the shelf's own.
    explicit PhotoShelf(PhotoLane *lane = nullptr);
    ~PhotoShelf() override;

    // Fills *into, resized to one empty entry per path, as photos arrive; the first kMaxKept
    // are decoded at once, in order. An earlier load still running is abandoned. into must
    // outlive the shelf or the next load.
    void load(QList<QImage> *into, const QStringList &paths);
    // The stage will need these entries soon, the first first: they go before anything else.
    void want(const QList<int> &indices);
    // These entries are read again from their files, before anything else.
    void refresh(const QList<int> &indices);

    // Whether the entry has been decoded and is kept (its photo may be null: no picture).
    bool has(int index) const;
    // The kept photo of the entry, null when it is not kept. Never decodes.
    QImage photo(int index);
    // The kept photo of the entry or else the nearest kept photo in catalogue order (the
    // lower one when two are as near); null when none is kept. Never decodes.
    QImage nearest(int index);
    // Photos asked for and not arrived yet.
    int pending() const { return m_pending; }
    // Called on the GUI thread as each photo arrives.
    std::function<void(int index)> arrived;

    static constexpr int kMaxKept = 160;

private:
    void deliver(const PhotoJob &job, const QImage &image);
    void queueFront(const QList<int> &indices, bool again);
    void sendQueue();
    void touch(int index) { m_lastUse[size_t(index)] = ++m_useClock; }
    void evictBeyondBound(int keep);

    QList<QImage> *m_into = nullptr;
    QStringList m_paths;
    quint64 m_load = 0;
    std::vector<char> m_kept;
    std::vector<char> m_queued;
    std::vector<quint64> m_lastUse;
    quint64 m_useClock = 0;
    int m_keptCount = 0;
    int m_pending = 0;
    std::deque<int> m_order;
    std::shared_ptr<PhotoQueue> m_queue;
    std::unique_ptr<PhotoLane> m_ownLane;
    PhotoLane *m_lane = nullptr;
};

} // namespace zelvo
