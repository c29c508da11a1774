/*
 * Sniffs file headers to judge whether a file is a playable WAVE sound or a QuickTime movie. Both
 * checks open the file through openRegularFile, so a FIFO or device is refused at once. isWaveFile
 * walks the RIFF chunks until it reaches the data chunk.
 */
#include "platform/mediafiles.h"

#include "platform/files.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>

namespace zelvo {

namespace {

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 le16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

} // namespace

bool isWaveFile(const QString &path)
{
    QFile f;
    if (!openRegularFile(f, path))
        return false;
    // The header is "RIFF", a 4-byte size, then "WAVE"; the size is not checked.
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return false;
    bool format = false;
    // A header is a handful of chunks; a file that never reaches its data is no sound.
    for (int chunks = 0; chunks < 64; ++chunks) {
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8)
            return false;
        const QByteArray id = chunk.left(4);
        const quint32 size = le32(chunk.constData() + 4);
        if (id == "fmt ") {
            if (size < 16)
                return false;
            const QByteArray fmt = f.read(16);
            if (fmt.size() < 16)
                return false;
            // Offsets inside fmt: tag at 0, channels at 2, rate at 4, bits per sample at 14.
            const quint16 tag = le16(fmt.constData());
            const quint16 channels = le16(fmt.constData() + 2);
            const quint32 rate = le32(fmt.constData() + 4);
            const quint16 bits = le16(fmt.constData() + 14);
            // Integer PCM alone: the effects' decoder refuses float samples and the extensible
            // header, and a sound it cannot decode stays silent instead of falling back.
            if (tag != 1 || channels < 1 || channels > 8 || rate < 1000 || rate > 384000 ||
                (bits != 8 && bits != 16 && bits != 24 && bits != 32))
                return false;
            format = true;
            // This skips the rest of a longer fmt chunk plus its pad byte; size 18 skips 2, and
            // size 19 skips 4.
            if (!f.seek(f.pos() + (size - 16) + (size & 1)))
                return false;
        } else if (id == "data") {
            // A data chunk that comes before any accepted fmt chunk makes the file no sound.
            return format && size > 0;
        } else if (!f.seek(f.pos() + qint64(size) + (size & 1)) || f.pos() > f.size()) {
            return false;
        }
    }
    return false;
}

bool isQuickTimeFile(const QString &path)
{
    QFile f;
    if (!openRegularFile(f, path))
        return false;
    const QByteArray head = f.read(8);
    if (head.size() < 8)
        return false;
    static const char *const kAtoms[] = {"ftyp", "moov", "mdat", "wide", "free", "skip", "pnot"};
    // Bytes 0–3 hold the first atom's size; bytes 4–7 hold its type.
    const QByteArray atom = head.mid(4, 4);
    return std::any_of(std::begin(kAtoms), std::end(kAtoms), [&](const char *a) { return atom == a; });
}

} // namespace zelvo
