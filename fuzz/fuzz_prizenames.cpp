// Prize file names through the catalogue's rules: the rows, what the stage shows, the counts,
// the photo name rule, and the weighted pick over the counts.
#include "fuzzinput.h"
#include "platform/textcodec.h"
#include "prizes/catalogue.h"
#include "prizes/roulette.h"
#include "settings/lists.h"

#include <limits>

using namespace zelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    const int rule = in.number(0, 2);
    // One name a line, as a listing gives them; a first byte 0x01 marks a hidden entry.
    std::vector<FolderEntry> entries;
    for (const QByteArray &line : in.rest().split('\n')) {
        FolderEntry entry;
        entry.hidden = line.startsWith('\x01');
        entry.name = text::decode(entry.hidden ? line.mid(1) : line);
        entries.push_back(entry);
    }
    const QList<PrizeRow> rows =
        catalogueRows(entries, [](const QString &name) { return text::shiftJisForm(name); });
    ZELVO_FUZZ_CHECK(rows.size() <= qsizetype(entries.size()));
    QList<int> counts;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PrizeRow &row = rows.at(i);
        ZELVO_FUZZ_CHECK(row.pictureIndex == i && !row.fileName.startsWith(u'.'));
        ZELVO_FUZZ_CHECK(row.fileName.startsWith(row.label));
        ZELVO_FUZZ_CHECK(row.label.contains(displayName(row)));
        ZELVO_FUZZ_CHECK(text::encode(row.fileName).lost == 0);
        counts << countValue(row);
        if (settings::isPrizePhotoName(row.fileName)) {
            ZELVO_FUZZ_CHECK(countValue(row) >= 1 && !displayName(row).isEmpty());
            ZELVO_FUZZ_CHECK(prizeLabel(row.fileName) == row.label);
        }
    }
    const int total = totalCount(rows);
    qint64 sum = 0;
    for (int c : counts)
        sum += c;
    ZELVO_FUZZ_CHECK(total == int(std::clamp<qint64>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max())));

    // Every roulette step picks a row of the list (or none when there is none).
    const QByteArray diceBytes =
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(std::min<size_t>(size, 64)));
    fuzz::Input diceIn(reinterpret_cast<const uint8_t *>(diceBytes.constData()), size_t(diceBytes.size()));
    fuzz::InputDice dice(diceIn, false);
    for (int step = 0; step < 8; ++step) {
        const int row = pickPrize(rule, counts, total, dice);
        ZELVO_FUZZ_CHECK(counts.isEmpty() ? row == -1 : (row >= 0 && row < counts.size()));
    }
    if (total > 0 && !counts.isEmpty()) {
        for (int r : {1, total, std::max(1, total / 2)}) {
            const int row = pickWeighted(counts, r);
            ZELVO_FUZZ_CHECK(row >= 0 && row < counts.size());
        }
    }
    return 0;
}
