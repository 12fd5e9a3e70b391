#pragma once
// Application initialisation: from the constructed application object to a running engine with
// the user's settings loaded, and the helpers it shares with the profile services.
//
// Threads: main thread only.
#include "core/BuildVersion.h"
#include <QMessageBox>
#include <QString>

#include <string>

class CSkarnelApp;
class LoadableFromXML;
class Profile;

/// Runs the start-up sequence. Returns 1 when the main window may follow, 0 when the program must
/// end (read-only location), 231158 after the installer run ("/install").
int appInit(CSkarnelApp& app);

/// Adds the settings records to `profile`: selection 0 everything the user settings hold,
/// selection 5 the options root with its records, the six schema tables, the frequency converter,
/// the engine's export/device/tone records and the tone-generator table.
void registerProfileItems(Profile& profile, int selection);

/// Reads `name` from the data folder (when `inDataFolder`; `outPath` receives that path) or, when
/// it is not there and `fallbackToResources`, from the program's resource folder. False when no file
/// was read; a file that cannot be parsed shows the "ERROR" box and answers false.
bool loadSettingsFile(CSkarnelApp& app, const QString& name, QString& outPath, LoadableFromXML& loadable,
                      bool fallbackToResources, bool inDataFolder);
/// Reads a compiled-in resource into `loadable`; false when it cannot be opened or parsed.
bool loadResourceSettings(const QString& resourcePath, LoadableFromXML& loadable, const char* childName = nullptr);

/// Loads the built-in defaults, the user settings and the default slider layout (C locale). A user
/// settings file that cannot be used is handled by UserSettingsFile (moved aside, or left alone with
/// userSettingsPath empty so nothing is saved over it) and reported in the "ERROR" box and the log.
void loadSettings(CSkarnelApp& app);
void addApplicationFonts();
/// Clears the media cache when the stored build number differs from this build's and this copy
/// runs alone; with another copy running the clearing is owed (CSkarnelApp::cacheClearingOwed).
void clearCacheAfterBuildChange();
/// Clears the media cache only when no other copy of the program is registered as running (the
/// cache is shared by all copies); otherwise logs that the clearing for `occasion` was skipped.
/// Returns whether it cleared.
bool clearMediaCacheWhenAlone(const char* occasion);
void generateSampleFiles();
/// "\nlibsndfile version: ...\n<ffmpeg version>\n".
std::string libraryVersionsText();
void logLibraryVersions();
/// Shows the warning box of a settings file that could not be read (and logs its text).
void showSettingsLoadError(const QString& path, const QString& message);
/// Writes the box's title and text to the log at the error level, then shows the box (one OK
/// button, no parent) and waits for it.
void showStartupErrorBox(QMessageBox::Icon icon, const QString& title, const QString& text);

/// The build number of this program.
inline constexpr int currentBuildNumber = BuildVersion::build;
/// The exit code of the installer run.
inline constexpr int installerExitCode = 231158;
