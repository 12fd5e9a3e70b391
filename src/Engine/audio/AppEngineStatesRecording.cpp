// AppEngineStates::Recording: entering and leaving the state, the small commands, and the audio
// thread's half. The tick is in AppEngineStatesRecordingTick.cpp.
#include "Engine/audio/AppEngineStatesRecording.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AudioRecorderBase.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/MainView.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/TimeSelectionModel.h"
#include "core/Logger.h"
#include "core/MainApp.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>
#include <string>

namespace AppEngineStates {

Recording::Recording(AppEngineImplementation* engine) : AppEngineState(engine)
{
    diskTimer.setInterval(diskTimerMs);
    QObject::connect(&diskTimer, &QTimer::timeout, [this] { writeWhenTicksStall(); });
    writerNotice.setSingleShot(true);
    writerNotice.setInterval(0);
    QObject::connect(&writerNotice, &QTimer::timeout, [this] { onWriterWrote(); });
}

Recording::~Recording() = default;

bool Recording::enter()
{
    AppEngineImplementation* engine = getEngine();
    serverNotAnsweringTold = false;
    // What arrived after the last take is not part of this one.
    pendingBytes.discard();
    pendingBytes.takeDropped();
    RecorderBase* recorder = engine->recorderAlias;
    if (!recorder) {
        logError("Failed to start recording");
        return false;
    }
    recorder->setClient(this);
    noRecordingDeviceMessageShown() = false;
    engine->deviceOptions->applyRecorderFormats(*recorder);

    session = engine->getRecordingFileSession();
    if (!session) {
        logError("Failed to start recording");
        recorder->setClient(nullptr);
        return false;
    }
    session->getTimeRulerEventManager()->recordingActive = true;
    FileSessionOperations::ResetUseHoverCursor noHover;
    engine->applyToFileSessions(noHover, true);
    session->getFreqViewModelInput().setIsRecording(true);
    session->discardRedoCommands();
    if (MainView* view = session->getMainView())
        view->onRecordingStarted();

    FileManager* store = session->getFileManager();
    takeStartFrame = store->getFrameCount();
    const double secondsPerFrame = session->getTimeSelection().getSecondsPerFrame();
    clearLimitFrames = static_cast<int>(std::lround(engine->options.clearRecordingTimeS / secondsPerFrame));
    store->resetTracks(0, true);
    workBytes.clear();
    levelFloats.clear();
    writtenUnbooked = false;
    writtenBeforeTick = false;
    writeError.clear();
    if (!session->startRecordingFile()) {
        logError("Failed to open recording temp file");
        abandonEnter(false);
        return false;
    }

    FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow();
    displayRate = window ? window->getRefreshRate() : 60.0;
    if (!(displayRate > 0.0))
        displayRate = 60.0;
    framesPerDisplayFrame = store->getSampleRate() / displayRate;
    cursorBaseFrame = store->getFrameCount();
    cursorBaseTime = -1.0;

    // Room for a few seconds of a stalled main thread, so neither thread allocates while steady.
    const RecordingFormat* format = engine->getRecordingFormat(false);
    const size_t bytesPerFrame = static_cast<size_t>(std::max(format->getBytesPerFrame(), 1));
    const size_t bytesPerSecond = static_cast<size_t>(std::max(format->sampleRate, 1)) * bytesPerFrame;
    prepareHandOver(recorder, bytesPerSecond, bytesPerFrame);
    levelFloats.reserve(static_cast<size_t>(std::max(format->sampleRate, 1)) * reservedSeconds);
    writtenFrameCount = store->getFrameCount();
    writtenFileEnd = writtenFrameCount;
    writerNoticePosted.store(false);
    writer.start(store, pendingBytes.capacity(), bytesPerFrame, [this] {
        // One notice waits at a time; the main thread takes everything written when it comes. The
        // notice starts a timer of the main thread: the queued call carries no data of ours.
        if (!writerNoticePosted.exchange(true, std::memory_order_acq_rel))
            QMetaObject::invokeMethod(&writerNotice, "start", Qt::QueuedConnection);
    });

    if (!recorder->start()) {
        logError("Failed to start recording");
        // A sound server that holds the stream calls refuses the start at once; without a word
        // the Record button would seem dead.
        const bool serverSilent = recorder->isStalled();
        abandonEnter(true);
        if (serverSilent && !engine->shutdownBegun)
            showWhenTickIsOver(QString::fromUtf8(serverNotAnsweringAtStartMessage()), true);
        return false;
    }
    lastFlushTime = engine->getElapsedNanoseconds();
    lastDeliveryTime = lastFlushTime;
    session->getTimeRulerEventManager()->recordingActive = true;
    running = true;
    lastWriteClock = lastFlushTime;
    diskTimer.start();
    if (engine->mainApp)
        engine->mainApp->setContinuousRendering(true);
    engine->notifyRecordingStatus(true);
    warnWhenNotRestorable();
    return true;
}

void Recording::prepareHandOver(RecorderBase* recorder, size_t bytesPerSecond, size_t bytesPerFrame)
{
    handOverBytesPerSecond = bytesPerSecond;
    handOverBytesPerFrame = std::max<size_t>(bytesPerFrame, 1);
    const size_t capacity = bytesPerSecond * reservedSeconds;
    if (pendingBytes.capacity() < capacity) {
        // The ring may be replaced only while no callback can write into it. The engine stops
        // the recorder before every switch; one still running here is stopped (start below opens
        // it again).
        if (recorder->isRecording())
            recorder->stop(false);
        pendingBytes.reset(capacity);
    }
    pendingBytes.discard();
    pendingBytes.takeDropped();
    workBytes.reserve(pendingBytes.capacity());
}

void Recording::warnWhenNotRestorable()
{
    AppEngineImplementation* engine = getEngine();
    FileSessionImplementation* document = session->getImplementation();
    if (notRestorableWarned || engine->appInstanceId == 0 || !document || document->isCrashRestorable())
        return;
    notRestorableWarned = true;
    logf(LogLevel::Warning, "Crash protection is off for this take: its session record could not be written to the "
                            "metadata database.");
    // Shown once enter has returned: the take is already running while the user reads it.
    showWhenTickIsOver(QCoreApplication::translate(
                           "AppEngine", "The metadata database cannot be written (another program may hold it, or it "
                                        "is read-only or on a full disk). If the program ends unexpectedly, this "
                                        "recording cannot be restored: save it when you are done."),
                       false);
}

void Recording::abandonEnter(bool recorderStarted)
{
    AppEngineImplementation* engine = getEngine();
    RecorderBase* recorder = engine->recorderAlias;
    if (recorder) {
        if (recorderStarted)
            recorder->stop(false);
        recorder->setClient(nullptr);
    }
    writer.finish();
    pendingBytes.discard();
    pendingBytes.takeDropped();
    workBytes.clear();
    levelFloats.clear();
    if (session) {
        session->getTimeRulerEventManager()->recordingActive = false;
        FileSessionOperations::SetIsRecording notRecording(false);
        engine->applyToFileSessions(notRecording, true);
        FileSessionOperations::SetUseHoverCursor hover;
        engine->applyToFileSessions(hover, true);
        if (MainView* view = session->getMainView())
            view->onRecordingStopped();
        engine->restoreDocumentReplacedByTake(session);
    }
    session = nullptr;
    running = false;
    diskTimer.stop();
}

void Recording::exit()
{
    AppEngineImplementation* engine = getEngine();
    running = false;
    diskTimer.stop();
    if (engine->mainApp)
        engine->mainApp->setContinuousRendering(false);
    if (!session)
        return;

    // The recorder normally stopped before (stopAll); stopping it here too lets the device's
    // queue drain into pendingBytes before the last write.
    if (RecorderBase* recorder = engine->recorderAlias; recorder && recorder->isRecording())
        recorder->stop(false);
    // The last bytes with a current header. A write error is no longer news: the take ends here.
    const int64_t now = engine->getElapsedNanoseconds();
    finishWriter(now);
    handOnWritten(now);
    writeError.clear();
    writtenBeforeTick = false;
    serverNotAnsweringTold = tellWhenServerDidNotAnswer(engine->recorderAlias);

    session->getTimeSelection().setEdgeFollow(false);
    session->getTimeRulerEventManager()->recordingActive = false;
    FileSessionOperations::SetIsRecording notRecording(false);
    engine->applyToFileSessions(notRecording, true);
    logf(LogLevel::Message, "Stopping recording on thread %llx",
         static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(QThread::currentThreadId())));
    const bool nothingRecorded = session->getFileManager()->getFrameCount() <= takeStartFrame;
    if (engine->initialized)
        session->finishRecording(takeStartFrame, "");
    if (nothingRecorded)
        engine->restoreDocumentReplacedByTake(session);
    if (MainView* view = session->getMainView())
        view->onRecordingStopped();
    engine->updateLevelMeters(-1);
    session->updateViews(false);
    session = nullptr;

