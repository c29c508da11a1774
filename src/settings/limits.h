#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zelvo::settings {

// A slider of the settings window: its ends, the value of its layout, and its page step.
struct SliderRange
{
    int lo;
    int hi;
    int normal;
    int page;
    int clamp(int value) const { return value < lo ? lo : (value > hi ? hi : value); }
};

inline constexpr SliderRange kNumberSize{20, 80, 50, 5};        // fsize, sousa(9)
inline constexpr SliderRange kNumberPosition{20, 180, 100, 20}; // fhpos, sousa(10)
inline constexpr SliderRange kSpinLength{10, 50, 10, 1};        // kan(1), sousa(2)
inline constexpr SliderRange kAutoPause{1, 5, 1, 1};            // kan(0), sousa(12)
inline constexpr SliderRange kMusicVolume{1, 100, 50, 20};      // bgmvol, sousa(20)

// Numbers per row of the board the window offers: "3" to "10".
inline constexpr int kFewestPerRow = 3;
inline constexpr int kMostPerRow = 10;

// The row of yokolist for a number of discs per row; a number it does not offer gives a row just
// outside the list, which the popup shows as its nearest row.
int perRowRow(int yoko);

// The draw range the window offers, and the drawn-flag table can hold.
inline constexpr int kLowestNumber = 1;
inline constexpr int kHighestNumber = 9999;

// The row a popup shows for a stored value: the value itself when the popup has it, else the
// nearest row. A hand-edited def.txt must not leave a popup without a row.
int popupRow(int value, int rows);

// The title presets of bunreilist, row 0 the resting row "選択".
QStringList titlePresets();

// The row a list selects for a stored text: the last row that equals it, -1 when none does.
// Two theme folders or fonts of the same name: the later one is taken.
int lastRowOf(const QStringList &rows, const QString &text);

// The whole number a text field stands for: its leading number, 0 when it begins with none.
// Full-width digits, as a Japanese input method types them, count as digits.
int wholeNumber(const QString &text);

// The range ends the stage takes while the operator types: the number of the text kept within
// 1 to 9999 (a fraction taken by its integer part), and an end that would cross the other end in
// force held at that end. So the board and the drawn flags never see a range they cannot hold.
int lowestInForce(const QString &typed, int highest);
int highestInForce(const QString &typed, int lowest);

// The label beside the draw method: "設定数" and the number of fields the draw takes from it.
QString orderCountLabel(const QString &drawOrder);

// The range arrows: the new text of the field they step, or nothing when they stop.
std::optional<QString> arrowMaxUp(const QString &maxText);
std::optional<QString> arrowMaxDown(const QString &miniText, const QString &maxText);
std::optional<QString> arrowMiniUp(const QString &miniText, const QString &maxText);
std::optional<QString> arrowMiniDown(const QString &miniText);

} // namespace zelvo::settings
