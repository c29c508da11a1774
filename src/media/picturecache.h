#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <functional>
#include <future>

namespace zelvo {

// Theme pictures decoded once per file version, so that a resize only rescales.
class PictureCache
{
public:
    enum class Kind
    {
        Background, // back.jpg: kept at most kMaxBackgroundSide on a side, it is only ever stretched
        Plain,      // box.jpg: shown unscaled
        Character   // chara*.png: white drawn transparent
    };

    // Null when the file is missing or cannot be decoded; a file that failed is not
    // decoded again until it changes.
    QImage get(const QString &path, Kind kind);

    struct Request
    {
        QString path;
        Kind kind;
    };
    // Starts one thread that finds out which pictures are to come (which() runs there) and
    // decodes them: at start-up the theme's pictures are decoded while the window is being
    // built. The first get() takes them in, waiting if need be; a file changed since is decoded
    // again as ever. A background can be stretched there too, for the window's expected size.
    void prefetch(std::function<QList<Request>()> which, const QSize &stretchTo = {});

    // stretchedBackground(source, size), or the one the prefetch already made of source (handed
    // over once: the caller keeps it).
    QImage stretched(const QImage &source, const QSize &size);

    // Forgets the pictures not asked for since the last sweep: those of a theme left behind.
    void sweep();

    // How many files were decoded so far (not served from the cache), and how many are kept.
    int decodes() const { return m_decodes; }
    int kept() const { return int(m_entries.size()); }

    // No window is larger than this; shrinking a bigger source once keeps rescaling fast.
    static constexpr int kMaxBackgroundSide = 4096;
    // A picture shown at its own size is cut at its element's edges; keeping more is waste.
    static constexpr int kMaxShownSide = 4096;

private:
    struct Entry
    {
        QDateTime modified;
        qint64 size = -1;
        QImage image;
        bool used = true;
        bool prefetched = false; // decoded ahead, not asked for yet
    };
    struct Prefetched
    {
        QString key;
        Entry entry;
        QImage stretched;
    };
    void takePrefetched();

    QHash<QString, Entry> m_entries;
    std::future<QList<Prefetched>> m_prefetch;
    QImage m_stretched; // the prefetch's stretched background, until handed over
    qint64 m_stretchedSource = 0;
    int m_decodes = 0;
};

// The background picture: the whole source stretched to exactly size, 32 bits per pixel.
QImage stretchedBackground(const QImage &source, const QSize &size);

} // namespace zelvo