    const int restore = inputDeviceToRestore;
    inputDeviceToRestore = -1;
    if (restore >= 0 && handleRecordCommand(false))
        engine->changeInputDevice(restore);
    engine->notifyRecordingStatus(false);
}

void Recording::finishWriter(int64_t nanoseconds)
{
    if (!writer.isRunning())
        return;
    // What still waits goes in pieces as large as the writer takes, then a current header.
    bool answered = true;
    while (answered && pendingBytes.readable() > 0) {
        writeTake(nanoseconds, false);
        answered = writer.waitUntilWritten(stopWaitMs);
    }
    if (answered) {
        writeTake(nanoseconds, true);
        answered = writer.waitUntilWritten(stopWaitMs);
    }
    if (!answered) {
        const std::string reason = "the disk did not answer within " + std::to_string(stopWaitMs / 1000) + " s";
        logf(LogLevel::Error, "Recording stopped: the end of the take could not be written (%s).", reason.c_str());
        showWriteFailure(reason);
    }
    // The write in progress holds the store: the take can be closed only once it returned.
    writer.finish();
}

void Recording::onPlayCommand(int stop)
{
    if (stop != 0)
        getEngine()->stopAll(stop, true);
}

void Recording::onRecordCommand()
{
    getEngine()->stopAll(0, true);
}

