#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zelvo::settings {

// The rows of the message list: the message table split at each LF, without the text after
// the last one. An empty table gives no rows.
QStringList messageRows(const QString &mess);

// The message table the list writes back: every message followed by one LF. A line break
// inside a message becomes a space, or every later key would show the wrong message.
QString messageText(const QStringList &messages);

// Whether a file name follows the rule of the prize folder, "n-景品名_個数.jpg": a rank of
// digits, a name without "-", "_" or ".", a count of digits from 1, and .jpg (or .jpeg, in any
// case). The name must survive Shift_JIS, as every name in the folder is read through it.
bool isPrizePhotoName(const QString &fileName);

// Whether the first bytes of a file are those of a JPEG picture.
bool looksLikeJpeg(const QByteArray &head);

} // namespace zelvo::settings
