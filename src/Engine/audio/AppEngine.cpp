// The engine handle: construction, registration, life cycle, owned objects, sessions and the
// forwarding of transport commands to the current state.

#include "Engine/audio/AppEngine.h"

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PortMixerVolumeControl.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/MarkerDB.h"
#include "Engine/session/SliderData.h"
#include "core/ProcessTable.h"

#include <QString>

namespace AppEngineRegistration {
AppEngine* registered = nullptr;
}

AppEngine::AppEngine(bool createImplementation, bool registerAsGlobal)
{
    if (createImplementation) {
        impl = new AppEngineImplementation(this, nullptr);
        impl->initializeAfterConstruction();
    }
    if (registerAsGlobal && !AppEngineRegistration::registered)
        AppEngineRegistration::registered = this;
}

AppEngine::AppEngine(bool initialize, MarkerDB* markerDB)
{
    AppEngineWithMarkerDB(initialize, markerDB);
}

AppEngine::~AppEngine()
{
    if (AppEngineRegistration::registered == this)
        AppEngineRegistration::registered = nullptr;
    deleteImplementation();
}

void AppEngine::AppEngineWithMarkerDB(bool initialize, MarkerDB* markerDB)
{
    if (impl) {
        // The handle keeps its engine; the database handed over is still ours to dispose of.
        delete markerDB;
        return;
    }
    impl = new AppEngineImplementation(this, markerDB);
    if (initialize)
        impl->initializeAfterConstruction();
}

void AppEngine::deleteImplementation()
{
    if (!impl)
        return;
    impl->beginShutdown();
    AppEngineImplementation* engine = impl;
    delete engine;
    impl = nullptr;
}

AppEngine* AppEngine::getRegistered()
{
    return AppEngineRegistration::registered;
}

AppEngine* AppEngine::getRunning()
{
    AppEngine* registered = getRegistered();
    return registered && registered->hasImplementation() ? registered : nullptr;
}

// ---- life cycle and application instance ----

void AppEngine::beginShutdown()
{
    if (impl)
        impl->beginShutdown();
}

void AppEngine::cancelShutdown()
{
    if (impl)
        impl->cancelShutdown();
}

bool AppEngine::isShuttingDown() const
{
    return impl->shutdownBegun;
}

void AppEngine::shutdown()
{
    if (impl)
        impl->shutdown(true);
}

void AppEngine::requestQuit()
{
    impl->quitRequested = true;
}

bool AppEngine::isAnyInstanceRunning()
{
    ProcessTable table(0, false, false);
    return table.countEntries() >= 1;
}

void AppEngine::initialize()
{
    impl->initialize();
}

void AppEngine::applyLoadedSettings()
{
    impl->applyLoadedSettings();
}

void AppEngine::addSettingsToProfile(Profile& profile, int scope)
{
    impl->addSettingsToProfile(profile, scope);
}

int64_t AppEngine::openAppInstance(int64_t id)
{
    return impl->openAppInstance(id);
}

void AppEngine::closeAppInstance()
{
    impl->closeAppInstance();
}

int64_t AppEngine::getAppInstanceId() const
{
    return impl->appInstanceId;
}

void AppEngine::setProcessId(int64_t value)
{
    impl->processId = value;
}

void AppEngine::setMainApp(MainApp* mainApp)
{
    impl->mainApp = mainApp;
}

MainApp* AppEngine::getMainApp() const
{
    return impl->mainApp;
}

bool AppEngine::openFileMarkerDB(const char* path)
{
    return impl->markerDB->openOrCreateFileMarkerDB(path);
}

void AppEngine::setMediaCacheFolder(const char* utf8Path)
{
    impl->mediaCache.setFolder(QString::fromUtf8(utf8Path ? utf8Path : ""));
}

void AppEngine::clearMediaCache()
{
    impl->clearMediaCache();
}

// ---- owned objects ----

Options::SkarnelOptions& AppEngine::getOptions()
{
    return impl->options;
}

const Options::SkarnelOptions& AppEngine::getOptionsConst() const
{
    return impl->options;
}

DeviceOptionsManager& AppEngine::getDeviceOptionsManager()
{
    return *impl->deviceOptions;
}

Options::ImageExportOptions& AppEngine::getImageExportOptions()
{
    return impl->imageExportOptions;
}

Options::ExportDataOptions& AppEngine::getExportDataOptions()
{
    return impl->exportDataOptions;
}

Options::AudioExportOptions& AppEngine::getAudioExportOptions()
{
    return impl->audioExportOptions;
}

Options::VideoExportOptions& AppEngine::getVideoExportOptions()
{
    return impl->videoExportOptions;
}

Options::ProjectArchiveExportOptions& AppEngine::getProjectArchiveExportOptions()
{
    return impl->projectArchiveExportOptions;
}

Options::ToneGeneratorOptions& AppEngine::getToneGeneratorOptions()
{
    return impl->toneGeneratorOptions;
}

IPAChartData& AppEngine::getIPAChartData()
{
    return impl->ipaChartData;
}

SliderData& AppEngine::getSliderData()
{
    return impl->globalSliderData;
}

SessionTimeListener* AppEngine::getSessionTimeListener() const
{
    return impl;
}

RulerData& AppEngine::getGlobalRulerData()
{
    return impl->globalRulers;
}

RulerData& AppEngine::getRulerData(FileSession* session)
{
    if (session == nullptr || impl->options.syncRulersAcrossWindows)
        return impl->globalRulers;
    return session->getSliderData().rulers;
}

