#include "app/opening.h"

#include <QTextBoundaryFinder>

namespace zelvo {

QStringList titleCharacters(const QString &text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start)
            out.append(text.mid(start, end - start));
        start = end;
    }
    return out;
}

OpeningStep openingStep(const QStringList &characters, int count)
{
    if (characters.isEmpty())
        return {QString(), 1};
    if (count < 1 || count > characters.size())
        count = 1;
    return {characters.at(count - 1), count == characters.size() ? 1 : count + 1};
}

} // namespace zelvo
