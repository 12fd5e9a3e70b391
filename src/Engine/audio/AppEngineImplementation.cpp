// The engine proper: construction, initialisation, the settings records it hands to profiles,
// the application instance, and the two shutdown phases.

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/SystemAudioDeviceSource.h"

#include "Engine/analysis/IppStub.h"
#include "Engine/analysis/LMOptions.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/MixerBusRegistry.h"
#include "Engine/audio/PortMixerVolumeControl.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/MarkerDB.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ExpansionState.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/SearchHistoryData.h"
#include "Engine/audio/NullFilePlayer.h"
#include "Engine/generator/SoundGeneratorPlayer2.h"
#include "core/Logger.h"
#include "core/MainApp.h"

#include <QDir>
#include <QDirIterator>
#include <QThread>

#include <algorithm>

namespace AppEngineImplementationLifecycle {

// The first shutdown phase waits for the players' fade-out; they stop within the fade time, so
// this bound is only reached when a stream hangs.
constexpr int playerStopPollMs = 25;
constexpr int playerStopLimitMs = 5000;

// Removes every empty folder below `root` (not `root` itself), deepest first.
void removeEmptySubfolders(const QString& root)
{
    QDir top(root);
    if (root.isEmpty() || !top.exists())
        return;
    QStringList folders;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << it.next();
    // Longer paths lie deeper; removing them first lets their parents become empty in turn.
    std::sort(folders.begin(), folders.end(),
        [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& folder : folders) {
        QDir dir(folder);
        if (dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            dir.rmdir(folder);
    }
}

bool isRunning(PlayerBase* player)
{
    return player && player->isActive(true);
}

} // namespace AppEngineImplementationLifecycle

AppEngineImplementation::AppEngineImplementation(AppEngine* owner_, MarkerDB* givenMarkerDB)
    : owner(owner_)
    , deviceOptions(std::make_unique<DeviceOptionsManager>(false))
    , markerDBOwned(givenMarkerDB ? givenMarkerDB : new MarkerDB)
{
    markerDB = markerDBOwned.get();
    mediaCache = MediaFileCache(&options, markerDB);
    // The decoded copies and summaries of open documents stay while the cache keeps to its limit.
    mediaCache.setFilesInUse([this] {
        QStringList names;
        for (FileSession* session : fileSessions)
            if (FileSessionImplementation* document = session ? session->getImplementation() : nullptr)
                for (const QString& name : document->getMediaCacheEntry().names)
                    if (!name.isEmpty())
                        names << name;
        return names;
    });

    IppStub::init();
    logMessage("AppEngine created");

    states.assign(3, nullptr);
    for (int kind = 0; kind < 3; ++kind)
        states[kind] = AppEngineState::create(kind, this);
    recordingState = dynamic_cast<AppEngineStates::Recording*>(states[1]);
    playbackState = dynamic_cast<AppEngineStates::PlaybackFile*>(states[2]);

    elapsedTimer.start();
    playGuardTimer.start();
}

AppEngineImplementation::~AppEngineImplementation()
{
    if (initialized)
        SystemAudioDeviceSource::setAnswersAgainHandler({});
    if (initialized) {
        shutdown(false);
        for (FileSession* session : fileSessions)
            delete session;
        fileSessions.clear();
        creationOrder.clear();
        sessionsById.clear();
        currentSession = nullptr;
        copySourceSession = nullptr;
        releaseMidi();
        if (mainPlayer)
            mainPlayer->setSource(nullptr);
        if (secondPlayer)
            secondPlayer->setSource(nullptr);
        mainPlayer.reset();
        secondPlayer.reset();
        logMessage("AppEngine destroyed");
    }
    for (FileSession* session : fileSessions)
        delete session;
    fileSessions.clear();
    currentSession = nullptr;
    for (AppEngineState*& state : states) {
        delete state;
        state = nullptr;
    }
    currentState = nullptr;
    releaseMidi();
}

void AppEngineImplementation::initializeAfterConstruction()
{
    deviceOptions->enumerateDevices(false);
    applyLoadedSettings();
    initialize();
}

void AppEngineImplementation::applyLoadedSettings()
{
    if (options.isSafeMode())
        deviceOptions->enableASIO = false;
    // The devices may have been listed before the settings were read (the language set-up lists
    // them early), for the back end of the constructor's defaults: the inputs then belong to
    // another back end than the one the recorder is made for, and a one-channel microphone would
    // be recorded through a many-channel proxy device in stereo.
    if (deviceOptions->getListedRecordingApi() != deviceOptions->audioRecordingAPI)
        deviceOptions->enumerateDevices(false);
    deviceOptions->resolveInputSelection();
    deviceOptions->resolveOutputSelection();
    deviceOptions->resolveSignalOutSelection();
    deviceOptions->resolveMidiOutSelection();
    deviceOptions->resolveMidiInSelection();

    Logger::instance().level = options.getLogLevel();
    retuneMidi();

    mediaCache.setFolder(QString::fromStdString(deviceOptions->recordingTempFolder));
    AppEngineImplementationLifecycle::removeEmptySubfolders(
        QString::fromStdString(deviceOptions->getRecordingTempFolder()));

    if (deviceOptions->audioRecordingAPI != lastRecordingApi) {
        lastRecordingApi = deviceOptions->audioRecordingAPI;
        createPlayers();
        createRecorder();
    }

    reinitializeAnalyzers();
    applyLoadedToneGenerator();
}

void AppEngineImplementation::initialize()
{
    openMidi(true);
    reopenInputVolumeControl();
    notifyDeviceChange();
    if (recorder)
        deviceOptions->enumerateValidSettings(*recorder);
    switchToState(0);
    initialized = true;
    // The devices a stalled sound server kept from the list come once it answers again.
    SystemAudioDeviceSource::setAnswersAgainHandler([this] { handleDeviceChange(true); });
    if (options.enableLevelMeter) {
        if (currentState)
            currentState->applyRecordingSettings();
    } else {
        notifyLevelMetersFromStatistics(-1);
    }
    logMessage("initialized AppEngine");
}

void AppEngineImplementation::addSettingsToProfile(Profile& profile, int scope)
{
    auto addEmbedded = [&] {
        profile.addItem(&options.windowLayout);
        profile.addItem(&options.lmOptions);
        profile.addItem(&options.vibratoDisplaySettings);
        profile.addItem(&options.analyzerData);
        profile.addItem(options.colorGradient.get());
        profile.addItem(options.analyzerDisplayType.get());
    };
    auto addScope1 = [&] {
        profile.addItem(&globalSliderData);
        profile.addItem(&frequencyScale);
    };
    switch (scope) {
    case 0:
    case 5:
        profile.addItem(&options);
        addEmbedded();
        profile.addItem(&FrequencyConverter::getInstance());
        profile.addItem(&frequencyScale);
        profile.addItem(deviceOptions.get());
        profile.addItem(&imageExportOptions);
        profile.addItem(&exportDataOptions);
        profile.addItem(&audioExportOptions);
        profile.addItem(&videoExportOptions);
        profile.addItem(&projectArchiveExportOptions);
        profile.addItem(&toneGeneratorOptions);
        if (scope == 0) {
            profile.addItem(&globalSliderData);
            profile.addItem(&globalRulers);
            profile.addItem(options.searchHistory.get());
            profile.addItem(options.expansionState.get());
        }
        break;
    case 1:
        addScope1();
        break;
    case 2:
        profile.addItem(&globalSliderData);
        break;
    case 3:
        addEmbedded();
        addScope1();
        break;
    default:
        break;
    }
}

int64_t AppEngineImplementation::openAppInstance(int64_t id)
{
    std::string createTime;
    if (id != 0 && markerDB->hasOpenAppInstance(id, createTime)) {
        appInstanceId = id;
        logf(LogLevel::Message, "Open app instance %lli created at %s.", static_cast<long long>(id),
            createTime.c_str());
    } else {
        appInstanceId = markerDB->openNewAppInstance();
        logf(LogLevel::Message, "Opened new app instance %lli", static_cast<long long>(appInstanceId));
    }
    return appInstanceId;
}

void AppEngineImplementation::closeAppInstance()
{
    markerDB->closeAppInstance(appInstanceId);
}

void AppEngineImplementation::clearMediaCache()
{
    mediaCache.clear();
}

void AppEngineImplementation::trace(const char* message, int line)
{
    if (mainApp)
        mainApp->trace(message, "src/Engine/AppEngineImplementation", line);
}

void AppEngineImplementation::applyToFileSessions(FileSessionOperation& operation, bool currentFirst)
{
    // Work on a copy of the list: an operation may close or add sessions.
    for (FileSession* session : sessionsInOrder(currentFirst))
        operation.apply(*session);
}

void AppEngineImplementation::beginShutdown()
{
    if (!initialized || shutdownBegun)
        return;
    logMessage("start shutdown");
    shutdownBegun = true;
    busyCounter = 1;

    if (mainApp)
        mainApp->onEngineShutdown(false);

    detachRecorderFromPlayers();
    stopAll(0, true);

    // Wait for the players to finish their fade-out, but never for ever.
    PlayerBase* generatorOutput = soundGeneratorPlayer ? soundGeneratorPlayer->getPlayer() : nullptr;
    int waitedMs = 0;
    while (AppEngineImplementationLifecycle::isRunning(filePlayer.get()) ||
           AppEngineImplementationLifecycle::isRunning(generatorOutput)) {
        if (waitedMs >= AppEngineImplementationLifecycle::playerStopLimitMs) {
            logf(LogLevel::Warning, "shutdown: player still running after %i ms, continuing", waitedMs);
            break;
        }
        QThread::msleep(AppEngineImplementationLifecycle::playerStopPollMs);
        waitedMs += AppEngineImplementationLifecycle::playerStopPollMs;
    }

    FileSessionOperations::StopAllThreads stopThreads;
    applyToFileSessions(stopThreads, true);
    FileSessionOperations::SaveCacheFiles saveCaches;
    applyToFileSessions(saveCaches, true);

    mediaCache.prune();
    logMessage("finished shutdown");
}

void AppEngineImplementation::cancelShutdown()
{
    shutdownBegun = false;
    busyCounter = 0;
}

void AppEngineImplementation::shutdown(bool verbose)
{
    if (shutDown || !initialized)
        return;
    beginShutdown();
    if (verbose)
        logMessage("AppEngine: begin shutdown");
    initialized = false;

    if (inputVolumeControl)
        inputVolumeControl->close();
    // Late playback requests (a queued end of stream, a timer) must find a player that does nothing.
    if (filePlayer) {
        filePlayer->stop(true);
        filePlayer->setSource(nullptr);
    }
    filePlayer = std::make_unique<NullFilePlayer>(deviceOptions.get(), &playerMutexes[2]);
    soundGeneratorPlayer.reset();

    busyCounter = 1;
    FileSessionOperations::CloseAllFiles closeAll;
    applyToFileSessions(closeAll, true);
    logMessage("AppEngine: stopped recording and playback");

    FileSessionOperations::SetPlaySelectedFrequencies noSelectedFrequencies(false);
    applyToFileSessions(noSelectedFrequencies, true);
    toneDispatcher.clearAll(false);
    if (verbose)
        logMessage("AppEngine: stopped tone generator");

    if (mainPlayer)
        mainPlayer->stop(false);
    if (secondPlayer)
        secondPlayer->stop(false);
    if (verbose)
        logMessage("AppEngine: stopped tone generator player");
    MixerBusRegistry::clear();

    deleteMidiOutDevice();
    recorder.reset();
    recorderAlias = nullptr;
    closeMidiInput();

    if (verbose) {
        logMessage("AppEngine: stopped midi");
        logMessage("AppEngine: finished shutdown");
    }
    shutDown = true;
}
