/*
 * Keeps the zoom choice in the user's QSettings file, opening a fresh QSettings for each read and
 * each write so that no state is held between calls.
 */
#include "platform/preferences.h"

#include <QSettings>
#include <memory>

namespace zelvo {

namespace {

const char kZoomKey[] = "stage/zoomToScreen";

// ~/.config/Zelvo/Zelvo.conf: ASCII only, written whole through a temporary file by QSettings.
std::unique_ptr<QSettings> userSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zelvo"),
                                       QStringLiteral("Zelvo"));
}

} // namespace

bool UserPreferences::zoomToScreen() const
{
    return userSettings()->value(QLatin1String(kZoomKey), false).toBool();
}

bool UserPreferences::setZoomToScreen(bool on)
{
    const auto settings = userSettings();
    settings->setValue(QLatin1String(kZoomKey), on);
    // Written at once so that status() reports whether the file itself took the value.
    settings->sync();
    return settings->status() == QSettings::NoError;
}

} // namespace zelvo
