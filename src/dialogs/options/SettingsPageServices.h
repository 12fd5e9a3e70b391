#pragma once
// SettingsPageServices: what settings pages ask of the layers above them, which they cannot name.
// The main window installs both functions while it exists; without it (tests, or a sheet outlived
// by nothing) they are empty and the pages' requests do nothing.
//
// Threads: GUI thread only.
#include <functional>
#include <string>

namespace SettingsPageServices {

/// Opens the help at a topic.
inline std::function<void(const std::string& topic)> openHelp;
/// Asks the main window to refresh its actions and views after a page wrote settings they show.
inline std::function<void()> refreshMainWindow;

inline void showHelp(const std::string& topic)
{
    if (openHelp)
        openHelp(topic);
}

inline void requestMainWindowRefresh()
{
    if (refreshMainWindow)
        refreshMainWindow();
}

} // namespace SettingsPageServices
