#include "stage/draw.h"

#include "platform/random.h"
#include "platform/textcodec.h"

#include <algorithm>

namespace zelvo {

DrawRange drawRange(int mini, int max)
{
    DrawRange r;
    r.lo = std::max(mini, 1);
    r.hi = std::min(max, kFlagCount);
    return r;
}

bool hasFlag(int number)
{
    return number >= 1 && number <= kFlagCount;
}

namespace {

// The flags are read in blocks of a fixed length, which the compiler turns into vector code:
// a pass over all 10001 flags takes a few microseconds.
constexpr int kBlock = 64;

int zerosInBlock(const int *p)
{
    int n = 0;
    for (int j = 0; j < kBlock; ++j)
        n += p[j] == 0 ? 1 : 0;
    return n;
}

} // namespace

int undrawnCount(const DrawnFlags &P, DrawRange range)
{
    if (range.size() <= 0)
        return 0;
    const int *p = P.data() + (range.lo - 1);
    const int size = range.size();
    int left = 0;
    int i = 0;
    for (; i + kBlock <= size; i += kBlock)
        left += zerosInBlock(p + i);
    for (; i < size; ++i)
        left += p[i] == 0 ? 1 : 0;
    return left;
}

int nthUndrawn(const DrawnFlags &P, DrawRange range, int k)
{
    if (range.size() <= 0 || k < 1)
        return 0;
    const int *p = P.data() + (range.lo - 1);
    const int size = range.size();
    int i = 0;
    // Whole blocks that hold fewer than k undrawn numbers are skipped by their count.
    for (; i + kBlock <= size; i += kBlock) {
        const int zeros = zerosInBlock(p + i);
        if (zeros >= k)
            break;
        k -= zeros;
    }
    for (; i < size; ++i) {
        if (p[i] == 0 && --k == 0)
            return range.lo + i;
    }
    return 0;
}

int pickUndrawn(const DrawnFlags &P, DrawRange range, RandomSource &random)
{
    const int left = undrawnCount(P, range);
    if (left == 0)
        return 0;
    // A die out of range (only a test's can be) is held to the nearest rank.
    return nthUndrawn(P, range, std::clamp(random.uniform(1, left), 1, left));
}

QStringList orderFields(const QString &list)
{
    QStringList fields;
    qsizetype start = 0;
    const qsizetype n = list.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = list.at(i);
        if (c == u',') {
            fields.append(list.mid(start, i - start));
        } else if (c == u'\n' || c == u'\r') {
            const QString field = list.mid(start, i - start);
            if (!isBlankField(field))
                fields.append(field);
        } else {
            continue;
        }
        start = i + 1;
    }
    // What follows the last separator ends like a line; after a comma it is a field even blank.
    const QString last = list.mid(start);
    if (!isBlankField(last) || (start > 0 && list.at(start - 1) == u','))
        fields.append(last);
    return fields;
}

int drawnValue(const QString &text)
{
    return text::leadingInt(text.normalized(QString::NormalizationForm_KC).trimmed());
}

QString onOneLine(const QString &text)
{
    QString out = text;
    out.remove(u'\r');
    out.remove(u'\n');
    return out;
}

bool isBlankField(const QString &field)
{
    return field.trimmed().isEmpty();
}

} // namespace zelvo
