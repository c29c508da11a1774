/*
 * Resolves a theme name to its folder under the event's theme folder and records the names of the
 * files in it, so file() looks names up without touching the disk. find() tries the name as given
 * first, then compares it with each listed folder's converted name or NFC form.
 */
#include "media/themefolder.h"
#include "app/eventfiles.h"

#include "platform/textcodec.h"

namespace zelvo {

namespace {

bool isPlainName(const QString &name)
{
    // Rejects empty names, "." and "..", and any name containing a separator.
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(u'/') && !name.contains(u'\\');
}

} // namespace

ThemeFolder ThemeFolder::find(const EventFolder &folder, const QString &theme)
{
    ThemeFolder t;
    // With no theme the result stays default-constructed and is not marked Missing.
    if (theme.isEmpty())
        return t;
    t.m_state = State::Missing;
    // A name that climbs out of "theme" names no theme.
    if (!isPlainName(theme))
        return t;
    QString listed;
    if (folder.isFolder(eventfile::kThemeFolder + u'/' + theme)) {
        listed = theme;
    } else {
        // A folder copied from a Mac lists its kana decomposed; the stored name is the converted one.
        const QString composed = theme.normalized(QString::NormalizationForm_C);
        for (const FolderEntry &e : folder.list(eventfile::kThemeFolder)) {
            // A folder matches when its converted name equals the theme, or when the NFC forms of
            // both names are equal.
            if (e.isFolder && (text::shiftJisForm(e.name) == theme ||
                               e.name.normalized(QString::NormalizationForm_C) == composed)) {
                // The on-disk name is kept, so paths built from it still reach a folder whose name
                // is not UTF-8.
                listed = e.onDisk;
                break;
            }
        }
    }
    if (listed.isEmpty())
        return t;
    t.m_state = State::Found;
    t.m_relative = eventfile::kThemeFolder + u'/' + listed;
    for (const FolderEntry &e : folder.list(t.m_relative)) {
        if (!e.isFolder)
            t.m_files.append(e.onDisk);
    }
    return t;
}

QString ThemeFolder::file(const QString &name) const
{
    // An exact name is tried first; otherwise the first case-insensitive match in list order wins,
    // and an empty string means none.
    if (m_files.contains(name))
        return m_relative + u'/' + name;
    for (const QString &f : m_files) {
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return m_relative + u'/' + f;
    }
    return {};
}

} // namespace zelvo
