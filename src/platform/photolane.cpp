#include "platform/photolane.h"

#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zelvo {

PhotoQueue::PhotoQueue(QObject *context, Decoder decoder, Receiver receiver)
    : m_context(context), m_decoder(std::move(decoder)), m_receiver(std::move(receiver))
{
}

bool PhotoQueue::take(PhotoJob *job)
{
    std::lock_guard lock(m_mutex);
    if (!m_context || m_jobs.empty())
        return false;
    *job = m_jobs.front();
    m_jobs.pop_front();
    m_inFlight.emplace_back(job->load, job->index);
    return true;
}

bool PhotoQueue::next(PhotoJob *job)
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return !m_context || !m_jobs.empty(); });
    if (!m_context)
        return false;
    *job = m_jobs.front();
    m_jobs.pop_front();
    m_inFlight.emplace_back(job->load, job->index);
    return true;
}

void PhotoQueue::finish(const PhotoJob &job, const QImage &image)
{
    std::unique_lock lock(m_mutex);
    const auto flying = std::find(m_inFlight.begin(), m_inFlight.end(), std::make_pair(job.load, job.index));
    if (flying != m_inFlight.end())
        m_inFlight.erase(flying);
    if (!m_context)
        return;
    if (m_context->thread() == QThread::currentThread()) {
        // A lane run by hand: the receiver may queue more, which takes the lock.
        lock.unlock();
        m_receiver(job, image);
        return;
    }
    // Posted under the lock, so close() cannot let the context go meanwhile; Qt drops a
    // posted call whose context is deleted before it runs.
    Receiver receiver = m_receiver;
    QMetaObject::invokeMethod(
        m_context, [receiver, job, image] { receiver(job, image); }, Qt::QueuedConnection);
}

std::deque<PhotoJob> PhotoQueue::peek()
{
    std::lock_guard lock(m_mutex);
    return m_jobs;
}

void PhotoQueue::replace(std::deque<PhotoJob> jobs)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.clear();
        for (PhotoJob &job : jobs) {
            if (std::find(m_inFlight.begin(), m_inFlight.end(), std::make_pair(job.load, job.index)) ==
                m_inFlight.end())
                m_jobs.push_back(std::move(job));
        }
    }
    m_wake.notify_all();
}

void PhotoQueue::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_context = nullptr;
        m_jobs.clear();
    }
    m_wake.notify_all();
}

struct ThreadPhotoLane::Shared
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

ThreadPhotoLane::~ThreadPhotoLane()
{
    if (!m_shared)
        return;
    if (m_queue)
        m_queue->close();
    std::unique_lock lock(m_shared->mutex);
    m_shared->ended.wait_for(lock, std::chrono::milliseconds(kQuitWaitMs), [this] { return m_shared->done; });
}

void ThreadPhotoLane::attach(std::shared_ptr<PhotoQueue> queue)
{
    m_queue = std::move(queue);
}

void ThreadPhotoLane::wake()
{
    if (m_shared || !m_queue)
        return;
    // Started at the first work; detached at once, it ends when its queue closes.
    m_shared = std::make_shared<Shared>();
    std::thread([shared = m_shared, queue = m_queue] {
        // Below the GUI thread: on a busy machine the stage's ticks come first.
        ::setpriority(PRIO_PROCESS, pid_t(::syscall(SYS_gettid)), 10);
        PhotoJob job;
        while (queue->next(&job))
            queue->finish(job, queue->decode(job.path));
        std::lock_guard lock(shared->mutex);
        shared->done = true;
        shared->ended.notify_all();
    }).detach();
}

} // namespace zelvo
