#include "platform/screensaver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace zelvo {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// The release at quit waits this long at most for the desktop's answer.
constexpr int kQuitTimeoutMs = 1000;

} // namespace

DBusScreenSaver::DBusScreenSaver() = default;

DBusScreenSaver::~DBusScreenSaver()
{
    m_pending.reset();
    // Sent without waiting, the release could die with the process before it leaves.
    if (held())
        unInhibit(true);
}

void DBusScreenSaver::inhibit(const QString &reason)
{
    m_wanted = true;
    if (held() || m_pending)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    call << QStringLiteral("Zelvo") << reason;
    m_pending = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(call));
    QObject::connect(m_pending.get(), &QDBusPendingCallWatcher::finished, m_pending.get(),
                     [this](QDBusPendingCallWatcher *w) { granted(w); });
}

void DBusScreenSaver::granted(QDBusPendingCallWatcher *call)
{
    const QDBusPendingReply<quint32> reply = *call;
    // The watcher is deleted later: this runs inside its own signal.
    m_pending.release()->deleteLater();
    if (reply.isError() || reply.value() == 0)
        return;
    m_cookie = reply.value();
    // Full screen ended while the desktop was answering.
    if (!m_wanted)
        unInhibit(false);
}

void DBusScreenSaver::release()
{
    m_wanted = false;
    if (held())
        unInhibit(false);
}

void DBusScreenSaver::unInhibit(bool wait)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    call << m_cookie;
    m_cookie = 0;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (wait)
        bus.call(call, QDBus::Block, kQuitTimeoutMs);
    else
        bus.asyncCall(call);
}

} // namespace zelvo
