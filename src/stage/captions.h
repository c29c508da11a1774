#pragma once

#include <QString>

// The captions that are state: code decides what a press does by comparing a button's
// caption with these, so each is spelled once.
namespace zelvo::caption {

// The start button: its caption is the draw state.
inline const QString kFirstPress = QStringLiteral("抽選開始"); // opening, before the first draw
inline const QString kStart = QStringLiteral("スタート");      // between draws
inline const QString kStop = QStringLiteral("ストップ");       // spinning until a stop press
inline const QString kStopping = QStringLiteral("選択中！");   // slowing down to a stop

// The automatic-draw toggle.
inline const QString kAutoOff = QStringLiteral("自動抽選開始");
inline const QString kAutoOn = QStringLiteral("自動抽選停止");

// The board toggle names the view a press switches to.
inline const QString kShowNumberOrder = QStringLiteral("番号順表示");
inline const QString kShowDrawOrder = QStringLiteral("抽選順表示");

// The prize draw button: idle, turning by itself, or waiting for the stop press.
inline const QString kPrizeIdle = QStringLiteral("景品選択");
inline const QString kPrizeSelecting = QStringLiteral("選択中！");
inline const QString kPrizeStop = QStringLiteral("ストップ");

inline const QString kIntroduce = QStringLiteral("景品紹介");

} // namespace zelvo::caption
