#pragma once

#include "media/picturecache.h"

#include <QString>
#include <QStringList>

namespace zelvo {

// Opening animation period.
constexpr int kOpeningTickMs = 500;

// The characters of a text as a reader sees them (an emoji or a kana with its mark is one).
QStringList titleCharacters(const QString &text);

// The characters of the title as the opening spells it (the title and a closing blank), split
// again only when the title changes: splitting a long title on every tick would keep a core busy
// for as long as the opening runs.
class TitleCharacters
{
public:
    const QStringList &of(const QString &title);
    // How many times a title was split.
    int splits() const { return m_splits; }

private:
    QString m_title;
    QStringList m_characters;
    int m_splits = 0;
};

// One tick of the spelled-out title: the character to show at count, and the count of the next
// tick. A count outside the title (after a spin, or a title shortened meanwhile) starts over.
struct OpeningStep
{
    QString shown;
    int next = 1;
};
OpeningStep openingStep(const QStringList &characters, int count);

// The theme pictures the opening will show first (back.jpg and box.jpg of the theme def.txt
// names), guessed from the files alone so that they can be decoded while the window is built.
// The opening reads def.txt again and decides.
QList<PictureCache::Request> openingPictures(const QString &eventFolder);

// Starts decoding the opening's pictures on a thread of their own (the background stretched for
// the window's first size).
void prefetchOpeningPictures(PictureCache &cache, const QString &eventFolder);

} // namespace zelvo
