#include "media/messages.h"

#include "platform/textcodec.h"

#include <QStringList>

namespace zelvo {

QString messageTable(const QString &fileText)
{
    QStringList lines = text::splitLines(fileText);
    // The reader takes at least one line: an empty file is one empty message.
    if (lines.isEmpty())
        lines.append(QString());
    QString table;
    for (const QString &line : lines)
        table += line + u'\n';
    return table;
}

QString messageLine(const QString &mess, const QString &key)
{
    const int n = text::leadingInt(key);
    const QStringList fields = mess.split(u'\n');
    return n >= 1 && n <= fields.size() ? fields.at(n - 1) : QString();
}

} // namespace zelvo
