#pragma once

#include <QString>
#include <memory>

class QDBusPendingCallWatcher;

namespace zelvo {

// Keeps the desktop's screen saver and display blanking away while held: the stage in full
// screen on a projector must not go dark between two draws.
class ScreenSaver
{
public:
    virtual ~ScreenSaver() = default;
    // Taking it twice holds it once; releasing what is not held does nothing.
    virtual void inhibit(const QString &reason) = 0;
    virtual void release() = 0;
};

// The freedesktop org.freedesktop.ScreenSaver service on the session bus. Without a bus or
// without the service it quietly does nothing; it never waits for an answer, except for the
// release at the end, and then briefly.
class DBusScreenSaver : public ScreenSaver
{
public:
    DBusScreenSaver();
    ~DBusScreenSaver() override;
    DBusScreenSaver(const DBusScreenSaver &) = delete;
    DBusScreenSaver &operator=(const DBusScreenSaver &) = delete;

    void inhibit(const QString &reason) override;
    void release() override;
    // Whether the service has granted an inhibition that is not released yet.
    bool held() const { return m_cookie != 0; }

private:
    void granted(QDBusPendingCallWatcher *call);
    void unInhibit(bool wait);

    bool m_wanted = false;
    quint32 m_cookie = 0;
    std::unique_ptr<QDBusPendingCallWatcher> m_pending;
};

} // namespace zelvo