bool Recording::handleRecordCommand(bool flag)
{
    (void)flag;
    const DeviceOptionsManager* devices = getEngine()->deviceOptions.get();
    return devices && devices->isInputSoundGenerator();
}

void Recording::goToEnd()
{
    FileSession* session = getEngine()->currentSession;
    if (!session)
        return;
    FreqViewModelInput& input = session->getFreqViewModelInput();
    input.synchronizeReticule();
    input.syncReticuleFrame(session->getTimeSelection().getCursor());
    update(UpdateLevel::VisibleRange);
}

void Recording::onStopRequest()
{
    getEngine()->stopAll(0, true);
}

void Recording::resume()
{
    getEngine()->startRecording();
}

void Recording::onSelectionFinished()
{
    AppEngineImplementation* engine = getEngine();
    if (!session || session != engine->currentSession)
        return;
    FreqViewModelInput& input = session->getFreqViewModelInput();
    // The frame after the last visible analysis column.
    const int visibleEnd = input.getFrameRange().end;
    if (visibleEnd < session->getTimeSelection().getCursor())
        input.freezeRange();
    else
        input.synchronizeReticule();
}

void Recording::restartRecording()
{
    if (!session)
        return;
    AppEngineImplementation* engine = getEngine();
    FileSession* recorded = session;
    const int start = takeStartFrame;
    engine->setCurrentFileSession(recorded, false);
    engine->stopAll(0, true);
    // Only this take goes; what the document held before it stays.
    const int end = recorded->getFileManager()->getFrameCount();
    recorded->getTimeSelection().setSelection(FrameRange(start, end));
    recorded->deleteSelection();
    engine->startRecording();
}

void Recording::onRecordedData(const char* bytes, unsigned byteCount, double streamTime)
{
    (void)streamTime;
    // A full ring refuses the whole block (and counts it): the main thread logs the loss.
    pendingBytes.push(bytes, byteCount);
}

RecordingFormat* Recording::getRecordingFormat()
{
    return getEngine()->getRecordingFormat(false);
}

} // namespace AppEngineStates
