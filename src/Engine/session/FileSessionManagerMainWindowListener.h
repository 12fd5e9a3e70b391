#pragma once
// Something that keeps a window of its own beside the main window (a floating controller) and
// must follow it: told when the main window moved, when the application lost the focus and when
// one of the main window's menus is about to show.
//
// Registration follows the object: the constructor appends it to the process-wide main-app
// window's listeners when that window exists, the destructor removes it while the window exists.
// A listener made while there is no main window is never told anything; nothing registers it
// later.
//
// Threads: main thread only.

namespace FileSessionManager {

class MainWindowListener
{
public:
    MainWindowListener();
    virtual ~MainWindowListener();
    MainWindowListener(const MainWindowListener&) = delete;
    MainWindowListener& operator=(const MainWindowListener&) = delete;

    /// The main window moved (after its move event).
    virtual void onMainWindowShown() = 0;
    /// The application was deactivated.
    virtual void onMainWindowHidden() = 0;
    /// One of the main window's menus is about to show.
    virtual void onMainWindowChanged() = 0;
};

} // namespace FileSessionManager
