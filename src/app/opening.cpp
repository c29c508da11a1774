/*
 * Splits the title into user-perceived characters and steps through them one per opening tick, and
 * guesses which theme pictures the opening needs so they can be decoded early. TitleCharacters
 * caches the split so that openingStep can be fed on every tick.
 */
#include "app/opening.h"

#include "app/deffile.h"
#include "app/eventfiles.h"
#include "media/themefolder.h"
#include "platform/files.h"
#include "platform/textcodec.h"
#include "stage/layout.h"

#include <QTextBoundaryFinder>

namespace zelvo {

QStringList titleCharacters(const QString &text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        // The guard drops the empty piece that a boundary at the very start would give.
        if (end > start)
            out.append(text.mid(start, end - start));
        start = end;
    }
    return out;
}

const QStringList &TitleCharacters::of(const QString &title)
{
    // The same title shares its text with the one kept: no need to compare it character by character.
    const bool same = m_splits > 0 && title.size() == m_title.size() &&
                      (title.constData() == m_title.constData() || title == m_title);
    if (!same) {
        m_characters = titleCharacters(title + QStringLiteral(" "));
        ++m_splits;
    }
    m_title = title;
    return m_characters;
}

OpeningStep openingStep(const QStringList &characters, int count)
{
    if (characters.isEmpty())
        return {QString(), 1};
    if (count < 1 || count > characters.size())
        count = 1;
    // With "A", "B", " ", count 3 shows the blank and returns next 1; count 7 is reset to 1 and
    // shows "A".
    return {characters.at(count - 1), count == characters.size() ? 1 : count + 1};
}

QList<PictureCache::Request> openingPictures(const QString &eventFolder)
{
    const EventFolder event(eventFolder);
    StageState guess;
    // A throwaway StageState read from the settings file only supplies the theme name; a missing
    // file leaves the theme empty.
    if (const std::optional<QString> content = readTextFile(event.child(eventfile::kSettings)))
        readDefLines(text::splitLines(*content), guess);
    const ThemeFolder folder = ThemeFolder::find(event, guess.theme);
    QList<PictureCache::Request> wanted;
    if (const QString back = folder.file(QStringLiteral("back.jpg")); !back.isEmpty())
        wanted.append({event.child(back), PictureCache::Kind::Background});
    if (const QString box = folder.file(QStringLiteral("box.jpg")); !box.isEmpty())
        wanted.append({event.child(box), PictureCache::Kind::Plain});
    return wanted;
}

void prefetchOpeningPictures(PictureCache &cache, const QString &eventFolder)
{
    // The window opens at the design size unless def.txt asks for full screen.
    cache.prefetch([eventFolder] { return openingPictures(eventFolder); },
                   QSize(kDesignWidth, kDesignHeight));
}

} // namespace zelvo
