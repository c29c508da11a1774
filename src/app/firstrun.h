#pragma once

#include <QString>
#include <QStringList>

namespace zelvo {

struct CopyResult
{
    int copied = 0;
    // The files and folders that could not be made, with why.
    QStringList errors;
};

// Copies the files and folders of from into to, creating to. What to already holds stays as
// it is, and links are neither followed in from nor written through in to.
CopyResult copyMissing(const QString &from, const QString &to);

// The user's data folder on the first run: created and dressed with the shipped demo (themes,
// sounds, prize photos, messages, settings). Nothing is copied into a folder that already exists.
CopyResult prepareUserFolder(const QString &folder, const QString &demoFolder);

} // namespace zelvo
