/*
 * Converts between text and the bytes of the program's files. encode maps look-alike characters to
 * their CP932 forms and composes combining marks, then encodes one character at a time when some
 * character has no CP932 form. decode chooses UTF-8 or CP932 from a byte-order mark and a UTF-8
 * validity check. shiftJisForm runs encode and then decodeCp932. splitLines and leadingInt parse
 * decoded text.
 */
#include "platform/textcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <limits>

namespace zelvo::text {
namespace {

// The single codec name used by encoders and decoders alike, so that a round trip through encode
// and decodeCp932 matches.
constexpr const char *kCodec = "windows-31j";

char32_t toCp932Form(char32_t c)
{
    switch (c) {
    case 0x301C:
        return 0xFF5E; // 〜 → ～ (0x8160)
    case 0x2016:
        return 0x2225; // ‖ → ∥ (0x8161)
    case 0x2212:
        return 0xFF0D; // − → － (0x817C)
    case 0x00A2:
        return 0xFFE0; // ¢ → ￠ (0x8191)
    case 0x00A3:
        return 0xFFE1; // £ → ￡ (0x8192)
    case 0x00AC:
        return 0xFFE2; // ¬ → ￢ (0x81CA)
    default:
        return c;
    }
}

// Valid UTF-8 holding at least one sequence of three or more bytes. Shift_JIS half-width
// katakana pair up into valid two-byte UTF-8 (ﾋｰﾛｰ is CB B0 DB B0), but Japanese text in UTF-8
// always has three-byte sequences, and a Shift_JIS file has a lead byte below E0 in most of
// its pairs, so it rarely stays valid across them.
bool looksLikeUtf8(const QByteArray &bytes)
{
    bool long_ = false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte and all its continuation bytes must lie inside the array: E3 81 at the
        // very end has i + 2 >= n and fails.
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are no UTF-8.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        long_ = long_ || extra >= 2;
        i += extra + 1;
    }
    return long_;
}

} // namespace

QString composeMarks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // A surrogate pair counts as one base character, and any run of marks after it joins the
        // span: か followed by U+3099 gives a span of 2 that is normalized to one character.
        qsizetype end = i + (text.at(i).isHighSurrogate() && i + 1 < n ? 2 : 1);
        while (end < n && text.at(end).isMark())
            ++end;
        // Only spans that hold marks are normalized, so a lone character, including a
        // compatibility ideograph, is copied untouched.
        if (end - i > 1)
            out.append(text.mid(i, end - i).normalized(QString::NormalizationForm_C));
        else
            out.append(text.mid(i, end - i));
        i = end;
    }
    return out;
}

Encoded encode(const QString &text)
{
    Encoded out;
    QString mapped;
    mapped.reserve(text.size());
    // The codec has no combining marks: it would write each as "?".
    for (char32_t c : composeMarks(text).toUcs4()) {
        const char32_t m = toCp932Form(c);
        // Mapped values above U+FFFF need a surrogate pair; anything below fits in one QChar.
        if (m > 0xFFFF)
            mapped.append(QString::fromUcs4(&m, 1));
        else
            mapped.append(QChar(char16_t(m)));
    }
    {
        QStringEncoder whole(kCodec, QStringEncoder::Flag::Stateless);
        QByteArray bytes = whole.encode(mapped);
        if (!whole.hasError()) {
            out.bytes = bytes;
            return out;
        }
    }
    // Some character has no CP932 form: go one character at a time so only it is lost.
    const QList<uint> chars = mapped.toUcs4();
    for (uint c : chars) {
        const char32_t one = c;
        QStringEncoder enc(kCodec, QStringEncoder::Flag::Stateless);
        QByteArray b = enc.encode(QString::fromUcs4(&one, 1));
        // An empty result also counts as lost, so every input character yields at least one byte.
        if (enc.hasError() || b.isEmpty()) {
            out.bytes.append('?');
            ++out.lost;
        } else {
            out.bytes.append(b);
        }
    }
    return out;
}

QString decode(const QByteArray &bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The three mark bytes are skipped so that the text does not begin with U+FEFF.
        return utf8.decode(QByteArrayView(bytes).sliced(bom.size()));
    }
    // Pure ASCII reads the same in both codecs and is taken as UTF-8; an empty array counts as
    // ASCII because all_of holds on no elements.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii || looksLikeUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decodeCp932(bytes);
}

QString shiftJisForm(const QString &text)
{
    return decodeCp932(encode(text).bytes);
}

QString decodeCp932(const QByteArray &bytes)
{
    QStringDecoder sjis(kCodec, QStringDecoder::Flag::Stateless);
    return sjis.decode(bytes);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        // Each terminator closes the current line, so consecutive terminators give empty lines:
        // "a\n\nb" gives a, an empty line and b.
        lines.append(text.mid(start, i - start));
        // CR LF is one terminator; a lone CR or a lone LF each ends a line.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

int leadingInt(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    // Parsing stops at the first non-digit, so "12.7" gives 12 and "abc" gives 0.
    for (; i < n && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        // The cap at INT_MAX + 1 keeps any number of digits from overflowing and lets
        // "-2147483648" reach INT_MIN; a positive value at the cap becomes INT_MAX in the clamp.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            value = qint64(std::numeric_limits<int>::max()) + 1;
    }
    if (negative)
        value = -value;
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace zelvo::text
