#pragma once

namespace zelvo {

class MenuBar;

// The application object: it holds the menu bar and nothing else.
class App
{
public:
    App();
    ~App();
    App(const App &) = delete;
    App &operator=(const App &) = delete;
    // Handed to the main window, which installs it.
    MenuBar *takeMenuBar();

private:
    MenuBar *MenuBar1;
};

// Builds the real platform, the application object and the stage, and runs the event loop.
int runApplication(int argc, char *argv[]);

} // namespace zelvo
