/*
 * Writes log pieces to one file and makes each durable on a single background thread, in the order
 * they are handed in. restart() and append() push pieces onto a mutex-guarded queue. An append
 * with nothing queued or being written is written by the caller under the mutex and left for the
 * thread only to sync. run() takes pieces one at a time, opens or replaces the file through put()
 * when needed, calls fdatasync, counts the piece as finished and calls report; waitDurable()
 * watches that count.
 */
#include "platform/durablelog.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zelvo {

namespace {

// Reads errno, so it must be called straight after the failed call, before anything else can
// change it.
QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

// Loops over short writes and retries on EINTR; a write of zero bytes counts as a failure. Returns
// an empty string on success.
QString writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return systemError("write");
        data += n;
        left -= n;
    }
    return QString();
}

} // namespace

DurableLog::DurableLog(QString path) : m_path(std::move(path))
{
    // The thread starts at once, which is why report has to be set before the first piece.
    m_thread = std::thread([this] { run(); });
}

DurableLog::~DurableLog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The flag is set under the mutex so the thread cannot miss the wake-up between its test
        // and its wait.
        m_stopping = true;
    }
    m_wake.notify_one();
    // run() returns only once the queue is empty, so every piece handed in is written before the
    // join.
    m_thread.join();
    if (m_fd >= 0)
        ::close(m_fd);
}

void DurableLog::restart(const QByteArray &bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Piece piece;
        piece.bytes = bytes;
        piece.restart = true;
        // A restart is never written by the caller: opening and truncating the file belong to the
        // thread.
        m_queue.push_back(std::move(piece));
        ++m_handedIn;
    }
    m_wake.notify_one();
}

void DurableLog::append(const QByteArray &bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Piece piece;
        piece.bytes = bytes;
        // The caller writes only when nothing is ahead of this piece, so bytes reach the file in
        // order; the piece is still queued so the thread syncs and counts it.
        if (m_queue.empty() && !m_threadWriting && m_fd >= 0) {
            piece.error = writeAll(m_fd, bytes);
            piece.written = true;
        }
        m_queue.push_back(std::move(piece));
        ++m_handedIn;
    }
    m_wake.notify_one();
}

void DurableLog::waitDurable()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Failed pieces count as finished too, so this returns even after errors.
    m_done.wait(lock, [this] { return m_finished == m_handedIn; });
}

bool DurableLog::waitDurable(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_done.wait_for(lock, limit, [this] { return m_finished == m_handedIn; });
}

quint64 DurableLog::handedIn() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handedIn;
}

quint64 DurableLog::finished() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_finished;
}

void DurableLog::run()
{
    for (;;) {
        Piece piece;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // An empty queue here means stopping was asked, so the thread ends only once the queue
            // is drained.
            if (m_queue.empty())
                return; // stopping, and everything is written
            piece = std::move(m_queue.front());
            m_queue.pop_front();
            // While the thread writes a piece, appends queue behind it instead of writing ahead of
            // it.
            m_threadWriting = !piece.written;
        }
        QString error = piece.error;
        if (error.isEmpty() && !piece.written)
            error = put(piece);
        int fd = -1;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_threadWriting = false;
            // The descriptor is read under the mutex after the write, because a restart in put()
            // may have replaced it.
            fd = m_fd;
        }
        // Pieces the caller wrote are synced here as well; a piece whose write failed is not
        // synced.
        if (error.isEmpty() && ::fdatasync(fd) != 0)
            error = systemError("fdatasync");
        quint64 number = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Numbers start at 1, follow queue order and equal the pieces finished so far; report
            // runs outside the lock.
            number = ++m_finished;
        }
        m_done.notify_all();
        if (report)
            report(number, error);
    }
}

QString DurableLog::put(const Piece &piece)
{
    // The old descriptor is taken out under the mutex before closing, so a caller never writes to
    // a closed one.
    if (piece.restart || m_fd < 0) {
        if (m_fd >= 0) {
            int old = -1;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                std::swap(old, m_fd);
            }
            ::close(old);
        }
        // After a failed restart, appends fail here rather than create the file afresh; an append
        // whose own open fails leaves m_broken false, so the next append tries again.
        if (!piece.restart && m_broken)
            return QStringLiteral("the log could not be started");
        // No link is followed; a FIFO or a device must not block the writer or take the lines.
        const QByteArray name = QFile::encodeName(m_path);
        const int fd = ::open(name.constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
        if (fd < 0) {
            m_broken = piece.restart;
            return systemError("open");
        }
        struct stat st
        {
        };
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            m_broken = piece.restart;
            return QStringLiteral("not a regular file");
        }
        // Emptied only once it is known to be a regular file of its own.
        if (piece.restart && ::ftruncate(fd, 0) != 0) {
            ::close(fd);
            m_broken = true;
            return systemError("ftruncate");
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_fd = fd;
        }
        m_broken = false;
        if (piece.restart) {
            // A file just made lives in its folder: sync that too, or a power cut may undo it.
            const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());
            // The folder sync's result is not reported; the piece's outcome rests on the file's
            // own write and sync.
            const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
        }
    }
    return writeAll(m_fd, piece.bytes);
}

} // namespace zelvo
