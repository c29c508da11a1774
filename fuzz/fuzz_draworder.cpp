// select.csv as the draw reads it, and the draw's steps over it: every spun number is an
// undrawn number of the range, every field lands on the board on one line.
#include "fuzzinput.h"
#include "platform/textcodec.h"
#include "stage/draw.h"

#include <algorithm>
#include <memory>

using namespace zelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    const int mini = in.number(-3, 10004);
    const int max = in.number(-3, 10004);
    const int draws = in.number(0, 120);
    // The dice's bytes, then the file.
    const QByteArray dice = in.take(size_t(in.number(0, 512)));
    const QString list = text::decode(in.rest());

    const DrawRange range = drawRange(mini, max);
    ZELVO_FUZZ_CHECK(range.size() == 0 || (range.lo >= 1 && range.hi <= kFlagCount));
    fuzz::Input diceIn(reinterpret_cast<const uint8_t *>(dice.constData()), size_t(dice.size()));
    fuzz::InputDice roll(diceIn, true);
    auto P = std::make_unique<DrawnFlags>();
    P->fill(0);
    const QStringList fields = orderFields(list);
    for (int drawn = 0; drawn < draws; ++drawn) {
        QString shown;
        if (drawn < fields.size() && !isBlankField(fields.at(drawn))) {
            shown = fields.at(drawn);
        } else {
            const int before = undrawnCount(*P, range);
            const int n = pickUndrawn(*P, range, roll);
            if (before == 0) {
                ZELVO_FUZZ_CHECK(n == 0);
                continue;
            }
            ZELVO_FUZZ_CHECK(n >= range.lo && n <= range.hi && hasFlag(n) && (*P)[n - 1] == 0);
            shown = QString::number(n);
            ZELVO_FUZZ_CHECK(drawnValue(shown) == n);
        }
        const QString line = onOneLine(shown);
        ZELVO_FUZZ_CHECK(!line.contains(u'\n') && !line.contains(u'\r'));
        const int value = drawnValue(shown);
        if (hasFlag(value))
            (*P)[value - 1] = 1;
    }
    // The ranks name the undrawn numbers in rising order, and nothing past them.
    const int left = undrawnCount(*P, range);
    int previous = 0;
    for (int k = 1; k <= std::min(left, 64); ++k) {
        const int n = nthUndrawn(*P, range, k);
        ZELVO_FUZZ_CHECK(n > previous && n >= range.lo && n <= range.hi && (*P)[n - 1] == 0);
        previous = n;
    }
    ZELVO_FUZZ_CHECK(nthUndrawn(*P, range, left + 1) == 0);
    return 0;
}
