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

// A file that grows by appends, each made durable (fdatasync) on a thread of its own, in the
// order handed in: the caller never waits for the disk. An append with nothing ahead of it is
// written at once by the caller (into the page cache, which outlives a killed process); the
// thread writes those that queue behind a new file or another write.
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
        bool written = false; // by the caller, at once
        QString error;        // of that write
    };
    void run();
    // Opens the file when the piece needs it and writes the piece; the thread's side.
    QString put(const Piece &piece);

    const QString m_path;
    // Changed by the thread alone, under the mutex; read by callers under it.
    int m_fd = -1;
    // The thread holds a piece whose bytes are not in the file yet: appends queue behind it.
    bool m_threadWriting = false;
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
