#pragma once

#include <QString>

namespace zelvo {

// The message table as the stage holds it (mess) from the text of message.txt: every line
// followed by one LF. An empty file is one empty message.
QString messageTable(const QString &fileText);

// The message a key shows: "1" to "9" the line of that number, empty for any other key
// and for a line the table does not have.
QString messageLine(const QString &mess, const QString &key);

} // namespace zelvo
