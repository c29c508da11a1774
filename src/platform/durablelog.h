#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zelvo {

// A file that grows by appends, each written and made durable (fdatasync) on a thread of its
// own, in the order handed in: the caller pays for a queue entry, never for the disk.
// The file is opened by its path alone, never through a symbolic link, and only when it is a
// regular file.
class DurableLog
{
public:
    explicit DurableLog(QString path);
    // Writes what was handed in, then stops.
    ~DurableLog();
    DurableLog(const DurableLog &) = delete;
    DurableLog &operator=(const DurableLog &) = delete;

    // A new file: whatever the file held is replaced by bytes.
    void restart(const QByteArray &bytes);
    void append(const QByteArray &bytes);
    // Blocks until every piece handed in is durable or has failed.
    void waitDurable();
    // The same for at most limit; false when pieces are still on their way.
    bool waitDurable(std::chrono::milliseconds limit);

    // Pieces handed in, and pieces finished (durable or failed).
    quint64 handedIn() const;
    quint64 finished() const;

    // Runs on the writer thread after each piece: its number (from 1) and why it failed
    // (empty when it is durable). Set it before the first piece.
    std::function<void(quint64 piece, const QString &error)> report;

    QString path() const { return m_path; }

private:
    struct Piece
    {
        QByteArray bytes;
        bool restart = false;
    };
    void run();
    QString write(const Piece &piece);

    const QString m_path;
    int m_fd = -1;
    // A restart that failed leaves no file of this log to append to.
    bool m_broken = false;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Piece> m_queue;
    quint64 m_handedIn = 0;
    quint64 m_finished = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace zelvo
