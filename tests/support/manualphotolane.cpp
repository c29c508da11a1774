#include "support/manualphotolane.h"

#include <QFileInfo>

namespace zelvo::test {

void ManualPhotoLane::wake()
{
    // A photo that arrives can make the stage queue more; the running loop takes those too.
    if (m_held || m_running)
        return;
    runAll();
}

bool ManualPhotoLane::runNext()
{
    PhotoJob job;
    if (!m_queue || !m_queue->take(&job))
        return false;
    decoded.append(QFileInfo(job.path).fileName());
    m_queue->finish(job, m_queue->decode(job.path));
    return true;
}

int ManualPhotoLane::runAll()
{
    m_running = true;
    int n = 0;
    while (runNext())
        ++n;
    m_running = false;
    return n;
}

QStringList ManualPhotoLane::waiting() const
{
    QStringList names;
    if (!m_queue)
        return names;
    for (const PhotoJob &job : m_queue->peek())
        names.append(QFileInfo(job.path).fileName());
    return names;
}

} // namespace zelvo::test
