// The start-up sequence of the application (appInit) and the settings loading it runs.
#include "app/AppInit.h"
#include "app/SystemEventWatcher.h"

#include "app/AppGlobals.h"
#include "app/CSkarnelApp.h"
#include "app/LanguageManager.h"
#include "app/SystemInfo.h"
#include "app/UserSettingsFile.h"
#include "dialogs/AmbitusViewSchemaController.h"
#include "dialogs/FileProgressSaveUi.h"
#include "dialogs/UndoRedoMenuAccessible.h"
#include "core/IOFiles.h"
#include "views/painters/TextOverlayAtlas.h"
#include "rhi/RhiAccessibility.h"
#include "widgets/ApplicationAccessible.h"
#include "widgets/LevelMeterSliderAccessible.h"
#include "widgets/MdiChildWidgetAccessible.h"
#include "core/IOPaths.h"
#include "core/Logger.h"
#include "core/PrivateFiles.h"
#include "core/ProcessTable.h"
#include "core/SettingsLoadingFlag.h"
#include "core/SystemToolsMac.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecordingStateFlag.h"
#include "Engine/filestore/FileManagerCreator.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/generator/FSMidiOutDevice.h"
#include "Engine/generator/PrepareMidiOutput.h"
#include "Engine/generator/SampleFiles.h"
#include "Engine/media/FFmpegProcessConverter.h"
#include "Engine/session/MarkerDB.h"
#include "Engine/session/SliderData.h"
#include "Engine/export/AudioExportOptions.h"
#include "Engine/export/ExportDataOptions.h"
#include "Engine/export/ProjectArchiveExportOptions.h"
#include "Engine/export/VideoExportOptions.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/ApplyCurrentSchemas.h"
#include "Engine/settings/ExpansionState.h"
#include "Engine/settings/ImageExportOptions.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/RulerData.h"
#include "Engine/settings/SearchHistoryData.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/HotkeyTable.h"
#include "Engine/settings/IPAChartTable.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/ScopedCLocale.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

#include <sndfile.h>

#include <cstdio>
#include <exception>

void showStartupErrorBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    // The log keeps what the box said, also when nobody is there to read the box.
    logError(title + QStringLiteral(": ") + text);
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.exec();
}

void showSettingsLoadError(const QString& path, const QString& message)
{
    showStartupErrorBox(QMessageBox::Warning, QCoreApplication::translate("AppInit", "ERROR"),
                        QCoreApplication::translate("AppInit", "Error opening") +
                            QStringLiteral(" '%1':\n%2").arg(path, message));
}

bool loadResourceSettings(const QString& resourcePath, LoadableFromXML& loadable, const char* childName)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    try {
        loadable.loadFromString(text.constData(), childName, static_cast<std::size_t>(text.size()));
        return true;
    } catch (const std::exception& e) {
        showSettingsLoadError(resourcePath, QString::fromUtf8(e.what()));
        return false;
    }
}

bool loadSettingsFile(CSkarnelApp& app, const QString& name, QString& outPath, LoadableFromXML& loadable,
                      bool fallbackToResources, bool inDataFolder)
{
    QString path;
    bool exists = false;
    if (inDataFolder) {
        path = app.dataFolder + name;
        outPath = path;
        exists = QFileInfo::exists(path);
    }
    if (fallbackToResources && !exists) {
        path = resourceFilePath(name);
        exists = QFileInfo::exists(path);
    }
    if (!exists)
        return false;
    try {
        loadable.loadFromFileName(path.toStdString());
        return true;
    } catch (const std::exception& e) {
        showSettingsLoadError(path, QString::fromUtf8(e.what()));
        return false;
    }
}

void registerProfileItems(Profile& profile, int selection)
{
    AppEngine& engine = AppGlobals::engine();
    Options::SkarnelOptions& options = engine.getOptions();
    profile.addItem(&options);
    profile.addItem(&options.windowLayout);
    profile.addItem(&options.eggDisplaySettings);
    profile.addItem(&options.vibratoDisplaySettings);
    profile.addItem(&options.analyzerData);
    profile.addItem(&options.lmOptions);
    profile.addItem(options.colorGradient.get());
    profile.addItem(options.analyzerDisplayType.get());
    profile.addItem(&colorGradientSchemaTable);
    profile.addItem(&ambitusDataSchemaTable);
    profile.addItem(&analyzerDataSchemaTable);
    profile.addItem(&fontAndColorSchemaTable);
    profile.addItem(&hotkeySchemaTable);
    profile.addItem(&toolbarSchemaTable);
    profile.addItem(&FrequencyConverter::getInstance());
    profile.addItem(&engine.getFrequencyScaleSettings());
    profile.addItem(&engine.getDeviceOptionsManager());
    profile.addItem(&engine.getImageExportOptions());
    profile.addItem(&engine.getExportDataOptions());
    profile.addItem(&engine.getAudioExportOptions());
    profile.addItem(&engine.getVideoExportOptions());
    profile.addItem(&engine.getProjectArchiveExportOptions());
    profile.addItem(&engine.getToneGeneratorOptions());
    profile.addItem(&toneGeneratorSchemaTable);
    if (selection == 5)
        return;
    profile.addItem(&engine.getSliderData());
    profile.addItem(&engine.getGlobalRulerData());
    profile.addItem(options.searchHistory.get());
    profile.addItem(options.expansionState.get());
    profile.addItem(&settingsSchemaTable);
}

