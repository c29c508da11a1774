#pragma once

#include "platform/photolane.h"

#include <QStringList>
#include <memory>

namespace zelvo::test {

// Decodes photos on the test's own thread, when the test says. Instant (the default), every
// queued photo is decoded as soon as it is queued, so the stage has them all; held, nothing is
// decoded until runNext() or runAll().
class ManualPhotoLane : public PhotoLane
{
public:
    void attach(std::shared_ptr<PhotoQueue> queue) override { m_queue = std::move(queue); }
    void wake() override;

    void setHeld(bool held) { m_held = held; }
    // Decodes the photo at the front of the queue; false when none was waiting.
    bool runNext();
    // Decodes every waiting photo; returns how many.
    int runAll();
    // The file names of the photos waiting, front first, without taking them.
    QStringList waiting() const;
    // The files decoded so far, in order (file names only).
    QStringList decoded;

private:
    std::shared_ptr<PhotoQueue> m_queue;
    bool m_held = false;
    bool m_running = false;
};

} // namespace zelvo::test
