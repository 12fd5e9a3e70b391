#include "Engine/audio/AppEngineStatesWaiting.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/FileSessionViewData.h"
#include "core/Logger.h"
#include "core/MainApp.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <mutex>

namespace AppEngineStates {

namespace {
// Frames converted per piece on the audio thread (levelFloats' size).
constexpr int levelPieceFrames = 8192;
} // namespace

Waiting::Waiting(AppEngineImplementation* engine)
    : AppEngineState(engine), scratchStore(engine->deviceOptions.get(), nullptr)
{
    levelFloats.assign(levelPieceFrames, 0.0f);
    levelTimer.setInterval(levelPollMs);
    QObject::connect(&levelTimer, &QTimer::timeout, [this] { deliverLevels(); });
}

Waiting::~Waiting() = default;

bool Waiting::enter()
{
    AppEngineImplementation* engine = getEngine();
    // The recorder delivers to this state again (a failed or finished take left it elsewhere).
    if (RecorderBase* recorder = engine->recorderAlias) {
        recorder->stop(false);
        recorder->setClient(this);
    }
    if (engine->hasCurrentFileSession()) {
        FileSessionOperations::SetUseHoverCursor hover;
        engine->applyToFileSessions(hover, true);
    }
    return true;
}

void Waiting::exit()
{
    AppEngineImplementation* engine = getEngine();
    if (MainApp* app = engine->mainApp)
        app->setContinuousRendering(false);
    if (engine->hasCurrentFileSession()) {
        FileSessionOperations::ResetUseHoverCursor hover;
        engine->applyToFileSessions(hover, true);
    }
    levelTimer.stop();
    // A take or playback begins: a monitoring restart asked for by the stop before it must not
    // take the recorder from it.
    if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow())
        window->cancelMonitoringRestart();
}

void Waiting::goToStart()
{
    getEngine()->moveToFrame(0, true);
}

void Waiting::onPlayCommand(int stop)
{
    (void)stop;
    AppEngineImplementation* engine = getEngine();
    if (engine->playGuardTimer.nsecsElapsed() * 1e-6 < playGuardMs)
        return;
    engine->startPlayback(0);
}

void Waiting::onRecordCommand()
{
    getEngine()->startRecording();
}

void Waiting::moveCursorTo(int frame, int flag, int seek, int last)
{
    (void)flag;
    (void)seek;
    getEngine()->owner->setCursorFrame(frame, false, false, last != 0);
}

void Waiting::requestDeviceRescan()
{
    getEngine()->rescanDevices();
}

void Waiting::applyRecordingSettings()
{
    AppEngineImplementation* engine = getEngine();
    if (!engine->options.enableLevelMeter || !engine->initialized)
        return;
    scratchStore.selectRecordingPolicy();
    if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow())
        window->scheduleMonitoringRestart();
}

void Waiting::startMonitoring()
{
    AppEngineImplementation* engine = getEngine();
    if (!engine->options.enableLevelMeter || !engine->hasLevelMeterListeners())
        return;
    if (engine->deviceOptions->inputDevices.empty())
        return;
    RecorderBase* recorder = engine->recorderAlias;
    if (!recorder || recorder->isRecording())
        return;
    logf(LogLevel::Message, "starting level meter");
    engine->deviceOptions->applyRecorderFormats(*recorder);
    // The recorder is stopped: the audio thread does not convert meanwhile.
    scratchStore.selectRecordingPolicy();
    recorder->setClient(this);
    recorder->start();
    levelTimer.start();
}

RecordingFormat* Waiting::getRecordingFormat()
{
    AppEngineImplementation* engine = getEngine();
    DeviceOptionsManager& devices = *engine->deviceOptions;
    if (engine->recorderAlias)
        devices.applyRecorderFormats(*engine->recorderAlias);
    recordingFormat.set(devices.getInputSamplingRate(), devices.getInputBitDepthType(), devices.getInputChannelCount(),
                        devices.getInputChannelFormat());
    recordingFormat.setChannelFormat(devices.getInputChannelFormat());
    return &recordingFormat;
}

void Waiting::onVisibleRangeChanged()
{
    if (MainApp* app = getEngine()->mainApp)
        app->setContinuousRendering(true);
}

bool Waiting::tick(int64_t nanoseconds)
{
    (void)nanoseconds;
    AppEngineImplementation* engine = getEngine();
    if (!engine->hasCurrentFileSession())
        return false;
    bool more = false;
    for (FileSession* session : engine->fileSessions) {
        Animation& animation = session->getViewData().animation;
        if (animation.isRunning())
            more = animation.tick() || more;
    }
    if (more)
        return true;
    if (MainApp* app = engine->mainApp)
        app->setContinuousRendering(false);
    return false;
}

void Waiting::onRecordedData(const char* bytes, unsigned byteCount, double streamTime)
{
    (void)streamTime;
    AppEngineImplementation* engine = getEngine();
    if (!engine->options.enableLevelMeter || byteCount == 0)
        return;
    // One attempt, never a wait: the main thread takes this lock to choose the conversion for new
    // settings, and a callback that waited behind it would miss its period. A block that finds
    // the lock taken goes without a level; the next one shows it again.
    std::unique_lock<StoreMutex> lock(*scratchStore.getMutex(), std::try_to_lock);
    if (!lock.owns_lock())
        return;
    const int frames = scratchStore.framesForBytes(static_cast<int>(byteCount));
    if (frames <= 0)
        return;
    const int bytesPerFrame = static_cast<int>(byteCount) / frames;
    float minimum = 0.0f;
    float maximum = 0.0f;
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, levelPieceFrames);
        scratchStore.convertToFloats(bytes + static_cast<size_t>(done) * static_cast<size_t>(bytesPerFrame),
                                     n * bytesPerFrame, levelFloats.data(), n);
        float pieceMin = 0.0f;
        float pieceMax = 0.0f;
        vec::minMax(levelFloats.data(), n, &pieceMin, &pieceMax);
        minimum = done == 0 ? pieceMin : std::min(minimum, pieceMin);
        maximum = done == 0 ? pieceMax : std::max(maximum, pieceMax);
        done += n;
    }
    lock.unlock();
    // The statistics have one writer at a time (here while monitoring) and publish atomically;
    // the listeners hear of it on the main thread.
    engine->levelStatistics.addBlock(minimum, maximum);
    levelPending.store(true, std::memory_order_release);
}

void Waiting::deliverLevels()
{
    if (levelPending.exchange(false, std::memory_order_acq_rel))
        getEngine()->updateLevelMeters(0);
}

} // namespace AppEngineStates
