// The engine's listener registries and the notifications that walk them.
//
// Registries hold non-owning pointers in registration order, each listener at most once.
// A listener may add or remove listeners of the same registry (itself included) while it is being
// notified: a walk tells the listeners registered when it began, in order, skipping those removed
// before their turn; listeners added during a walk are told from the next notification on.
//
// The level-meter registry is also walked from the recorder's audio thread, so it is guarded by
// levelMeterListenersMutex, held across the calls: a listener that unregisters on the main thread
// (for example in its destructor) waits until a running call on the audio thread has returned, so
// no call reaches a destroyed listener. The walk allocates nothing.

#include "Engine/audio/AppEngine.h"
#include "core/ListenerLists.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineListener.h"
#include "Engine/audio/DeviceChangeListener.h"
#include "Engine/audio/InputLevelListener.h"
#include "Engine/audio/RecordingStatusListener.h"
#include "Engine/session/FileMarkerListener.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <mutex>

namespace EngineListenerRegistry {

// Calls `call` on every listener registered when the walk begins, in registration order, except
// `skip` and except listeners that have left the registry before their turn (they may be gone).
// Listeners added during the walk are first told by the next notification. The snapshot lives on
// the stack for up to snapshotCapacity listeners, so walks from the audio thread allocate nothing.
constexpr std::size_t snapshotCapacity = 32;

template <typename T, typename Call>
void forEachListener(std::vector<T*>& registry, T* skip, Call call)
{
    std::array<T*, snapshotCapacity> local{};
    std::vector<T*> large;
    T* const* snapshot = local.data();
    const std::size_t count = registry.size();
    if (count <= snapshotCapacity) {
        std::copy(registry.begin(), registry.end(), local.begin());
    } else {
        large = registry;
        snapshot = large.data();
    }
    for (std::size_t i = 0; i < count; ++i) {
        T* listener = snapshot[i];
        if (listener == skip)
            continue;
        if (std::find(registry.begin(), registry.end(), listener) == registry.end())
            continue; // left during this walk
        call(listener);
    }
}

} // namespace EngineListenerRegistry

// ---- AppEngineImplementation: registries ----

void AppEngineImplementation::addAppEngineListener(AppEngineListener* listener)
{
    ListenerLists::addOnce(appEngineListeners, listener);
}

void AppEngineImplementation::removeAppEngineListener(AppEngineListener* listener)
{
    ListenerLists::removeFirst(appEngineListeners, listener);
}

void AppEngineImplementation::addRecordingStatusListener(RecordingStatusListener* listener)
{
    ListenerLists::addOnce(recordingStatusListeners, listener);
}

void AppEngineImplementation::removeRecordingStatusListener(RecordingStatusListener* listener)
{
    ListenerLists::removeFirst(recordingStatusListeners, listener);
}

void AppEngineImplementation::addDeviceChangeListener(DeviceChangeListener* listener)
{
    ListenerLists::addOnce(deviceChangeListeners, listener);
}

void AppEngineImplementation::removeDeviceChangeListener(DeviceChangeListener* listener)
{
    ListenerLists::removeFirst(deviceChangeListeners, listener);
}

void AppEngineImplementation::addLevelMeterListener(InputLevelListener* listener)
{
    std::unique_lock<decltype(levelMeterListenersMutex)> lock(levelMeterListenersMutex);
    ListenerLists::addOnce(levelMeterListeners, listener);
}

void AppEngineImplementation::removeLevelMeterListener(InputLevelListener* listener)
{
    std::unique_lock<decltype(levelMeterListenersMutex)> lock(levelMeterListenersMutex);
    ListenerLists::removeFirst(levelMeterListeners, listener);
}

bool AppEngineImplementation::hasLevelMeterListeners() const
{
    std::unique_lock<decltype(levelMeterListenersMutex)> lock(levelMeterListenersMutex);
    return !levelMeterListeners.empty();
}