void loadSettings(CSkarnelApp& app)
{
    ScopedCLocale cLocale;
    auto standardFallback = [](auto&... tables) { ((tables.fallbackName = "Standard"), ...); };
    standardFallback(colorGradientSchemaTable, fontAndColorSchemaTable, ambitusDataSchemaTable, analyzerDataSchemaTable,
                     toneGeneratorSchemaTable, hotkeySchemaTable, toolbarSchemaTable, settingsSchemaTable);

    Profile& profile = AppGlobals::profile();
    if (loadResourceSettings(QStringLiteral(":/res/DefaultSettings.hv"), profile))
        profile.applyItems(true);

    // A user file this program cannot use is moved aside or left alone, never saved over.
    const QString userPath = app.dataFolder + QStringLiteral("UserSettings.hv");
    setSettingsLoading(true);
    const UserSettingsFile::Result user = UserSettingsFile::load(userPath, profile, QDateTime::currentDateTime());
    app.userSettingsPath = user.savePath;
    app.profileId = profile.tag;
    setSettingsLoading(false);
    const QString explanation = UserSettingsFile::explanation(user);
    if (!explanation.isEmpty())
        showSettingsLoadError(userPath, explanation);

    applyCurrentSchemas();

    // The vowel charts are fixed data of the defaults file; the chart it names current is shown.
    IPAChartTable vowelCharts;
    if (loadResourceSettings(QStringLiteral(":/res/DefaultSettings.hv"), vowelCharts, "IPAChartTable")) {
        if (const IPAChartData* chart = vowelCharts.current())
            AppGlobals::engine().getIPAChartData() = *chart;
    }

    Profile sliderProfile(false);
    sliderProfile.addItem(&AppGlobals::engine().getSliderData());
    QString ignoredPath;
    if (loadSettingsFile(app, QStringLiteral("DefaultSliderLayout.hv"), ignoredPath, sliderProfile, true, true))
        sliderProfile.applyItems(false);

    AppGlobals::engine().applyLoadedSettings();
}

void addApplicationFonts()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/res/FUGHETTA.TTF"));
    QFontDatabase::addApplicationFont(resourceFilePath(QStringLiteral("RuzuzozaVaveRazed3.ttf")));
    // The GPU window's label atlas renders with these fonts, so it is installed after them.
    TextOverlayAtlas::installAsOverlayAtlas();
    // The voice-range charts float their profile controls, which are widgets of this layer.
    AmbitusViewSchemaController::installFactory();
}

bool clearMediaCacheWhenAlone(const char* occasion)
{
    AppSingleton* self = AppSingleton::instance();
    if (self == nullptr || !self->isSingleInstance()) {
        logf(LogLevel::Message, "Media cache not cleared (%s): this is not the only running instance of the program.",
             occasion);
        return false;
    }
    AppGlobals::engine().clearMediaCache();
    return true;
}

void clearCacheAfterBuildChange()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    const int stored = settings.value(QStringLiteral("BuildNumber"), 0).toInt();
    settings.endGroup();
    if (stored == currentBuildNumber)
        return;
    if (!clearMediaCacheWhenAlone("build change")) {
        // The stored build stays, so that a start that runs alone still clears.
        if (CSkarnelApp* app = CSkarnelApp::instance())
            app->cacheClearingOwed = true;
        return;
    }
    logMessage(QStringLiteral("Cache cleared after switching from build %1 to build %2.")
                   .arg(stored)
                   .arg(currentBuildNumber));
}

void generateSampleFiles()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Sample_Files");
    registerFileManagerCreator();
    writeSampleFiles(folder.toStdString());
}

std::string libraryVersionsText()
{
    char version[128] = {};
    sf_command(nullptr, SFC_GET_LIB_VERSION, version, sizeof(version));
    std::string text = "\nlibsndfile version: ";
    text += version;
    text += "\n";
    text += FFmpegProcessConverter::versionText().toStdString();
    text += "\n";
    return text;
}

