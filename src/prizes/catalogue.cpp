/*
 * Turns a listing of the prize folder into rows and reads values back out of them. Each name is
 * converted, and hidden or dot-names are skipped. The rest are split into a label (the part before
 * the first "_") and a count text (the part between the first and second "_"). Each row gets
 * pictureIndex, its position among the rows kept. The count texts give the per-row numbers and the
 * clamped total, and prizePhotoPath leads a row back to its file.
 */
#include "prizes/catalogue.h"
#include "app/eventfiles.h"

#include "platform/textcodec.h"

#include <limits>

namespace zelvo {

QString prizeLabel(const QString &fileName)
{
    const qsizetype bar = fileName.indexOf(u'_');
    return bar < 0 ? fileName : fileName.left(bar);
}

QString prizeCountText(const QString &fileName)
{
    const qsizetype dot = fileName.indexOf(u'.');
    const QString stem = dot < 0 ? fileName : fileName.left(dot);
    const qsizetype bar = stem.indexOf(u'_');
    if (bar < 0)
        return QString();
    const qsizetype next = stem.indexOf(u'_', bar + 1);
    // For "1-TV_3_x.jpg": the stem is "1-TV_3_x", bar is 4, next is 6, so mid(5, 1) gives "3".
    return next < 0 ? stem.mid(bar + 1) : stem.mid(bar + 1, next - bar - 1);
}

QString displayName(const PrizeRow &row)
{
    const QStringList fields = row.label.split(u'-');
    return fields.size() == 2 ? fields.at(1) : row.label;
}

int countValue(const PrizeRow &row)
{
    return text::leadingInt(row.countText);
}

int totalCount(const QList<PrizeRow> &rows)
{
    // Counts come from file names: a few absurd ones must not overflow the sum.
    qint64 sum = 0;
    for (const PrizeRow &row : rows)
        sum += countValue(row);
    return int(std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QList<PrizeRow> catalogueRows(const std::vector<FolderEntry> &entries,
                              const std::function<QString(const QString &)> &convert)
{
    QList<PrizeRow> rows;
    for (const FolderEntry &entry : entries) {
        const QString f = convert(entry.name);
        if (entry.hidden || f.startsWith(u'.'))
            continue;
        PrizeRow row;
        row.label = prizeLabel(f);
        row.countText = prizeCountText(f);
        row.fileName = f;
        // Skipped entries leave no gap: the n-th kept name gets index n.
        row.pictureIndex = int(rows.size());
        row.listedName = entry.onDisk;
        rows.append(row);
    }
    return rows;
}

QString prizePhotoPath(const EventFolder &folder, const PrizeRow &row)
{
    // The converted fileName serves when the listing gave no name. With neither name the result is
    // empty, not the prize folder itself.
    const QString name = row.listedName.isEmpty() ? row.fileName : row.listedName;
    if (name.isEmpty())
        return QString();
    return folder.child(eventfile::kPrizeFolder + u'/' + name);
}

} // namespace zelvo
