#pragma once

namespace zelvo {

// Choices kept for the user on this machine, apart from the event folder's def.txt.
class Preferences
{
public:
    virtual ~Preferences() = default;
    // The stage enlarged to fill the window; off on a machine that never chose it.
    virtual bool zoomToScreen() const = 0;
    // False when the choice could not be kept.
    virtual bool setZoomToScreen(bool on) = 0;
};

// The user's own settings file of the desktop (QSettings, user scope).
class UserPreferences final : public Preferences
{
public:
    bool zoomToScreen() const override;
    bool setZoomToScreen(bool on) override;
};

} // namespace zelvo
