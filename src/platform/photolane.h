#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace zelvo {

// One photo to decode: which entry of which load, and from where.
struct PhotoJob
{
    quint64 load = 0;
    int index = -1;
    QString path;
};

// The photos waiting to be decoded, front first, in the order the stage will need them. The
// GUI thread fills it; a lane takes the jobs out, decodes them with decode() and hands each
// back with finish(), which reaches the receiver on the context's thread.
class PhotoQueue
{
public:
    using Decoder = std::function<QImage(const QString &)>;
    using Receiver = std::function<void(const PhotoJob &, const QImage &)>;
    PhotoQueue(QObject *context, Decoder decoder, Receiver receiver);

    // Next job without waiting; false when there is none or the queue is closed.
    bool take(PhotoJob *job);
    // Next job, waiting for one; false once the queue is closed.
    bool next(PhotoJob *job);
    QImage decode(const QString &path) const { return m_decoder(path); }
    void finish(const PhotoJob &job, const QImage &image);

    // The jobs waiting, front first (for tests).
    std::deque<PhotoJob> peek();
    // GUI thread: the whole queue at once, front first.
    void replace(std::deque<PhotoJob> jobs);
    // GUI thread, before the context goes: nothing more is handed out or handed back.
    void close();

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<PhotoJob> m_jobs;
    // Taken and not finished: not handed out again when the queue is replaced.
    std::vector<std::pair<quint64, int>> m_inFlight;
    QObject *m_context;
    const Decoder m_decoder;
    const Receiver m_receiver;
};

// Where the decoding runs. The program's lane is one worker thread; tests run a lane by hand.
class PhotoLane
{
public:
    virtual ~PhotoLane() = default;
    // The queue the lane serves from now on (one per lane).
    virtual void attach(std::shared_ptr<PhotoQueue> queue) = 0;
    // Called on the GUI thread whenever the queue has changed.
    virtual void wake() = 0;
};

// A worker thread. Its destructor waits a moment for a photo under way and otherwise leaves
// the thread behind (a file on a stalled share may never answer): the thread holds only what
// it shares with the queue, so nothing it touches goes away under it.
class ThreadPhotoLane : public PhotoLane
{
public:
    ~ThreadPhotoLane() override;
    void attach(std::shared_ptr<PhotoQueue> queue) override;
    void wake() override;

    // How long quitting waits for a photo under way.
    static constexpr int kQuitWaitMs = 500;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<PhotoQueue> m_queue;
};

} // namespace zelvo
