/*
 * Builds WAV file bytes piece by piece: little-endian integers, RIFF chunks padded to an even
 * length, a PCM format body and a sine tone. riff wraps the chunks in a RIFF/WAVE container, and
 * wave joins a 22050 Hz mono 16-bit format chunk and a tone into a playable file.
 */
#include "support/wavebytes.h"

#include <QtEndian>
#include <cmath>

namespace zelvo::test {

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray chunk(const QByteArray &id, const QByteArray &body)
{
    QByteArray c = id + le32(quint32(body.size())) + body;
    if (body.size() % 2)
        c.append('\0');
    return c;
}

QByteArray fmtBody(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    const quint16 align = quint16(channels * bits / 8);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

QByteArray tone(int ms, int rate)
{
    QByteArray pcm;
    const int n = rate * ms / 1000;
    for (int i = 0; i < n; ++i)
        pcm += le16(quint16(qint16(8000 * std::sin(2 * M_PI * 440.0 * i / rate))));
    return pcm;
}

QByteArray riff(const QByteArray &chunks)
{
    // The RIFF size counts the four bytes of "WAVE" plus every chunk, but not the eight bytes of
    // "RIFF" and the size field itself.
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

QByteArray wave(int ms)
{
    return riff(chunk("fmt ", fmtBody(1, 1, 22050, 16)) + chunk("data", tone(ms)));
}

} // namespace zelvo::test
