/*
 * Builds the Japanese notices shown after a write or a photo drop. Each failure notice passes the
 * system's error text through writeFailureReason, which puts a Japanese reason for a known phrase
 * before the original text.
 */
#include "settings/notices.h"

#include <QList>
#include <utility>

namespace zelvo::settings {

QString writeFailureReason(const QString &systemError)
{
    // The system's texts as the C library words them; other languages pass through as they are.
    static const QList<std::pair<QString, QString>> known{
        {QStringLiteral("No space left on device"), QStringLiteral("ディスクの空き容量が足りません。")},
        {QStringLiteral("File too large"), QStringLiteral("ファイルの大きさの上限を超えました。")},
        {QStringLiteral("Disk quota exceeded"), QStringLiteral("ディスクの使用量の上限を超えました。")},
        {QStringLiteral("Permission denied"), QStringLiteral("書き込む権限がありません。")},
        {QStringLiteral("Read-only file system"), QStringLiteral("読み取り専用の場所です。")},
        {QStringLiteral("Operation not permitted"), QStringLiteral("書き込む権限がありません。")},
        {QStringLiteral("Input/output error"), QStringLiteral("ディスクの読み書きに失敗しました。")},
        {QStringLiteral("Not a regular file"),
         QStringLiteral("保存先がリンクか特殊なファイルなので、書き込みませんでした。")},
    };
    // The first phrase found wins, matched case-insensitively anywhere in the text. For example,
    // "write: No space left on device" gives the disk-space sentence followed by "（write: No space
    // left on device）".
    for (const auto &[english, japanese] : known) {
        if (systemError.contains(english, Qt::CaseInsensitive))
            return japanese + QStringLiteral("（") + systemError + QStringLiteral("）");
    }
    // Only reached when nothing matched. An empty text never contains any of the non-empty
    // phrases, so it always lands here.
    if (systemError.isEmpty())
        return QStringLiteral("原因は分かりません。");
    // An unrecognised reason is still shown, bracketed, in its own words.
    return QStringLiteral("（") + systemError + QStringLiteral("）");
}

QString settingsNotSavedText(const QString &path, const QString &systemError)
{
    // The two-argument arg fills %1 and %2 in one pass, so a "%" inside the reason or the path is
    // not substituted again.
    return QStringLiteral("設定を保存できませんでした。\n理由：%1\n保存先：%2\n"
                          "「def.txt」は変わっていません。今回の設定は、プログラムを終了するまで有効です。")
        .arg(writeFailureReason(systemError), path);
}

QString messagesNotSavedText(const QString &path, const QString &systemError)
{
    return QStringLiteral("メッセージを保存できませんでした。\n理由：%1\n保存先：%2\n"
                          "「message.txt」は変わっていません。修正したメッセージは、プログラムを終了するまで"
                          "使われます。")
        .arg(writeFailureReason(systemError), path);
}

QString photoCopiedText(const QString &fileName, const QString &prizeFolder)
{
    return QStringLiteral("「%1」を「%2」にコピーしました。次の「設定(初期化)」から景品の抽選に加わります。")
        .arg(fileName, prizeFolder);
}

QString photoNotPrizeNameText(const QString &fileName)
{
    return QStringLiteral(
               "「%1」は景品画像の名前（n-景品名_個数.jpg）になっていないため、コピーしませんでした。")
        .arg(fileName);
}

QString photoNotJpegText(const QString &fileName)
{
    return QStringLiteral("「%1」はJPEG画像ではないため、コピーしませんでした。").arg(fileName);
}

QString photoAlreadyThereText(const QString &fileName)
{
    return QStringLiteral("「%1」と同じ名前のファイルが景品フォルダーにあるため、コピーしませんでした。")
        .arg(fileName);
}

// Callers may pass an English phrase from the list, such as "File too large", so that the operator
// gets its Japanese reason.
QString photoNotCopiedText(const QString &fileName, const QString &systemError)
{
    return QStringLiteral("「%1」をコピーできませんでした。理由：%2")
        .arg(fileName, writeFailureReason(systemError));
}

} // namespace zelvo::settings
