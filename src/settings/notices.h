#pragma once

#include <QString>

namespace zelvo::settings {

// Why a file could not be written, in the operator's words: the system's reason in Japanese
// where it is a common one, followed by the system's own text, which is what support asks for.
QString writeFailureReason(const QString &systemError);

// The message after def.txt could not be written: what failed, why, and that the old file stands.
QString settingsNotSavedText(const QString &path, const QString &systemError);

// The message after message.txt could not be written: the messages hold for this run only.
QString messagesNotSavedText(const QString &path, const QString &systemError);

// What became of a photo dropped on the prize list, one line each.
QString photoCopiedText(const QString &fileName, const QString &prizeFolder);
QString photoNotPrizeNameText(const QString &fileName);
QString photoNotJpegText(const QString &fileName);
QString photoAlreadyThereText(const QString &fileName);
QString photoNotCopiedText(const QString &fileName, const QString &systemError);

} // namespace zelvo::settings
