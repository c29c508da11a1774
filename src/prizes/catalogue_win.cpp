// The prize catalogue read from the item folder.
#include "app/eventfiles.h"
#include "prizes/catalogue.h"
#include "prizes/photos.h"
#include "stage/mainwin.h"

#include "platform/files.h"
#include "platform/textcodec.h"

#include <QFile>

namespace zelvo {

namespace {

// A name is a few hundred bytes; anything longer in the scratch file is not ours.
constexpr qint64 kMaxScratchBytes = 64 * 1024;

// The name written to dum.txt in Shift_JIS and read back. When the file cannot serve (a link
// or a special file stands in its place, or the folder is read-only) the name takes the same
// trip in memory.
QString scratchRoundTrip(const EventFolder &folder, const QString &text)
{
    const QString scratch = folder.child(eventfile::kScratch);
    if (writeFileAtomically(scratch, text::encode(text).bytes).ok) {
        QFile file;
        if (openRegularFile(file, scratch) && file.size() <= kMaxScratchBytes) {
            const QByteArray back = file.read(kMaxScratchBytes);
            // CP932 and nothing else: the bytes of "ﾃｩ" are valid UTF-8 too.
            if (file.error() == QFileDevice::NoError)
                return text::decodeCp932(back);
        }
    }
    return text::shiftJisForm(text);
}

} // namespace

void MainWin::LoadKeihin()
{
    kList.clear();
    // Prizes are drawn only once a number has been drawn after a load.
    sentakuBtn->setEnabled(false);
    const std::vector<FolderEntry> entries = pf.folder.list(eventfile::kPrizeFolder);
    // Each write of dum.txt waits for the disk (tens of ms on a busy or slow one), which for
    // hundreds of photos would hold the stage up for seconds: the file makes one trip per load,
    // with the last name as before, and the other names take the same conversion in memory.
    if (!entries.empty())
        scratchRoundTrip(pf.folder, entries.back().name);
    kList = catalogueRows(entries, [](const QString &name) { return text::shiftJisForm(name); });
    kMax = int(kList.size());
    SetKP();
}

void MainWin::SetKP()
{
    // Entries are addressed by column 3, which stays with a row when earlier rows go.
    qsizetype entries = 0;
    for (const PrizeRow &row : kList)
        entries = std::max<qsizetype>(entries, qsizetype(row.pictureIndex) + 1);
    QStringList paths(entries);
    for (const PrizeRow &row : kList) {
        if (row.pictureIndex >= 0)
            paths[row.pictureIndex] = prizePhotoPath(pf.folder, row);
    }
    // Picks made for the old list mean nothing in the new one.
    rouletteAhead.clear();
    kPhotoAwaits = -1;
    if (!photoShelf) {
        photoShelf = std::make_shared<PhotoShelf>(pf.photoLane);
        photoShelf->arrived = [this](int index) {
            if (index == kPhotoAwaits && kPhoto->changes() == kPhotoAwaitsFrom) {
                kPhotoAwaits = -1;
                kPhoto->setBackdrop(photoShelf->photo(index));
            }
        };
    }
    photoShelf->load(&kp, paths);
}

void MainWin::showPrizePhoto(int index)
{
    const bool in = photoShelf && photoShelf->has(index);
    kPhoto->setBackdrop(in ? photoShelf->photo(index) : QImage());
    kPhotoAwaits = in ? -1 : index;
    kPhotoAwaitsFrom = kPhoto->changes();
}

QString MainWin::Cnvmoji(const QString &text)
{
    return scratchRoundTrip(pf.folder, text);
}

} // namespace zelvo
