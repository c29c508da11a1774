#pragma once

#include <QString>

// The names of the event folder's files and folders, as the operator's folder holds them.
namespace zelvo::eventfile {

inline const QString kSettings = QStringLiteral("def.txt");
inline const QString kMessages = QStringLiteral("message.txt");
inline const QString kDrawOrder = QStringLiteral("select.csv");
// Names pass through it on their way through Shift_JIS.
inline const QString kScratch = QStringLiteral("dum.txt");
inline const QString kPrizeFolder = QStringLiteral("item");
inline const QString kThemeFolder = QStringLiteral("theme");
// Sound effects for themes that have none of their own.
inline const QString kDefaultSounds = QStringLiteral("sound");

} // namespace zelvo::eventfile
