// message.txt as the stage's table, and the keys that show its lines.
#include "fuzzinput.h"
#include "media/messages.h"
#include "platform/textcodec.h"
#include "settings/lists.h"

using namespace zelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    const QString key = text::decode(in.take(in.byte() % 8));
    const QString fileText = text::decode(in.rest());
    const QString mess = messageTable(fileText);
    // Every line followed by one LF, and at least one line.
    ZELVO_FUZZ_CHECK(mess.endsWith(u'\n'));
    const QStringList lines = text::splitLines(fileText);
    ZELVO_FUZZ_CHECK(mess.count(u'\n') == std::max<qsizetype>(lines.size(), 1));

    const QString shown = messageLine(mess, key);
    ZELVO_FUZZ_CHECK(!shown.contains(u'\n'));
    for (int n = 1; n <= 9; ++n) {
        const QString line = messageLine(mess, QString::number(n));
        ZELVO_FUZZ_CHECK(line == (n <= lines.size() ? lines.at(n - 1) : QString()));
    }
    // The settings window's rows, and the table they write back, are the same table.
    const QStringList rows = settings::messageRows(mess);
    ZELVO_FUZZ_CHECK(settings::messageText(rows) == mess || rows.join(QString()).contains(QChar(0x2028)) ||
                     rows.join(QString()).contains(QChar(0x2029)));
    return 0;
}
