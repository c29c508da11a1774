#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

namespace zelvo {

struct WriteResult
{
    bool ok = false;
    QString error; // why the old file was kept
    int lost = 0;  // characters that Shift_JIS could not hold
};

// Why a write was refused: a link, a FIFO, a folder or a device stands where the file goes.
inline const QString kNotRegularFileError = QStringLiteral("Not a regular file");

// Writes through a temporary file renamed over the old one, then syncs the folder, so a
// crash or a full disk leaves either the old file or the new one, never half a file.
// Only a regular file is replaced; anything else in its place is refused and left as it is.
WriteResult writeFileAtomically(const QString &path, const QByteArray &data);

// A Shift_JIS text file written whole and atomically.
WriteResult writeTextFile(const QString &path, const QString &text);

// Opens a regular file for reading, by its path as listed whatever bytes its name holds. A link
// to one is followed unless followLinks is false. Anything else, a FIFO above all, is refused at
// once instead of blocking the caller.
bool openRegularFile(QFile &file, const QString &path, bool followLinks = true);

// Whether a name is of the form the atomic writes give their temporaries.
bool isStaleTemporaryName(const QString &name);
// Removes the temporaries a killed write left in a folder; returns how many.
int removeStaleTemporaries(const QString &folder);

// Files larger than this are not text files of ours; reading them is refused.
constexpr qint64 kMaxTextFileBytes = 8 * 1024 * 1024;

struct TextRead
{
    enum Status
    {
        Read,
        Missing,
        TooLarge, // over kMaxTextFileBytes
        Unreadable
    };
    Status status = Missing;
    QString text;
};

// The whole text of a file (see text::decode), or why there is none.
TextRead readText(const QString &path);

// The whole text of a file; nothing when it cannot be read, whatever the reason.
std::optional<QString> readTextFile(const QString &path);

} // namespace zelvo
