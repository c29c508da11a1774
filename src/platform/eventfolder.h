#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <vector>

class QFile;

namespace zelvo {

struct FolderEntry
{
    QString name; // as shown and as the prize rules read it
    bool hidden = false;
    bool isFolder = false;
    // The name for opening the entry: name itself, unless the name on disk is not UTF-8 (an
    // archive made on Windows holds Shift_JIS names), which name shows decoded as CP932.
    QString onDisk;
};

// Names that are not UTF-8 keep their bytes from 0x80 up as the characters U+DC80 to U+DCFF,
// one per byte, so that such a name can travel as text and still reach its file.
QString nameFromDisk(const QByteArray &bytes);
// A path as the file system spells it, those characters turned back into their bytes.
QByteArray nativePath(const QString &path);
bool hasDiskBytes(const QString &path);

// The folder that holds the event: def.txt, message.txt, select.csv, item/, theme/, sound/.
class EventFolder
{
public:
    EventFolder() = default;
    explicit EventFolder(const QString &path);

    QString path() const { return m_dir.absolutePath(); }
    // The absolute path of a child given by a relative path ("item/1-A_2.jpg"). A folder on the
    // way whose name is not UTF-8 is reached through a handle, so that every library can open
    // the files in it; a file whose own name is not UTF-8 opens with openRegularFile.
    QString child(const QString &relative) const;
    bool exists(const QString &relative) const;
    bool isFolder(const QString &relative) const;
    // The entries of a sub-folder in ascending name order (code points, so "10-" before "2-"),
    // listed by their bytes: names that are not UTF-8 are listed too.
    std::vector<FolderEntry> list(const QString &relative) const;

private:
    QDir m_dir;
};

} // namespace zelvo
