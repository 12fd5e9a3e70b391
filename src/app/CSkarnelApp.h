#pragma once
// CSkarnelApp: the one application object of the process. It is the QApplication, the MainApp the
// engine, sessions and views call, the AppSingleton, and the host the main window asks for its
// start-up documents.
//
// Construction fixes the working folder (the executable's folder), the application and organisation
// names, creates the data folder (mode 0700), opens the log ("Lumarel.log" in the data folder, mode
// 0600), the marker database ("hvMetaData.db") and this run's entry in the table of running
// instances, pinged every 5000 ms. appInit (AppInit.h) then creates the engine and loads the
// settings; appExit stores them; the destructor frees the process-table slot.
//
// The log is started afresh only by a copy that runs alone: with "--crash" among the arguments (the
// restart after a crash) or while another copy is registered in the table of running instances, new
// lines are appended. Starting afresh keeps the last log as "Lumarel.previous.log" (Logger::open).
//
// Threads: main thread only. playerThreadEnded may be emitted from a player's thread; it reaches the
// engine on the main thread (automatic connection).
#include "core/AppSingleton.h"
#include "core/MainApp.h"
#include "core/StringTableQt.h"
#include "dialogs/SupportRequestSources.h"
#include "mainwindow/MainWindowHost.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>

class LanguageManager;
class LoadableFromXML;
class MainWindow;
class MarkerDB;
class ProcessTable;
class SettingsFileCheck;
class SettingsLockCheck;
class SettingsSchema;
class Profile;

/// The id the marker database gave this run (set by the application object's constructor).
extern int64_t appInstanceId;

