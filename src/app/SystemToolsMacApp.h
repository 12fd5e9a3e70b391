#pragma once
// The application-level glue that the operating system's menu and update services need.
//
// Thread contract: main thread only.

class UpdaterImpl;

namespace SystemToolsMac {

// Prepares the application menu: installs, once per call and for the rest of the process, a
// translator that names the application menu's "Preferences..." entry (context
// "MAC_APPLICATION_MENU") after the main window's settings command. Linux has no system entries
// to trim, so nothing else happens. Call after the application object exists.
void initMenus();

// A new check-only updater (see UpdaterImpl); the caller owns it.
UpdaterImpl* createUpdater();

} // namespace SystemToolsMac