void AppEngineImplementation::addFileMarkerListener(FileMarkerListener* listener)
{
    ListenerLists::addOnce(fileMarkerListeners, listener);
}

void AppEngineImplementation::removeFileMarkerListener(FileMarkerListener* listener)
{
    ListenerLists::removeFirst(fileMarkerListeners, listener);
}

// ---- AppEngineImplementation: notifications ----

void AppEngineImplementation::notifySlidersChanged()
{
    EngineListenerRegistry::forEachListener<AppEngineListener>(
        appEngineListeners, nullptr, [](AppEngineListener* l) { l->onSlidersChanged(); });
}

void AppEngineImplementation::notifyToneGeneratorChanged(AppEngineListener* sender, bool flag)
{
    EngineListenerRegistry::forEachListener<AppEngineListener>(
        appEngineListeners, sender, [flag](AppEngineListener* l) { l->onToneGeneratorChanged(flag); });
}

void AppEngineImplementation::notifyToneGeneratorEdited(AppEngineListener* sender)
{
    EngineListenerRegistry::forEachListener<AppEngineListener>(
        appEngineListeners, sender, [](AppEngineListener* l) { l->onToneGeneratorEdited(); });
}

void AppEngineImplementation::notifyEngineEvent()
{
    EngineListenerRegistry::forEachListener<AppEngineListener>(
        appEngineListeners, nullptr, [](AppEngineListener* l) { l->onEngineEvent(); });
}

void AppEngineImplementation::notifyEngineStateNotify()
{
    EngineListenerRegistry::forEachListener<AppEngineListener>(
        appEngineListeners, nullptr, [](AppEngineListener* l) { l->onEngineStateNotify(); });
}

void AppEngineImplementation::notifyAnalysisSettingsCommitted()
{
    EngineListenerRegistry::forEachListener<AppEngineListener>(
        appEngineListeners, nullptr, [](AppEngineListener* l) { l->onAnalysisSettingsCommitted(); });
}

void AppEngineImplementation::notifyFileSessionClosing(FileSession* session)
{
    EngineListenerRegistry::forEachListener<AppEngineListener>(
        appEngineListeners, nullptr, [session](AppEngineListener* l) { l->onFileSessionClosing(session); });
}

void AppEngineImplementation::notifyCurrentFileSessionChanged(FileSession* session)
{
    EngineListenerRegistry::forEachListener<AppEngineListener>(
        appEngineListeners, nullptr,
        [session](AppEngineListener* l) { l->onCurrentFileSessionChanged(session); });
}

void AppEngineImplementation::notifySelectionChanged()
{
    FileSession* session = currentSession;
    EngineListenerRegistry::forEachListener<AppEngineListener>(
        appEngineListeners, nullptr, [session](AppEngineListener* l) { l->onSelectionChanged(session); });
}

void AppEngineImplementation::notifyFileOpened(FileSession* session)
{
    EngineListenerRegistry::forEachListener<AppEngineListener>(
        appEngineListeners, nullptr, [session](AppEngineListener* l) { l->onFileOpened(session); });
}

void AppEngineImplementation::notifyFileSaved(FileSession* session)
{
    EngineListenerRegistry::forEachListener<AppEngineListener>(
        appEngineListeners, nullptr, [session](AppEngineListener* l) { l->onFileSaved(session); });
}

void AppEngineImplementation::notifyFileDataModified()
{
    FileSession* session = currentSession;
    if (!session)
        return;
    EngineListenerRegistry::forEachListener<AppEngineListener>(
        appEngineListeners, nullptr, [session](AppEngineListener* l) { l->onFileDataModified(session); });
}

void AppEngineImplementation::notifyRecordingStatus(bool recording)
{
    EngineListenerRegistry::forEachListener<RecordingStatusListener>(
        recordingStatusListeners, nullptr,
        [recording](RecordingStatusListener* l) { l->onRecordingStatusChanged(recording); });
    // The display may sleep during a long take only when the user allowed it; the blocker acts
    // after its timer, so short takes never touch the display.
    if (recording && options.disableSleepWhileRecording)
        sleepBlocker.requestKeepAwake();
    else
        sleepBlocker.releaseKeepAwake();
}