class CSkarnelApp : public QApplication, public MainApp, public AppSingleton, public MainWindowHost,
                    public SupportRequestSources
{
    Q_OBJECT
public:
    CSkarnelApp(int& argc, char** argv);
    ~CSkarnelApp() override;

    /// The application object, or null before it is constructed and after it is destroyed.
    static CSkarnelApp* instance();

    // ---- members (public: the initialisation, the main window and tests read them) ----
    StringTableQt stringTable;
    std::string appFolderPath;        ///< folder of the executable, forward slashes
    QString bundlePath;               ///< canonical executable folder ("/Contents/MacOS" removed)
    QString dataFolder;               ///< writable data folder with a trailing "/"
    QString userSettingsPath;         ///< where the user settings are saved to; empty: nowhere this session
    QString userSettingsFile;         ///< dataFolder + "UserSettings.hv"
    std::string profileId;            ///< identifier of the user's settings (UUID text)
    QString startFolderPath;          ///< working folder at start
    QStringList commandLineFiles;     ///< documents named on the command line
    QStringList pendingOpenFiles;     ///< documents from file-open events not opened yet

    // profile items, in declaration order; the constructor creates TimeZoom, SliderSettings,
    // SliderLayout, RulerLayout and AuxWindowLayoutProxy
    std::unique_ptr<LoadableFromXML> innerWindowLayout;
    std::unique_ptr<LoadableFromXML> timeZoom;
    std::unique_ptr<LoadableFromXML> colorGradientProxy;
    std::unique_ptr<LoadableFromXML> toolbarSchemeProxy;
    std::unique_ptr<LoadableFromXML> ambitusDataProxy;
    std::unique_ptr<LoadableFromXML> fontAndColorSchemeProxy;
    std::unique_ptr<LoadableFromXML> sliderSettings;
    std::unique_ptr<LoadableFromXML> sliderLayout;
    std::unique_ptr<LoadableFromXML> rulerLayout;
    std::unique_ptr<LoadableFromXML> auxWindowLayoutProxy;
    std::unique_ptr<LoadableFromXML> cursorSettings;

    MainWindow* mainWindow = nullptr;       ///< not owned
    std::unique_ptr<MarkerDB> markerDB;     ///< until the engine takes it
    std::unique_ptr<ProcessTable> processTable;
    /// Whether the settings file can be read at all (set aside when it cannot).
    std::unique_ptr<SettingsFileCheck> settingsFile;
    /// Whether this run can save its settings (a private copy of them for the run when not).
    std::unique_ptr<SettingsLockCheck> settingsLock;
    QTimer pingTimer;
    LanguageManager* languageManager = nullptr; ///< child of this object, created by appInit

    /// Opens (or creates) the marker database "hvMetaData.db" in the data folder into `markerDB`,
    /// replacing any previous one, and takes this run's instance id from it. A file that another
    /// program keeps locked is waited for up to `busyTimeoutMs` milliseconds (the log says so
    /// before the wait). Without a database the reason is logged and the user is told once, when
    /// the event loop runs, that markers are off for this session.
    void openMarkerDatabase(int busyTimeoutMs);

    // ---- exit ----
    /// Stores the language choice and the user settings, closes the instance record, releases the
    /// network access manager. Returns 0.
    virtual int appExit();
    /// The end of a program that a quit signal stopped with unsaved documents: stores the language
    /// choice and the user settings as appExit does, but keeps the instance record with its
    /// documents' records and leaves the table of running copies, so the next start restores them
    /// as after a crash. Ends the process without running destructors (they would close the
    /// documents and delete their records); does not return.
    [[noreturn]] void endKeepingDocumentsForRestore();

    // ---- services ----
    /// Saves the settings to userSettingsPath; nothing when it is empty (no file, or one this
    /// program must not replace). A failed save is logged and shown in a box (no box once a quit
    /// signal came); the previous file then stays as it was.
    void saveUserSettings() override;
    bool retranslate(bool force);
    void applyProfile(SettingsSchema& schema) override;
    void captureProfile(SettingsSchema& schema);
    void storeSettingsInProfile(SettingsSchema& profile) override { captureProfile(profile); }
    /// Registers the live record of every included content kind (or the user-settings set when
    /// allUserSettings is included): for applying with `target`, for capturing with the schema's
    /// own profile (each record then describes itself in the schema) when `target` is null.
    void registerSchemaItems(SettingsSchema& schema, Profile* target);
    void commitOptionsChange();
    bool showHelpPage(const std::string& topic) override;
    /// The address showHelpPage opens for a topic (language and site included).
    QString helpPageAddress(const std::string& topic) const;
    /// Tells the user that the help could not be shown (offline, or nothing opens web pages).
    void showHelpUnreachable();
    static QString sampleFilesFolder();
    void openSampleLibrary();
    bool allowsMainWindowInit() const override { return true; }

    // ---- MainApp ----
    void updateViewLayout() override;
    void onFileNew() override;
    void emitPlayerThreadEnded(int value) override;
    void applyHotkeys() override;
    void showVowelChart(bool show) override;
    void saveWindowState(Options::AuxWindowLayout& layout) override;
    void restoreWindowState(Options::AuxWindowLayout& layout) override;
    int uiLanguage() const override;
    void switchUiLanguage(int index) override;
    std::string uiLanguageCode() const override;
    bool showContextMenu(int contextId, QPoint point, QWidget* widget, bool ruler) override;
    bool showViewContextMenu(int contextId, QPoint point, RhiChildWindow* view, bool ruler) override;
    const std::string& appFolder() override { return appFolderPath; }
    void setContinuousRendering(bool on) override;

    // ---- AppSingleton ----
    bool isSingleInstance() override;

    /// Set by the start-up when the build changed but the media cache could not be cleared because
    /// another copy was running: the main window then leaves the stored build number, so that a
    /// later start that runs alone clears it.
    bool cacheClearingOwed = false;

    // ---- MainWindowHost ----
    QStringList takeStartupFiles() override;
    QString startFolder() const override { return startFolderPath; }
    void setMainWindow(MainWindow* window) override { mainWindow = window; }
    bool storesBuildNumber() const override { return !cacheClearingOwed; }
    void toggleLanguage() override { OnToggleLanguage(); }
    void reloadTranslation() override { reloadLanguage(); }
    bool hasSampleLibrary() const override { return true; }
    void showSampleLibrary() override { openSampleLibrary(); }

    // ---- SupportRequestSources ----
    QString userSettingsFilePath() const override { return userSettingsPath; }
    QString logFilePath() const override;
    QWidget* mainWindowWidget() const override;

signals:
    void schemaListsRetranslated();
    void playerThreadEnded(int value);

public slots:
    void OnToggleLanguage();
    void reloadLanguage();
    bool OpenDocumentFile(const char* path);
    void onPostStartup() override;
    void onPlayerThreadEnded(int value);
    void onPingProcessTableTimer();
    /// Opens the documents of file-open events once the main window is ready (retries every 50 ms).
    void openPendingFiles();

protected:
    bool event(QEvent* event) override;

private:
    void openLog(bool append);
    /// The language choice and the user settings, stored at the end of a run (owner-only file).
    void storeSettingsAtExit();

    bool crashRestart = false;          ///< "--crash" among the arguments (the crash-report run)
    bool markerDBNoticePending = false; ///< the "no marker database" box waits for the event loop
    bool markerDBNoticeShown = false;   ///< that box was shown (once per session)
    /// Shows the popup of a context menu after adjusting the ruler actions; false without menu.
    bool popupContextMenu(int contextId, const QPoint& globalPoint, bool ruler, int viewType, bool isView);
};
