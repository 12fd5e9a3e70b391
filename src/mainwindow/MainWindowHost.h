#pragma once
// MainWindowHost: what the main window needs of the application object, without knowing it. The
// application object implements it and installs itself as the one process-wide host while it
// exists (null before and after).
//
// Threads: main thread only.
#include <QString>
#include <QStringList>

#include <string>

class MainWindow;
class SettingsSchema;

class MainWindowHost
{
public:
    virtual ~MainWindowHost() = default;

    /// The documents to open at the first show: the command-line documents followed by the
    /// documents that file-open events delivered so far (the latter list is emptied).
    virtual QStringList takeStartupFiles() = 0;
    /// The working folder at start; relative command-line names are resolved against it.
    virtual QString startFolder() const = 0;
    /// The main window tells the application that it exists (null when it is destroyed).
    virtual void setMainWindow(MainWindow* window) = 0;
    /// Asked before the main window initialises itself.
    virtual bool allowsMainWindowInit() const = 0;
    /// Posted (0 ms single shot) by the main window at its first show; runs the window's
    /// post-start-up step.
    virtual void onPostStartup() = 0;
    /// Saves the user settings now (used by commands that must persist before they act).
    virtual void saveUserSettings() = 0;
    /// Whether the first show records this build as the last one run (QSettings
    /// "Settings/BuildNumber"). False while the cache clearing that a build change asks for is
    /// still owed, so that a later start still sees the change.
    virtual bool storesBuildNumber() const { return true; }
    /// Applies a settings profile (a profile hotkey or the toolbar's profile selector chose it);
    /// may rebuild the toolbars. Nothing in this default.
    virtual void applyProfile(SettingsSchema& profile) { (void)profile; }
    /// Writes the current settings of the kinds the profile includes into it (the save-profile
    /// dialog's "Write application settings to profile"). Nothing in this default.
    virtual void storeSettingsInProfile(SettingsSchema& profile) { (void)profile; }

    // The application's commands (language, help, sample library); nothing in these defaults.
    /// Saves the user settings, switches between the first two languages and applies the change.
    virtual void toggleLanguage() {}
    /// Saves the user settings and loads the current language's translation again.
    virtual void reloadTranslation() {}
    /// Opens the help at a topic (empty: the contents); false when it could not be shown.
    virtual bool showHelpPage(const std::string& topic) { (void)topic; return false; }
    /// Whether the sample library can be shown (the open-sample command is disabled otherwise).
    virtual bool hasSampleLibrary() const { return false; }
    virtual void showSampleLibrary() {}

    static MainWindowHost* instance();
    static void setInstance(MainWindowHost* host);
};