void AppEngineImplementation::notifyDeviceChange()
{
    EngineListenerRegistry::forEachListener<DeviceChangeListener>(
        deviceChangeListeners, nullptr, [](DeviceChangeListener* l) { l->onDeviceChange(1, 0); });
}

void AppEngineImplementation::notifyLevelMeters(int64_t code, float average, float peak)
{
    std::unique_lock<decltype(levelMeterListenersMutex)> lock(levelMeterListenersMutex);
    EngineListenerRegistry::forEachListener<InputLevelListener>(
        levelMeterListeners, nullptr,
        [&](InputLevelListener* l) { l->inputLevelChanged(code, average, peak); });
}

void AppEngineImplementation::notifyLevelMetersFromStatistics(int64_t code)
{
    notifyLevelMeters(code, levelStatistics.averageLevel(), levelStatistics.heldPeak());
}

void AppEngineImplementation::notifySingleMarkerChange(FileMarker* marker)
{
    // A listener that reacts by changing the marker again must not start an endless round.
    if (singleMarkerNotifying)
        return;
    singleMarkerNotifying = true;
    qDebug("notifySingleMarkerChange");
    EngineListenerRegistry::forEachListener<FileMarkerListener>(
        fileMarkerListeners, nullptr, [marker](FileMarkerListener* l) { l->onSingleMarkerChanged(marker); });
    singleMarkerNotifying = false;
}

// ---- AppEngine: the facade's listener operations ----

void AppEngine::addAppEngineListener(AppEngineListener* listener)
{
    if (impl)
        impl->addAppEngineListener(listener);
}

void AppEngine::removeAppEngineListener(AppEngineListener* listener)
{
    if (impl)
        impl->removeAppEngineListener(listener);
}

void AppEngine::addRecordingStatusListener(RecordingStatusListener* listener)
{
    if (impl)
        impl->addRecordingStatusListener(listener);
}

void AppEngine::removeRecordingStatusListener(RecordingStatusListener* listener)
{
    if (impl)
        impl->removeRecordingStatusListener(listener);
}

void AppEngine::addDeviceChangeListener(DeviceChangeListener* listener)
{
    if (impl)
        impl->addDeviceChangeListener(listener);
}

void AppEngine::removeDeviceChangeListener(DeviceChangeListener* listener)
{
    if (impl)
        impl->removeDeviceChangeListener(listener);
}

void AppEngine::addLevelMeterListener(InputLevelListener* listener)
{
    if (impl)
        impl->addLevelMeterListener(listener);
}

void AppEngine::removeLevelMeterListener(InputLevelListener* listener)
{
    if (impl)
        impl->removeLevelMeterListener(listener);
}

bool AppEngine::hasLevelMeterListeners() const
{
    return impl && impl->hasLevelMeterListeners();
}

void AppEngine::addFileMarkerListener(FileMarkerListener* listener)
{
    if (impl)
        impl->addFileMarkerListener(listener);
}

void AppEngine::removeFileMarkerListener(FileMarkerListener* listener)
{
    if (impl)
        impl->removeFileMarkerListener(listener);
}

void AppEngine::notifySlidersChanged()
{
    impl->notifySlidersChanged();
}

void AppEngine::notifyEngineEvent()
{
    impl->notifyEngineEvent();
}

void AppEngine::notifySingleMarkerChange(FileMarker* marker)
{
    impl->notifySingleMarkerChange(marker);
}

void AppEngine::notifyFileOpened(FileSession* session)
{
    impl->notifyFileOpened(session);
}

void AppEngine::notifyFileSaved(FileSession* session)
{
    impl->notifyFileSaved(session);
}

void AppEngine::notifyFileDataModified()
{
    impl->notifyFileDataModified();
}

void AppEngine::reinitializeAnalyzers()
{
    impl->reinitializeAnalyzers();
}
