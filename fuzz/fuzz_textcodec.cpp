// The Shift_JIS codec: any bytes decode, and what is encoded decodes back to the text as a
// trip through Shift_JIS leaves it.
#include "fuzzinput.h"
#include "platform/textcodec.h"

using namespace zelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // Bytes as Shift_JIS: what decodes without a replacement encodes back to the same bytes.
    const QString sjis = text::decodeCp932(bytes);
    const text::Encoded again = text::encode(sjis);
    if (!sjis.contains(QChar::ReplacementCharacter))
        ZELVO_FUZZ_CHECK(again.lost == 0);
    ZELVO_FUZZ_CHECK(text::decodeCp932(again.bytes) == text::shiftJisForm(sjis));

    // Bytes as any text (UTF-8 first): the text's trip through Shift_JIS is stable.
    const QString any = text::decode(bytes);
    const QString form = text::shiftJisForm(any);
    const text::Encoded encoded = text::encode(any);
    ZELVO_FUZZ_CHECK(text::decodeCp932(encoded.bytes) == form);
    ZELVO_FUZZ_CHECK(text::shiftJisForm(form) == form);
    ZELVO_FUZZ_CHECK(text::encode(form).bytes == encoded.bytes);

    // Lines and numbers never fail on anything.
    const QStringList lines = text::splitLines(any);
    for (const QString &line : lines)
        ZELVO_FUZZ_CHECK(!line.contains(u'\n') && !line.contains(u'\r'));
    if (!lines.isEmpty())
        (void)text::leadingInt(lines.first());
    return 0;
}
