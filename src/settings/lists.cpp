/*
 * Converts the message table between its stored text and list rows, and checks a dropped prize
 * photo by its name and first bytes.
 */
#include "settings/lists.h"

#include "platform/textcodec.h"

#include <QRegularExpression>

namespace zelvo::settings {

QStringList messageRows(const QString &mess)
{
    if (mess.isEmpty())
        return {};
    QStringList fields = mess.split(u'\n');
    // The split leaves one field after the last LF; dropping it turns "a\nb\n" into two rows,
    // while an unterminated "a\nb" keeps only "a".
    fields.removeLast();
    return fields;
}

QString messageText(const QStringList &messages)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n|\\x{2028}|\\x{2029}"));
    QString text;
    for (QString message : messages)
        text += message.replace(lineBreak, QStringLiteral(" ")) + u'\n';
    return text;
}

bool isPrizePhotoName(const QString &fileName)
{
    // Example: 3-teddy_02.jpg passes; 3-teddy_0.jpg fails, as the count needs a nonzero digit.
    static const QRegularExpression rule(QStringLiteral("^[0-9]+-[^-_./\\\\]+_0*[1-9][0-9]*\\.jpe?g$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return rule.match(fileName).hasMatch() && text::encode(fileName).lost == 0;
}

bool looksLikeJpeg(const QByteArray &head)
{
    return head.startsWith("\xFF\xD8\xFF");
}

} // namespace zelvo::settings
