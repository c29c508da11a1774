#pragma once

#include <future>
#include <thread>

namespace zelvo {

// Reads the fonts ahead on a thread of its own, so that the first text the stage lays out finds
// them read: fontconfig's configuration and its caches of every installed font while the
// display connection is being made (which mostly waits for the display server), then Qt's font
// database once the application exists. Both are safe from any thread; the stage's own first
// text waits for the database's lock if it comes first.
class FontWarmUp
{
public:
    FontWarmUp();
    // The QGuiApplication exists: Qt's font database can be read now.
    void applicationReady();
    // Waits for the thread.
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    std::promise<bool> m_application;
    bool m_told = false;
    std::thread m_thread;
};

} // namespace zelvo
