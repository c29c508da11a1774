// Reading and writing the settings file def.txt.
#include "app/deffile.h"
#include "app/eventfiles.h"
#include "platform/files.h"
#include "platform/textcodec.h"
#include "stage/mainwin.h"

namespace zelvo {

// Reads def.txt into the stage state through readDefLines, then applies fonts, colours and flags
// only as far as the file reached.
void MainWin::LoadDef()
{
    const QString path = pf.folder.child(eventfile::kSettings);
    std::optional<QString> content;
    // Checking first sends a missing file down the same default path as one that cannot be read.
    if (pf.folder.exists(eventfile::kSettings))
        content = readTextFile(path);
    if (!content) {
        // No file, or one that cannot be read: the defaults, and nothing is written.
        setNoFileDefaults(*this);
        TextPosSet();
        return;
    }

    const DefExtent extent = readDefLines(text::splitLines(*content), *this);
    // The first font name applies to both labels even for a head-only file; an empty name falls
    // back to the default family.
    for (StageLabel *l : {Noop, kText}) {
        QFont f = l->font();
        f.setFamily(fontname[0].isEmpty() ? QFont().family() : fontname[0]);
        l->setFont(f);
    }
    if (extent == DefExtent::HeadOnly) {
        setBackgroundColor(QColor(255, 255, 255));
    } else {
        TextPosSet();
        sFlag = sousa[3] == 1;
        kbackflag = sousa[19] == 1;
        fontflag = sousa[7] == 1;
        // Stored entries are clamped only here, so 300, -5, 128 shows as 255, 0, 128.
        auto rgb = [this](int r) {
            return QColor(std::clamp(sousa[r], 0, 255), std::clamp(sousa[r + 1], 0, 255),
                          std::clamp(sousa[r + 2], 0, 255));
        };
        setBackgroundColor(rgb(4));
        color_t = rgb(13);
        color_r = rgb(16);
        setFullScreenFlag(sousa[11] == 1);
        setMenuBarShown(sousa[11] == 0);
        if (sousa[21] == 1)
            GetClist();
    }
    // During the opening the sounds load after the first frame (finishOpening).
    if (m_openingFinished)
        SoundSet();
    else
        m_soundsPending = true;
}

WriteResult MainWin::SaveDef()
{
    // defLines writes only what sousa holds, so the live colours and flags are copied back first;
    // otherwise changes made since loading would be lost.
    const QColor bg = backgroundColor();
    sousa[4] = bg.red();
    sousa[5] = bg.green();
    sousa[6] = bg.blue();
    sousa[13] = color_t.red();
    sousa[14] = color_t.green();
    sousa[15] = color_t.blue();
    sousa[16] = color_r.red();
    sousa[17] = color_r.green();
    sousa[18] = color_r.blue();
    sousa[19] = kbackflag ? 1 : 0;
    sousa[3] = sFlag ? 1 : 0;
    sousa[11] = isFullScreenFlag() ? 1 : 0;
    // Lines are joined with LF and the file ends with one.
    return writeTextFile(pf.folder.child(eventfile::kSettings), defLines(*this).join(u'\n') + u'\n');
}

} // namespace zelvo
