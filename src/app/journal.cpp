/*
 * Encodes and decodes the draw journal and turns a parsed game into CSV. Every line is built by
 * line(), which joins space-separated fields and appends " *" plus a hex qChecksum of them; parse
 * reads back through fieldsOf, which accepts only lines whose checksum matches. The writer's order
 * is header, draws and prizes, then end; parse expects that order and stops at the first line that
 * breaks it, and the remaining functions work on the resulting Game.
 */
#include "app/journal.h"

#include <QStringList>
#include <optional>

namespace zelvo::journal {

namespace {

const QByteArray kMagic = QByteArrayLiteral("ZELVO-JOURNAL");
const QByteArray kVersion = QByteArrayLiteral("1");
constexpr char kDraw = 'D';
constexpr char kPrize = 'K';
constexpr char kEnd = 'E';

QByteArray timeField(const QDateTime &time)
{
    return time.toString(Qt::ISODate).toLatin1();
}

QDateTime timeFrom(const QByteArray &field)
{
    return QDateTime::fromString(QString::fromLatin1(field), Qt::ISODate);
}

QByteArray textField(const QString &text)
{
    return text.toUtf8().toPercentEncoding();
}

QString textFrom(const QByteArray &field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

QByteArray checksum(const QByteArray &body)
{
    // qChecksum gives 16 bits; padding the hex to four digits keeps every checksum the same width,
    // so 0x3a becomes 003a.
    return QByteArray::number(qChecksum(body), 16).rightJustified(4, '0');
}

QByteArray line(const QList<QByteArray> &fields)
{
    const QByteArray body = fields.join(' ');
    return body + " *" + checksum(body) + '\n';
}

// The fields of a whole, undamaged line; nothing for anything else.
std::optional<QList<QByteArray>> fieldsOf(const QByteArray &raw)
{
    // Percent-encoding turns spaces and asterisks inside texts into escapes, so the last " *" can
    // only be the checksum marker; a line without it, such as a run of zeros, fails.
    const qsizetype mark = raw.lastIndexOf(" *");
    if (mark < 0 || raw.mid(mark + 2) != checksum(raw.left(mark)))
        return std::nullopt;
    return raw.left(mark).split(' ');
}

bool wholeNumber(const QByteArray &field, int &out)
{
    bool ok = false;
    out = field.toInt(&ok);
    return ok;
}

QString csvField(const QString &raw)
{
    // A cell that begins like a formula would be run by the spreadsheet that opens the record.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // For example "=1+1" becomes "'=1+1"; a text with a comma, quote or line end is then wrapped
    // in quotes with inner quotes doubled.
    const QString text = !raw.isEmpty() && formulaStarts.contains(raw.front()) ? u'\'' + raw : raw;
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString csvTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

} // namespace

QByteArray headerLine(const QDateTime &started)
{
    return line({kMagic, kVersion, timeField(started)});
}

QByteArray drawLine(const Draw &draw)
{
    const DrawnEntry &e = draw.entry;
    return line({QByteArray(1, kDraw), timeField(draw.time), QByteArray::number(e.red),
                 QByteArray::number(e.green), QByteArray::number(e.blue), textField(e.text)});
}

QByteArray prizeLine(const Prize &prize)
{
    return line({QByteArray(1, kPrize), timeField(prize.time), prize.removed ? "1" : "0",
                 textField(prize.left), textField(prize.fileName), textField(prize.name)});
}

QByteArray endLine(const QDateTime &time)
{
    return line({QByteArray(1, kEnd), timeField(time)});
}

Game parse(const QByteArray &bytes)
{
    Game game;
    QList<QByteArray> lines = bytes.split('\n');
    // The piece after the last line end is a line the writer did not finish (or nothing).
    lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QList<QByteArray>> fields = fieldsOf(lines.at(i));
        bool good = fields.has_value();
        if (good && i == 0) {
            good = fields->size() == 3 && fields->at(0) == kMagic && fields->at(1) == kVersion;
            if (good) {
                game.started = timeFrom(fields->at(2));
                game.valid = true;
            }
        } else if (good && !game.ended) {
            const QByteArray kind = fields->at(0);
            if (kind.size() == 1 && kind.at(0) == kDraw && fields->size() == 6) {
                // Draw fields are kind, time, red, green, blue, text; a colour that is not a whole
                // number fails the line.
                Draw d{timeFrom(fields->at(1)), {textFrom(fields->at(5)), 0, 0, 0}};
                good = wholeNumber(fields->at(2), d.entry.red) && wholeNumber(fields->at(3), d.entry.green) &&
                       wholeNumber(fields->at(4), d.entry.blue);
                if (good)
                    game.draws.append(d);
            } else if (kind.size() == 1 && kind.at(0) == kPrize && fields->size() == 6) {
                // Prize fields are written as kind, time, removed flag, count text, file name,
                // name, and are mapped back here into Prize's member order.
                game.prizes.append({timeFrom(fields->at(1)), textFrom(fields->at(4)), textFrom(fields->at(5)),
                                    textFrom(fields->at(3)), fields->at(2) == "1"});
            } else if (kind.size() == 1 && kind.at(0) == kEnd && fields->size() == 2) {
                game.ended = true;
            } else {
                good = false;
            }
        } else {
            // Nothing follows the end of a game.
            good = false;
        }
        if (!good) {
            // What follows a damaged line cannot be trusted to continue the game.
            game.ignoredLines = int(lines.size() - i) + (bytes.endsWith('\n') ? 0 : 1);
            return game;
        }
    }
    // After all-good lines, only a torn last piece is ignored; empty input ignores nothing.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        game.ignoredLines = 1;
    return game;
}

QDateTime lastTime(const Game &game)
{
    QDateTime last = game.started;
    // Relies on draws and prizes each being kept in journal order: only the last of each is
    // compared.
    if (!game.draws.isEmpty() && game.draws.last().time > last)
        last = game.draws.last().time;
    if (!game.prizes.isEmpty() && game.prizes.last().time > last)
        last = game.prizes.last().time;
    return last;
}

QString archiveName(const Game &game, int n)
{
    const QDateTime when = lastTime(game);
    QString stamp =
        when.isValid() ? when.toString(QStringLiteral("yyyyMMdd-HHmmss")) : QStringLiteral("unknown");
    // The first archive of a second has no suffix; n = 2 gives "-2" before ".txt".
    if (n > 1)
        stamp += u'-' + QString::number(n);
    return QStringLiteral("zelvo-journal-%1.txt").arg(stamp);
}

void applyPrizes(QList<PrizeRow> &rows, const QList<Prize> &prizes)
{
    for (const Prize &p : prizes) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // Each prize updates only the first row with its file name and is skipped if no row
            // has it; applied in journal order, a later prize overwrites an earlier count.
            if (rows.at(i).fileName != p.fileName)
                continue;
            if (p.removed)
                rows.removeAt(i);
            else
                rows[i].countText = p.left;
            break;
        }
    }
}

QString recordCsv(const Game &game)
{
    QStringList out;
    out << QStringLiteral("抽選順,番号,時刻,赤,緑,青");
    int n = 0;
    for (const Draw &d : game.draws) {
        out << QStringList{QString::number(++n),
                           csvField(d.entry.text),
                           csvTime(d.time),
                           QString::number(d.entry.red),
                           QString::number(d.entry.green),
                           QString::number(d.entry.blue)}
                   .join(u',');
    }
    // An empty line separates the draw table from the prize table.
    out << QString();
    out << QStringLiteral("景品順,時刻,景品名,残り");
    n = 0;
    for (const Prize &p : game.prizes) {
        // A removed prize shows zero left, whatever count text it carried.
        out << QStringList{QString::number(++n), csvTime(p.time), csvField(p.name),
                           csvField(p.removed ? QStringLiteral("0") : p.left)}
                   .join(u',');
    }
    return out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString recordFileName(const QDateTime &time)
{
    return QStringLiteral("抽選記録-%1.csv").arg(time.toString(QStringLiteral("yyyyMMdd-HHmm")));
}

} // namespace zelvo::journal
