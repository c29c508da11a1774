/*
 * Stateless helpers for the settings tabs: they turn stored values into popup and list rows, typed
 * text into range ends, and range fields into the arrows' next text. Each works only from its
 * arguments and the constants of limits.h, and the tabs call them from their handlers.
 */
#include "settings/limits.h"

#include "platform/textcodec.h"
#include "stage/draw.h"

#include <algorithm>

namespace zelvo::settings {

int popupRow(int value, int rows)
{
    // An empty popup has no row; otherwise the value is held within it, so 12 in an eight-row
    // popup gives row 7.
    if (rows <= 0)
        return -1;
    return std::clamp(value, 0, rows - 1);
}

QStringList titlePresets()
{
    // "Merry Christmas !" is spelled right: the title is projected in front of the guests.
    return {QStringLiteral("選択"),
            QStringLiteral("ビンゴゲーム"),
            QStringLiteral("Zelvo"),
            QStringLiteral("Happy Newyear !"),
            QStringLiteral("新春大抽選会"),
            QStringLiteral("本年もよろしくお願いいたします"),
            QStringLiteral("Happy Wedding !"),
            QStringLiteral("ご結婚おめでとう！"),
            QStringLiteral("Happy Birthday !"),
            QStringLiteral("誕生日おめでとう！"),
            QStringLiteral("Merry Christmas !"),
            QStringLiteral("メリークリスマス！"),
            QStringLiteral("年末吉例大感謝祭"),
            QStringLiteral("今年もお世話になりました")};
}

int perRowRow(int yoko)
{
    const int rows = kMostPerRow - kFewestPerRow + 1;
    // Widened to qint64 so subtracting 3 cannot overflow; 12 per row gives 8, one past the last
    // row, and 2 gives -1.
    return int(std::clamp<qint64>(qint64(yoko) - kFewestPerRow, -1, rows));
}

int lastRowOf(const QStringList &rows, const QString &text)
{
    return int(rows.lastIndexOf(text));
}

int wholeNumber(const QString &text)
{
    // NFKC turns full-width digits into ASCII ones before the leading number is read.
    return text::leadingInt(text.normalized(QString::NormalizationForm_KC));
}

int lowestInForce(const QString &typed, int highest)
{
    const int top = std::clamp(highest, kLowestNumber, kHighestNumber);
    // Typed "0" with highest 75 gives 1; typed "80" gives 75.
    return std::min(std::clamp(wholeNumber(typed), kLowestNumber, kHighestNumber), top);
}

int highestInForce(const QString &typed, int lowest)
{
    const int bottom = std::clamp(lowest, kLowestNumber, kHighestNumber);
    return std::max(std::clamp(wholeNumber(typed), kLowestNumber, kHighestNumber), bottom);
}

QString orderCountLabel(const QString &drawOrder)
{
    return QStringLiteral("設定数") + QString::number(orderFields(drawOrder).size());
}

std::optional<QString> arrowMaxUp(const QString &maxText)
{
    if (maxText == QString::number(kHighestNumber))
        return std::nullopt;
    // The step is taken in qint64 so it cannot overflow int; only the exact text "9999" stops the
    // arrow.
    return QString::number(qint64(wholeNumber(maxText)) + 1);
}

std::optional<QString> arrowMaxDown(const QString &miniText, const QString &maxText)
{
    const int mini = wholeNumber(miniText);
    const int max = wholeNumber(maxText);
    // Stops before max would go below mini: "5" and "5" give nothing, "5" and "6" give "5".
    if (mini >= max)
        return std::nullopt;
    return QString::number(max - 1);
}

std::optional<QString> arrowMiniUp(const QString &miniText, const QString &maxText)
{
    const int mini = wholeNumber(miniText);
    const int max = wholeNumber(maxText);
    if (mini >= max)
        return std::nullopt;
    return QString::number(mini + 1);
}

std::optional<QString> arrowMiniDown(const QString &miniText)
{
    if (miniText == QString::number(kLowestNumber))
        return std::nullopt;
    return QString::number(qint64(wholeNumber(miniText)) - 1);
}

} // namespace zelvo::settings
