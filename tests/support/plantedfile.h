#pragma once

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zelvo::test {

// Something that is no regular file, planted where the program reads or writes one: a link
// out of the event folder (to a file, or to nothing), or a FIFO. A FIFO comes with a watchdog:
// should the program block opening it for reading, the watchdog lets it go after a few seconds
// (by opening the FIFO for writing), so that the fault fails the test instead of hanging it.
class PlantedFile
{
public:
    enum Kind
    {
        LinkToFile,
        DanglingLink,
        Fifo,
    };

    PlantedFile(Kind kind, const QString &path) : m_kind(kind), m_path(path)
    {
        m_target = m_outside.filePath(QStringLiteral("notes.txt"));
        switch (kind) {
        case LinkToFile: {
            QFile notes(m_target);
            m_made = notes.open(QIODevice::WriteOnly) && notes.write(kNotes) == kNotes.size();
            notes.close();
            m_made = m_made && QFile::link(m_target, path);
            break;
        }
        case DanglingLink:
            m_made = QFile::link(m_target, path);
            break;
        case Fifo:
            m_made = ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
            if (m_made)
                m_watchdog = std::thread([this] { watch(); });
            break;
        }
    }
    ~PlantedFile()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_watchdog.joinable())
            m_watchdog.join();
    }
    PlantedFile(const PlantedFile &) = delete;
    PlantedFile &operator=(const PlantedFile &) = delete;

    bool made() const { return m_made; }
    // Whether a reader blocked on the FIFO and had to be let go.
    bool released() const { return m_released; }
    // Still as planted: the link there and pointing where it did, its target unchanged (or
    // still missing); the FIFO still a FIFO.
    bool intact() const
    {
        struct stat st;
        if (::lstat(QFile::encodeName(m_path).constData(), &st) != 0)
            return false;
        if (m_kind == Fifo)
            return S_ISFIFO(st.st_mode);
        if (!S_ISLNK(st.st_mode) || QFile::symLinkTarget(m_path) != m_target)
            return false;
        if (m_kind == DanglingLink)
            return !QFileInfo::exists(m_target) && !QFileInfo(m_target).isSymLink();
        QFile notes(m_target);
        return notes.open(QIODevice::ReadOnly) && notes.readAll() == kNotes;
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(3), [this] { return m_done; }))
            return;
        // A writer's non-blocking open succeeds only while a reader has the FIFO open.
        const QByteArray path = QFile::encodeName(m_path);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_done; })) {
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_released = true;
                ::close(fd);
            }
        }
    }

    inline static const QByteArray kNotes = QByteArrayLiteral("the operator's own notes\n");

    Kind m_kind;
    QString m_path;
    QTemporaryDir m_outside;
    QString m_target;
    bool m_made = false;
    std::thread m_watchdog;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_released = false;
};

} // namespace zelvo::test
