/*
 * Decodes theme pictures from disk and keeps each one, keyed by kind and absolute path, until the
 * file's modification time or size changes. get() decodes on a miss. prefetch() runs the same
 * decoding on a std::async thread, and takePrefetched() merges its results on the next get(),
 * sweep() or prefetch(), blocking until that thread is done. get() sets each entry's used flag and
 * sweep() clears it, so one sweep drops whatever was not asked for since the previous one.
 */
#include "media/picturecache.h"

#include "platform/pictures.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <utility>

namespace zelvo {

namespace {

// Cuts rather than scales: pixels beyond side to the right or below are dropped and the top-left
// corner is kept, while a picture within side on both axes comes back unchanged.
QImage capped(const QImage &image, int side)
{
    if (image.width() <= side && image.height() <= side)
        return image;
    return image.copy(0, 0, std::min(image.width(), side), std::min(image.height(), side));
}

// A background larger than any window is decoded at a reduced size: a camera's 108-megapixel
// photo then needs neither a second of decoding nor more memory than the decoder allows.
QImage loadBackground(const QString &path)
{
    const std::unique_ptr<QFile> file = openRegularFile(path);
    if (!file)
        return {};
    const PictureHeader header = readPictureHeader(file.get());
    QImageReader reader(file.get());
    reader.setAutoTransform(false);
    // The size comes from the file's header before any pixels are decoded; it is invalid when the
    // format does not report one.
    const QSize size = reader.size();
    // Only a picture that cannot be read at a reduced scale cheaply meets the ceiling.
    if (header.partialDecodeBytes > kMaxDecodeBytes)
        return {};
    // With no known size no scaled read is possible, so the full image is read and prepared()
    // shrinks it afterwards.
    if (!size.isValid())
        return reader.read();
    // Halving steps, which a JPEG decoder takes almost for free.
    int shift = 0;
    // Finds the smallest shift that brings the longer side to kMaxBackgroundSide or below: for
    // 12000x9000, shift 1 gives 6000 (still over) and shift 2 gives 3000, so the picture is read
    // as 3000x2250.
    while (std::max(size.width(), size.height()) >> shift > PictureCache::kMaxBackgroundSide)
        ++shift;
    if (shift > 0)
        reader.setScaledSize(QSize(std::max(1, size.width() >> shift), std::max(1, size.height() >> shift)));
    return reader.read();
}

QImage prepared(QImage image, PictureCache::Kind kind)
{
    if (image.isNull())
        return image;
    switch (kind) {
    case PictureCache::Kind::Background:
        // KeepAspectRatio fits the picture inside a 4096 square, so 5000x3000 becomes 4096 wide
        // with its height in proportion; RGB32 then drops any alpha.
        if (image.width() > PictureCache::kMaxBackgroundSide ||
            image.height() > PictureCache::kMaxBackgroundSide)
            image = image.scaled(PictureCache::kMaxBackgroundSide, PictureCache::kMaxBackgroundSide,
                                 Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return image.convertToFormat(QImage::Format_RGB32);
    case PictureCache::Kind::Plain:
        return capped(image, PictureCache::kMaxShownSide);
    case PictureCache::Kind::Character:
        return whiteToTransparent(capped(image, PictureCache::kMaxShownSide));
    }
    return image;
}

QImage decoded(const QString &path, PictureCache::Kind kind)
{
    // Only a background goes through the reduced-size reader; the other kinds are loaded whole and
    // then capped.
    return prepared(kind == PictureCache::Kind::Background ? loadBackground(path) : loadPicture(path), kind);
}

QString cacheKey(const QFileInfo &info, PictureCache::Kind kind)
{
    // The kind's number leads the key, so one file asked for as two kinds is decoded and kept
    // twice; a Background key starts with "0:".
    return QString::number(int(kind)) + u':' + info.absoluteFilePath();
}

} // namespace

void PictureCache::prefetch(std::function<QList<Request>()> which, const QSize &stretchTo)
{
    // Collects an earlier prefetch first, waiting for it if need be, so its results are merged
    // before the future is replaced.
    takePrefetched();
    m_prefetch = std::async(std::launch::async, [which = std::move(which), stretchTo] {
        QList<Prefetched> out;
        for (const Request &r : which()) {
            // Taken before decoding: a file replaced meanwhile no longer matches it.
            const QFileInfo info(r.path);
            if (!info.isFile())
                continue;
            Prefetched p{
                cacheKey(info, r.kind), Entry{info.lastModified(), info.size(), decoded(r.path, r.kind)}, {}};
            // With used false, the next sweep drops the entry unless get() asks for it; with
            // prefetched true, get() counts it as a decode on first use.
            p.entry.used = false;
            p.entry.prefetched = true;
            if (r.kind == Kind::Background && !stretchTo.isEmpty())
                p.stretched = stretchedBackground(p.entry.image, stretchTo);
            out.append(p);
        }
        return out;
    });
}

void PictureCache::takePrefetched()
{
    if (!m_prefetch.valid())
        return;
    // get() waits for the thread and leaves the future invalid, so later calls return at once.
    for (const Prefetched &p : m_prefetch.get()) {
        const auto it = m_entries.constFind(p.key);
        // An entry already held for the same file version wins and keeps its used flag; the
        // prefetched copy is discarded.
        if (it != m_entries.cend() && it->modified == p.entry.modified && it->size == p.entry.size)
            continue;
        m_entries.insert(p.key, p.entry);
        if (!p.stretched.isNull()) {
            m_stretched = p.stretched;
            // Records which image the stretch was made from, so that stretched() can match it.
            m_stretchedSource = p.entry.image.cacheKey();
        }
    }
}

QImage PictureCache::get(const QString &path, Kind kind)
{
    takePrefetched();
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QString key = cacheKey(info, kind);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    auto it = m_entries.find(key);
    // A null image is a hit as well, so a file that failed is not decoded again until its time or
    // size changes.
    if (it != m_entries.end() && it->modified == modified && it->size == size) {
        if (it->prefetched) {
            it->prefetched = false;
            ++m_decodes;
        }
        it->used = true;
        return it->image;
    }
    // Also reached when the file has changed: insert replaces the old entry, and the new one
    // starts with used true and prefetched false.
    ++m_decodes;
    Entry e{modified, size, decoded(path, kind)};
    m_entries.insert(key, e);
    return e.image;
}

void PictureCache::sweep()
{
    // Pictures decoded ahead and never asked for go too: a theme that changed meanwhile.
    takePrefetched();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->used) {
            it = m_entries.erase(it);
        } else {
            // Survivors start over as unused, so each must be asked for again before the next
            // sweep to stay.
            it->used = false;
            ++it;
        }
    }
}

QImage PictureCache::stretched(const QImage &source, const QSize &size)
{
    // Handed over at most once: m_stretched is emptied whether or not it matches.
    QImage ahead = std::exchange(m_stretched, QImage());
    // Matches only the same image data (QImage::cacheKey, which copies share) at exactly the asked
    // size; anything else is stretched afresh.
    if (!source.isNull() && source.cacheKey() == m_stretchedSource && ahead.size() == size)
        return ahead;
    return stretchedBackground(source, size);
}

QImage stretchedBackground(const QImage &source, const QSize &size)
{
    if (source.isNull() || size.isEmpty())
        return {};
    if (source.size() == size)
        return source.convertToFormat(QImage::Format_RGB32);
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace zelvo
