#pragma once

#include "app/stagestate.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The draw journal: one game's completed draws and decided prizes, one line each, appended
// as they happen so that a game cut short by a crash or a power cut can be taken up again.
// Plain ASCII: texts are percent-encoded UTF-8, and every line carries a checksum, so a
// line the process died writing (or a tail of zeros after a power cut) reads as nothing.
namespace zelvo::journal {

// The event folder's journal; the name cannot collide with the event's own files.
inline const QString kFileName = QStringLiteral("zelvo-journal.txt");

struct Draw
{
    QDateTime time;
    DrawnEntry entry;
};

struct Prize
{
    QDateTime time;
    QString fileName; // column 2 of the catalogue row, which names the row
    QString name;     // the name the stage showed
    QString left;     // the count text after the draw
    bool removed = false;
};

// One game as the journal holds it.
struct Game
{
    QDateTime started;
    QList<Draw> draws;
    QList<Prize> prizes;
    bool ended = false;
    // A header was read: the file is a journal.
    bool valid = false;
    // Lines after the last good one, ignored (a torn or damaged tail).
    int ignoredLines = 0;
};

// The lines, each ending in "\n".
QByteArray headerLine(const QDateTime &started);
QByteArray drawLine(const Draw &draw);
QByteArray prizeLine(const Prize &prize);
QByteArray endLine(const QDateTime &time);

// Reads a journal up to its first line that is torn, damaged or unknown.
Game parse(const QByteArray &bytes);

// A game that did not end and has something to take up.
inline bool interrupted(const Game &game)
{
    return game.valid && !game.ended && !game.draws.isEmpty();
}

// The time of the last record, or the start when there is none.
QDateTime lastTime(const Game &game);

// Where a declined journal is kept: "zelvo-journal-20261213-113005.txt" from the game's
// last record, with "-2", "-3" … for the n-th of the same second.
QString archiveName(const Game &game, int n = 1);

// The prize catalogue after the decided prizes: counts set, finished rows removed.
void applyPrizes(QList<PrizeRow> &rows, const QList<Prize> &prizes);

// The draw record as CSV for a spreadsheet: Shift_JIS text, CR LF lines.
QString recordCsv(const Game &game);
// "抽選記録-20261213-1130.csv"
QString recordFileName(const QDateTime &time);

} // namespace zelvo::journal