MdiPaneManager& AppEngine::getPaneLayout()
{
    return impl->paneLayout;
}

LinLogConverter& AppEngine::getLinLogConverter()
{
    return impl->frequencyScale;
}

LinLogConverter& AppEngine::getFrequencyScaleSettings()
{
    return impl->frequencyScale;
}

WheelZoomAccumulator& AppEngine::getAmplitudeZoomAccumulator()
{
    return impl->zoomAccumulators[AppEngineImplementation::AmplitudeZoom];
}

MediaFileCache& AppEngine::getMediaCache()
{
    return impl->mediaCache;
}

MarkerDB* AppEngine::getMarkerDB()
{
    return impl->markerDB;
}

ToneDispatcher& AppEngine::getToneDispatcher()
{
    return impl->toneDispatcher;
}

MidiOutDevice* AppEngine::getMidiOutDevice()
{
    return impl->midiOutDevice;
}

WavePlayerAdapter* AppEngine::getTonePlayer()
{
    return impl->tonePlayer;
}

PortMixerInputVolumeControl* AppEngine::getInputVolumeControl()
{
    // The engine makes only input controls.
    return static_cast<PortMixerInputVolumeControl*>(impl->inputVolumeControl.get());
}

CustomUIListenerList& AppEngine::getCustomUIListeners()
{
    return impl->customUIListeners;
}

AppEngineState* AppEngine::getCurrentState()
{
    return impl->currentState;
}

float AppEngine::getCursorFrequency() const
{
    return impl->cursorFrequency;
}

void AppEngine::setCursorFrequency(float hz)
{
    impl->cursorFrequency = hz;
}

// ---- sessions ----

FileSession* AppEngine::getCurrentFileSession()
{
    return impl->getCurrentFileSession();
}

FileSession* AppEngine::getActiveFileSession()
{
    return impl->getCurrentFileSession();
}

bool AppEngine::hasCurrentFileSession() const
{
    return impl->hasCurrentFileSession();
}

int AppEngine::getFileSessionCount() const
{
    return impl->getFileSessionCount();
}

void AppEngine::applyToFileSessions(FileSessionOperation& operation, bool currentFirst)
{
    impl->applyToFileSessions(operation, currentFirst);
}

bool AppEngine::anyFileSessionMatches(FileSessionQueryOperation& query)
{
    return impl->anyFileSessionMatches(query);
}

FileSession* AppEngine::createFileSession(bool activate, FileSession* templ, const char* fileName)
{
    return impl->createFileSession(activate, templ, fileName);
}

void AppEngine::closeFileSession(FileSession* session)
{
    impl->closeFileSession(session);
}

void AppEngine::setCurrentFileSession(FileSession* session)
{
    impl->setCurrentFileSession(session, false);
}

bool AppEngine::activateFileSessionById(int id)
{
    return impl->activateFileSessionById(id);
}

FileSession* AppEngine::findFileSessionById(int id)
{
    return impl->findFileSessionById(id);
}

// ---- transport and state ----

void AppEngine::stopAll(int64_t argument, bool fadeOut)
{
    impl->stopAll(argument, fadeOut);
}

void AppEngine::switchToState(AppEngineState* state)
{
    // Used to resume after a device change: only the recording and playback states start anything.
    if (!state)
        return;
    if (state == impl->states[1])
        impl->switchToState(1);
    else if (state == impl->states[2])
        impl->switchToState(2);
}

void AppEngine::togglePlayback(int64_t argument)
{
    impl->currentState->onPlayCommand(static_cast<int>(argument));
}

void AppEngine::startPlayback(bool waitUntilEnd)
{
    impl->startPlayback(waitUntilEnd ? 1 : 0);
}

void AppEngine::onRecordCommand()
{
    impl->currentState->onRecordCommand();
}

bool AppEngine::handleRecordCommand(bool flag)
{
    return impl->currentState->handleRecordCommand(flag);
}

void AppEngine::onStopCommand()
{
    impl->currentState->onStopCommand();
}

void AppEngine::applyRecordingSettings()
{
    impl->currentState->applyRecordingSettings();
}

void AppEngine::startMonitoring()
{
    // Also reached from the main window's timer, which may fire before the engine has a state.
    if (impl->currentState)
        impl->currentState->startMonitoring();
}

void AppEngine::refreshState(int level)
{
    // A command can ask before the engine has entered its first state.
    if (impl->currentState)
        impl->currentState->update(AppEngineState::UpdateLevel(level));
}

void AppEngine::onPlaybackSettingsChanged()
{
    impl->currentState->onPlaybackSettingsChanged();
}

void AppEngine::onPlayerStatusChanged(int status)
{
    impl->currentState->onPlayerStatusChanged(status);
}

void AppEngine::onStopRequest()
{
    impl->currentState->onStopRequest();
}

bool AppEngine::followsCursor()
{
    return impl->currentState->followsCursor();
}

bool AppEngine::isWaiting()
{
    return impl->currentState->isWaiting();
}

bool AppEngine::canEditSelection()
{
    return impl->currentState->canEditSelection();
}

void AppEngine::moveCursorTo(int frame, int a, int seek, int last)
{
    impl->currentState->moveCursorTo(frame, a, seek, last);
}

void AppEngine::finishSelection(int64_t argument)
{
    (void)argument;
    // Before the engine's first state there is no state to tell.
    if (impl->currentState != nullptr)
        impl->currentState->onSelectionFinished();
    impl->notifyEngineStateNotify();
}
