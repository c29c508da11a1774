/*
 * Reads only the top-left corner of prize photos and keeps a bounded shelf of them for one
 * catalogue at a time. load sizes the per-entry flags and queues the first kMaxKept entries. want
 * and refresh move entries to the front of m_order, and each change sends the whole order to the
 * PhotoQueue, which hands each result to deliver. deliver stores the image in the caller's list,
 * marks it kept and evicts the least recently used beyond kMaxKept; results from an earlier load
 * are dropped. has, photo and nearest only read what is already kept.
 */
#include "prizes/photos.h"

#include "platform/eventfolder.h"
#include "platform/photolane.h"
#include "platform/pictures.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace zelvo {

namespace {

// shown: the size the full corner takes on screen; empty for the stored pixels.
QImage readCorner(const QString &path, const QSize &shown)
{
    const std::unique_ptr<QFile> file = openRegularFile(path);
    if (!file)
        return {};
    // The header is read before the reader takes the file; its partialDecodeBytes is the memory
    // check below.
    const PictureHeader header = readPictureHeader(file.get());
    QImageReader reader(file.get());
    // The stage shows the stored pixels from the top-left corner, as the operator made them.
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    // Only the shown width sets the scale: a shown width of 140 gives 0.5, and 560 gives 2.0.
    const double scale = shown.isEmpty() ? 1.0 : double(shown.width()) / kPrizePhotoSize.width();
    if (size.isValid()) {
        // Only the part inside the picture: a reader that cannot clip would pad the rest.
        const QRect corner = QRect(QPoint(0, 0), kPrizePhotoSize).intersected(QRect(QPoint(0, 0), size));
        // Memory, not pixels, is the limit: a baseline JPEG of any size gives its corner cheaply.
        if (header.partialDecodeBytes > kMaxDecodeBytes)
            return {};
        if (scale == 1.0) {
            reader.setClipRect(corner);
            return reader.read();
        }
        // At 0.5, a 4000 × 3000 picture is decoded as 2000 × 1500 and clipped to 140 × 100. Each
        // side is kept at 1 pixel or more.
        const QSize scaled(std::max(1, int(std::lround(size.width() * scale))),
                           std::max(1, int(std::lround(size.height() * scale))));
        reader.setScaledSize(scaled);
        reader.setScaledClipRect(QRect(0, 0, std::max(1, int(std::lround(corner.width() * scale))),
                                       std::max(1, int(std::lround(corner.height() * scale))))
                                     .intersected(QRect(QPoint(0, 0), scaled)));
        return reader.read();
    }
    // When the reader cannot tell the size up front, the whole picture is decoded. The corner is
    // then cut from it and, if need be, scaled smoothly.
    const QImage whole = reader.read();
    if (whole.isNull())
        return whole;
    const QImage corner = whole.copy(QRect(QPoint(0, 0), kPrizePhotoSize).intersected(whole.rect()));
    if (scale == 1.0)
        return corner;
    return corner.scaled(std::max(1, int(std::lround(corner.width() * scale))),
                         std::max(1, int(std::lround(corner.height() * scale))), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
}

} // namespace

QImage loadPrizePhoto(const QString &path)
{
    return readCorner(path, QSize());
}

QImage loadPrizePhoto(const QString &path, const QSize &shown)
{
    return readCorner(path, shown);
}

PhotoShelf::PhotoShelf(PhotoLane *lane) : m_lane(lane)
{
    if (!m_lane) {
        m_ownLane = std::make_unique<ThreadPhotoLane>();
        m_lane = m_ownLane.get();
    }
    // The queue loads at stored size, and deliver receives what it returns.
    m_queue = std::make_shared<PhotoQueue>(
        this, [](const QString &path) { return loadPrizePhoto(path); },
        [this](const PhotoJob &job, const QImage &image) { deliver(job, image); });
    m_lane->attach(m_queue);
}

PhotoShelf::~PhotoShelf()
{
    // Quitting waits at most a moment for a photo under way (ThreadPhotoLane).
    m_queue->close();
    m_ownLane.reset();
}

void PhotoShelf::load(QList<QImage> *into, const QStringList &paths)
{
    // A new generation: jobs still carrying the old number are ignored in deliver.
    ++m_load;
    m_into = into;
    m_paths = paths;
    m_into->clear();
    m_into->resize(paths.size());
    const size_t n = size_t(paths.size());
    m_kept.assign(n, 0);
    m_queued.assign(n, 0);
    m_lastUse.assign(n, 0);
    m_keptCount = 0;
    m_pending = 0;
    m_order.clear();
    // As many as may be kept, in catalogue order: the introduction's order, and for a
    // catalogue within the bound all of it.
    for (int i = 0; i < int(std::min<qsizetype>(paths.size(), kMaxKept)); ++i) {
        m_order.push_back(i);
        m_queued[size_t(i)] = 1;
        ++m_pending;
    }
    sendQueue();
}

void PhotoShelf::want(const QList<int> &indices)
{
    QList<int> missing;
    for (const int i : indices) {
        if (i < 0 || i >= m_paths.size())
            continue;
        // Used soon: the last to go when room is needed.
        touch(i);
        // A kept entry is only touched, not decoded again.
        if (!m_kept[size_t(i)])
            missing.append(i);
    }
    queueFront(missing, false);
}

void PhotoShelf::refresh(const QList<int> &indices)
{
    for (const int i : indices) {
        if (i >= 0 && i < m_paths.size())
            touch(i);
    }
    queueFront(indices, true);
}

// again also re-queues kept entries (refresh). Duplicates count once, and entries already queued
// move from their place. With m_order [5, 6, 7], indices [7, 2] give [7, 2, 5, 6].
void PhotoShelf::queueFront(const QList<int> &indices, bool again)
{
    QList<int> front;
    for (const int i : indices) {
        if (i < 0 || i >= m_paths.size() || front.contains(i))
            continue;
        if (m_queued[size_t(i)]) {
            const auto it = std::find(m_order.begin(), m_order.end(), i);
            if (it != m_order.end())
                m_order.erase(it);
        } else if (!again && m_kept[size_t(i)])
            continue;
        front.append(i);
    }
    if (front.isEmpty())
        return;
    for (auto it = front.crbegin(); it != front.crend(); ++it) {
        m_order.push_front(*it);
        // An entry moved forward is already counted in m_pending, so only new ones add to it.
        if (!m_queued[size_t(*it)]) {
            m_queued[size_t(*it)] = 1;
            ++m_pending;
        }
    }
    sendQueue();
}

void PhotoShelf::sendQueue()
{
    // The whole queue is rebuilt and replaces the old one, each job tagged with the current load.
    std::deque<PhotoJob> jobs;
    for (const int i : m_order)
        jobs.push_back(PhotoJob{m_load, i, m_paths.at(i)});
    m_queue->replace(std::move(jobs));
    m_lane->wake();
}

void PhotoShelf::deliver(const PhotoJob &job, const QImage &image)
{
    // Results from an earlier load, or from before any load, are dropped.
    if (job.load != m_load || !m_into || job.index < 0 || job.index >= m_into->size())
        return;
    const size_t i = size_t(job.index);
    if (m_queued[i]) {
        m_queued[i] = 0;
        --m_pending;
        const auto it = std::find(m_order.begin(), m_order.end(), job.index);
        if (it != m_order.end())
            m_order.erase(it);
    }
    (*m_into)[job.index] = image;
    if (!m_kept[i]) {
        m_kept[i] = 1;
        ++m_keptCount;
    }
    touch(job.index);
    evictBeyondBound(job.index);
    if (arrived)
        arrived(job.index);
}

void PhotoShelf::evictBeyondBound(int keep)
{
    // Evicts by a linear scan for the smallest m_lastUse. On a tie the lower index goes, since
    // only a strictly smaller value replaces oldest.
    while (m_keptCount > kMaxKept) {
        int oldest = -1;
        for (int i = 0; i < int(m_kept.size()); ++i) {
            if (m_kept[size_t(i)] && i != keep &&
                (oldest < 0 || m_lastUse[size_t(i)] < m_lastUse[size_t(oldest)]))
                oldest = i;
        }
        if (oldest < 0)
            return;
        m_kept[size_t(oldest)] = 0;
        (*m_into)[oldest] = QImage();
        --m_keptCount;
    }
}

bool PhotoShelf::has(int index) const
{
    return index >= 0 && size_t(index) < m_kept.size() && m_kept[size_t(index)];
}

QImage PhotoShelf::photo(int index)
{
    if (!has(index))
        return {};
    // Reading a photo counts as a use for eviction.
    touch(index);
    return m_into->at(index);
}

QImage PhotoShelf::nearest(int index)
{
    if (has(index))
        return photo(index);
    const int n = int(m_kept.size());
    // Searches outward one step at a time, the lower side first. Kept entries with a null image
    // are passed over: for index 10 with 8 and 12 kept, 8 is found at d = 2.
    for (int d = 1; d < n; ++d) {
        for (const int i : {index - d, index + d}) {
            if (i >= 0 && i < n && m_kept[size_t(i)] && !m_into->at(i).isNull())
                return photo(i);
        }
    }
    return {};
}

} // namespace zelvo