void logLibraryVersions()
{
    logMessage(libraryVersionsText());
}

namespace AppInit_detail {
bool argumentPresent(const QStringList& arguments, const char* value)
{
    return arguments.contains(QLatin1String(value));
}

// A SoundFont whose check ran in the background after the engine had opened MIDI without it.
// The window is up by now: the large font loads on a worker, not on this thread.
void openMidiWithVerifiedSoundFont()
{
    if (!AppGlobals::engine().isShuttingDown())
        AppGlobals::engine().openMidi(true, true);
}
} // namespace AppInit_detail

int appInit(CSkarnelApp& app)
{
    using AppInit_detail::argumentPresent;
    const QStringList arguments = QCoreApplication::arguments();
    const bool installerMode = argumentPresent(arguments, "/install");
    // The settings keep personal values too (the support form's name and e-mail address), so the
    // file is the user's alone (created so when missing), before anything writes a setting; later
    // rewrites keep that mode. Not sooner: a run that ends on its command line (--help) writes no
    // settings file.
    const QString settingsFile = QSettings().fileName();
    QDir().mkpath(QFileInfo(settingsFile).absolutePath());
    PrivateFiles::makePrivateFile(settingsFile);

    // The C library's number formatting is never switched process-wide here: other threads may
    // already run, and every number text of the program is formatted locale-independently.

    registerFileManagerCreator();
    recordingStateFlag = true;

    if (installerMode) {
        generateSampleFiles();
        logMessage("exit 5 231158");
        return installerExitCode;
    }

    AppEngine& engine = AppGlobals::engine();
    engine.AppEngineWithMarkerDB(false, app.markerDB.release());
    engine.setMainApp(&app);

    // The document view saves through the progress dialog and the save file dialog.
    static FileProgressSaveUi documentSaveUi;
    DocumentSaveUi::install(&documentSaveUi);

    app.languageManager = new LanguageManager(&app);

    const bool safeMode = argumentPresent(arguments, "/safemode") || argumentPresent(arguments, "--safemode") ||
                          argumentPresent(arguments, "-s");
    if (safeMode) {
        logMessage("Starting in Safe Mode.");
        std::fputs("Starting in Safe Mode.\n", stdout);
        std::fflush(stdout);
        engine.getOptions().setSafeMode(true);
        clearMediaCacheWhenAlone("safe mode");
    } else {
        app.languageManager->readSettings();
    }

    app.retranslate(false);

    if (SystemToolsMac::isRunningFromReadOnlyLocation()) {
        showStartupErrorBox(QMessageBox::Warning, QStringLiteral("Lumarel"),
                            QCoreApplication::translate("AppInit",
                                                        "This program is running directly from the installer disk image. "
                                                        "Please drag it into your Applications folder before using it."));
        logMessage(QStringLiteral("Detected running from a read-only/translocated location '%1' - exiting.")
                       .arg(QCoreApplication::applicationDirPath()));
        return 0;
    }

    hotkeySettingsSource = &settingsSchemaTable;
    registerProfileItems(AppGlobals::profile(), 0);
    loadSettings(app);

    engine.openAppInstance(appInstanceId);

    // The temporary files of the cache may belong to another running copy.
    if (app.isSingleInstance()) {
        const QString temp = engine.getMediaCache().tempFolder();
        if (QFileInfo(temp).isDir())
            IO::removeFolder(temp);
    }

    if (safeMode) {
        logMessage("skipping log sysinfo");
    } else {
        SystemInfo::instance().logReport();
        logLibraryVersions();
        engine.getDeviceOptionsManager().logDeviceList();
    }

    addApplicationFonts();
    // The GPU window's documents and panes in the accessibility tree (made only while a screen
    // reader or another accessibility client is on).
    RhiAccessibility::installFactory();
    MdiChildWidgetAccessible::installFactory();
    LevelMeterSliderAccessible::installFactory();
    // Menus that pop up on their own (context menus, the undo and redo drop-downs) are read from
    // the application's node.
    ApplicationAccessible::installFactory();
    UndoRedoMenuAccessible::installFactory();
    // The built-in synthesizer's font (some 30 MB in memory) waits for the first note played.
    FSMidiOutDevice::setLoadOnFirstNote(true);
    prepareMidiOutput(&AppInit_detail::openMidiWithVerifiedSoundFont);
    clearCacheAfterBuildChange();
    engine.initialize();
    engine.stopAll(1, true);
    new SystemEventWatcher(engine, &app); // owned by the application object
    logMessage("completed initialization");
    return 1;
}
