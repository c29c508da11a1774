#pragma once

#include <QByteArray>

// The bytes of small WAV files, built chunk by chunk, so that tests can make broken ones too.
namespace zelvo::test {

QByteArray le32(quint32 v);
QByteArray le16(quint16 v);
// A RIFF chunk, padded to an even length.
QByteArray chunk(const QByteArray &id, const QByteArray &body);
QByteArray fmtBody(quint16 tag, quint16 channels, quint32 rate, quint16 bits);
// A mono 16-bit tone of the given length.
QByteArray tone(int ms, int rate = 22050);
QByteArray riff(const QByteArray &chunks);
// A playable mono 16-bit PCM file of the given length.
QByteArray wave(int ms);

} // namespace zelvo::test
