#pragma once

#include <QString>
#include <QStringList>

namespace zelvo {

// Opening animation period.
constexpr int kOpeningTickMs = 500;

// The characters of a text as a reader sees them (an emoji or a kana with its mark is one).
QStringList titleCharacters(const QString &text);

// One tick of the spelled-out title: the character to show at count, and the count of the next
// tick. A count outside the title (after a spin, or a title shortened meanwhile) starts over.
struct OpeningStep
{
    QString shown;
    int next = 1;
};
OpeningStep openingStep(const QStringList &characters, int count);

} // namespace zelvo
