/*
 * Chooses a prize row for one roulette step: uniformly under kRuleEveryRank or when the total is
 * not positive, otherwise by a weighted walk over the counts.
 */
#include "prizes/roulette.h"

namespace zelvo {

int pickWeighted(const QList<int> &counts, int r)
{
    // The walk runs in qint64, so subtracting many counts cannot overflow.
    qint64 left = r;
    for (qsizetype i = 0; i < counts.size(); ++i) {
        left -= counts.at(i);
        if (left < 0)
            return int(i);
    }
    return 0;
}

int pickPrize(int rule, const QList<int> &counts, int total, RandomSource &random)
{
    if (counts.isEmpty())
        return -1;
    const int last = int(counts.size()) - 1;
    if (rule == kRuleEveryRank || total <= 0)
        return random.uniform(0, last);
    return pickWeighted(counts, random.uniform(0, total - 1) + 1);
}

} // namespace zelvo
