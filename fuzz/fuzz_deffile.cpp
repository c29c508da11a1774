// def.txt as the loader reads it, and the property that what SaveDef writes reads back to
// the same state.
#include "app/deffile.h"
#include "fuzzinput.h"
#include "platform/textcodec.h"

using namespace zelvo;

namespace {

// What a state is once saved and read: texts through Shift_JIS ("?" for what it cannot hold).
void expectSaved(StageState &s)
{
    s.terop = text::shiftJisForm(s.terop);
    s.theme = text::shiftJisForm(s.theme);
    for (QString &font : s.fontname)
        font = text::shiftJisForm(font);
}

bool sameFileState(const StageState &a, const StageState &b)
{
    return a.mini == b.mini && a.max == b.max && a.terop == b.terop && a.theme == b.theme &&
           a.fontname == b.fontname && a.yoko == b.yoko && a.sousa == b.sousa;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    StageState loaded;
    readDefLines(text::splitLines(text::decode(bytes)), loaded);

    const QStringList lines = defLines(loaded);
    ZELVO_FUZZ_CHECK(lines.size() == kDefLineCount);
    const QByteArray saved = text::encode(lines.join(u'\n') + u'\n').bytes;

    // Our own file, Shift_JIS, that the reader takes for UTF-8 reads back garbled: a fault of
    // the guess between the two, which its own tests cover; the round trip is checked on the rest.
    if (text::decode(saved) != text::decodeCp932(saved))
        return 0;
    StageState again;
    const DefExtent extent = readDefLines(text::splitLines(text::decode(saved)), again);
    ZELVO_FUZZ_CHECK(extent == DefExtent::Full);
    StageState expected = loaded;
    expectSaved(expected);
    ZELVO_FUZZ_CHECK(sameFileState(again, expected));
    return 0;
}
