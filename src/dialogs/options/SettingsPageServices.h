#pragma once
// SettingsPageServices: what settings pages ask of the layers above them, which they cannot name.
// The main window installs these functions while it exists; without it (tests, or a sheet outlived
// by nothing) they are empty and the pages' requests do nothing.
//
// Threads: GUI thread only.
class QAction;

#include <functional>
#include <string>

namespace SettingsPageServices {

/// Opens the help at a topic.
inline std::function<void(const std::string& topic)> openHelp;
/// Asks the main window to refresh its actions and views after a page wrote settings they show.
inline std::function<void()> refreshMainWindow;
/// What the main window re-applies after the advanced settings changed one of its settings.
enum class MainWindowSetting { Toolbars, SpectrogramOrientation, ContextMenus };
inline std::function<void(MainWindowSetting)> reapplyMainWindowSetting;
/// The main window's action of a command id, or null (no main window, or no such command).
inline std::function<QAction*(int commandId)> commandAction;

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

inline void mainWindowSettingChanged(MainWindowSetting setting)
{
    if (reapplyMainWindowSetting)
        reapplyMainWindowSetting(setting);
}

inline QAction* actionForCommand(int commandId)
{
    return commandAction ? commandAction(commandId) : nullptr;
}

} // namespace SettingsPageServices
