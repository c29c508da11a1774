/*
 * Seeds a user data folder from a demo folder, copying only what is missing. prepareUserFolder
 * leaves an existing folder or link alone; otherwise it fills a hidden sibling staging folder
 * through copyMissing and renames it into place. copyMissing creates the target and starts
 * copyInto, which recurses through folders and hands files to copyFile; all of them append to one
 * CopyResult, counting copies and collecting one error line per failure without stopping the walk.
 */
#include "app/firstrun.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zelvo {

namespace {

// Larger files are not part of a demo; reading them whole would be a mistake.
constexpr qint64 kMaxCopyBytes = 256 * 1024 * 1024;

void copyFile(const QString &from, const QString &to, CopyResult &result)
{
    QFile source(from);
    // A file over the limit is refused before readAll, and the walk moves on to the next entry.
    if (!source.open(QIODevice::ReadOnly) || source.size() > kMaxCopyBytes) {
        result.errors << QStringLiteral("%1: %2").arg(from, source.errorString());
        return;
    }
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        result.errors << QStringLiteral("%1: %2").arg(from, source.errorString());
        return;
    }
    const WriteResult written = writeFileAtomically(to, bytes);
    if (!written.ok) {
        result.errors << QStringLiteral("%1: %2").arg(to, written.error);
        return;
    }
    ++result.copied;
}

void copyInto(const QDir &from, const QDir &to, CopyResult &result)
{
    const QFileInfoList entries =
        from.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString target = to.filePath(entry.fileName());
        const QFileInfo there(target);
        if (entry.isDir()) {
            // A link or a plain file where a folder would go is left alone, and nothing under it
            // is copied.
            if (there.isSymLink() || (there.exists() && !there.isDir()))
                continue;
            if (!there.exists() && !to.mkdir(entry.fileName())) {
                result.errors << QStringLiteral("%1: the folder could not be made").arg(target);
                continue;
            }
            copyInto(QDir(entry.filePath()), QDir(target), result);
        } else if (entry.isFile() && !there.exists() && !there.isSymLink()) {
            // Reached only for regular files with nothing at the target; the isSymLink test covers
            // a dangling link, whose exists() is false.
            copyFile(entry.filePath(), target, result);
        }
    }
}

} // namespace

CopyResult copyMissing(const QString &from, const QString &to)
{
    CopyResult result;
    if (!QDir().mkpath(to)) {
        result.errors << QStringLiteral("%1: the folder could not be made").arg(to);
        return result;
    }
    // A missing or non-folder source still leaves to created, with nothing copied and no error.
    if (QFileInfo(from).isDir())
        copyInto(QDir(from), QDir(to), result);
    return result;
}

CopyResult prepareUserFolder(const QString &folder, const QString &demoFolder)
{
    // A dangling link counts as there: the user made it.
    const QFileInfo info(folder);
    if (info.exists() || info.isSymLink())
        return {};
    const QString parent = info.absolutePath();
    CopyResult result;
    if (!QDir().mkpath(parent)) {
        result.errors << QStringLiteral("%1: the folder could not be made").arg(parent);
        return result;
    }
    // Dressed beside it and renamed into place, so that a start cut short leaves no
    // half-dressed folder for the next start to take as the user's own.
    QTemporaryDir staging(QDir(parent).filePath(QStringLiteral(".%1-XXXXXX").arg(info.fileName())));
    if (!staging.isValid())
        return copyMissing(demoFolder, folder);
    result = copyMissing(demoFolder, staging.path());
    // On success autoRemove is switched off so the destructor leaves the renamed path alone; on
    // failure it stays on and the staged copy is removed.
    if (QDir().rename(staging.path(), folder))
        staging.setAutoRemove(false);
    else
        result.errors << QStringLiteral("%1: the folder could not be made").arg(folder);
    return result;
}

} // namespace zelvo
