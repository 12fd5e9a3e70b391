// AppEngineStates::Recording: the tick (main thread, once per displayed frame while recording), the
// disk write before it, and the disk timer's write between stalled ticks.
#include "Engine/audio/AppEngineStatesRecording.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineLock.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/audio/RecordingWriteResult.h"
#include "Engine/audio/WaveViewModelDataSource.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeSelectionModel.h"
#include "core/Logger.h"
#include "platform/vector/VectorOps.h"

#include <QCoreApplication>
#include <QString>

#include <cmath>

namespace AppEngineStates {

const char* Recording::silentInputMessage()
{
    return "The recording device delivered no sound for a second, so the recording was stopped.\n"
           "Check the recording device in the audio settings: another program may hold it, or the sound "
           "server may refuse further connections.";
}

const char* Recording::silentGeneratorMessage()
{
    return "Nothing played on the tone generator for a second, so recording from it was stopped.\n"
           "Recording the tone generator takes what the sound generator, the piano keys or the note sliders "
           "play: start one of them, then record again.";
}

const char* Recording::serverNotAnsweringMessage()
{
    return "The sound server does not answer, so the recording was stopped. The audio recorded until then is "
           "kept.\nRecording works again once the sound server answers. If it does not, restart it or choose "
           "another recording device in the audio settings.";
}

const char* Recording::serverNotAnsweringAtStartMessage()
{
    return "The sound server does not answer, so the recording could not start.\nRecording works again once the "
           "sound server answers. If it does not, restart it or choose another recording device in the audio "
           "settings.";
}

bool Recording::tellWhenServerDidNotAnswer(RecorderBase* recorder)
{
    if (!recorder || !recorder->isStalled())
        return false;
    logf(LogLevel::Error, "Recording stopped: the sound server does not answer; the take ends with %i frames",
         writtenFrameCount - takeStartFrame);
    // A close or a quit ends the take on its way out: it asks its own questions.
    if (!getEngine()->shutdownBegun)
        showWhenTickIsOver(QString::fromUtf8(serverNotAnsweringMessage()), false);
    return true;
}

void Recording::takePendingBytes()
{
    // workBytes has room for the whole ring (reserved at enter): no allocation while steady. What
    // the writer has no room for yet stays in the ring (whole frames: blocks are whole frames).
    const size_t room = writer.room();
    const size_t waiting = std::min(pendingBytes.readable(), room / handOverBytesPerFrame * handOverBytesPerFrame);
    const size_t kept = workBytes.size();
    workBytes.resize(kept + waiting);
    workBytes.resize(kept + pendingBytes.pop(workBytes.data() + kept, waiting));
    // Told here, on the main thread: the audio thread must not write a log.
    if (const SpscRing<char>::Dropped dropped = pendingBytes.takeDropped(); dropped.pushes > 0) {
        const double seconds =
            handOverBytesPerSecond > 0 ? static_cast<double>(dropped.items) / static_cast<double>(handOverBytesPerSecond) : 0.0;
        logf(LogLevel::Warning,
             "Recording: %llu blocks of input (%llu bytes, %.3f s) came while the hand-over buffer was full and "
             "were dropped",
             static_cast<unsigned long long>(dropped.pushes), static_cast<unsigned long long>(dropped.items), seconds);
    }
}

void Recording::writeTake(int64_t nanoseconds, bool forceHeader)
{
    // Input that waits counts as delivered even while the writer has no room for it (a disk
    // that stalls is no silent input).
    if (pendingBytes.readable() > 0)
        lastDeliveryTime = nanoseconds;
    takePendingBytes();
    if (workBytes.empty() && !forceHeader)
        return;
    const bool updateHeader = forceHeader || (nanoseconds - lastFlushTime) * 1e-9 > headerFlushSeconds;
    if (updateHeader)
        lastFlushTime = nanoseconds;
    writer.handOver(workBytes.data(), workBytes.size(), updateHeader);
    workBytes.clear();
}

void Recording::takeWritten()
{
    // Only the frames that reached the file go on to the caches, in the order they were written
    // (handOnWritten empties levelFloats before the next take).
    written.floats = &levelFloats;
    writer.takeWritten(written);
    if (!written.wrote)
        return;
    writtenFileEnd = written.fileEnd;
    writtenFrameCount = written.frameCount;
    writtenUnbooked = true;
    if (!written.error.empty() && writeError.empty())
        writeError.swap(written.error);
    written.error.clear();
}

int Recording::handOnWritten(int64_t nanoseconds)
{
    AppEngineImplementation* engine = getEngine();
    takeWritten();
    if (!writtenUnbooked)
        return writtenFrameCount;
    writtenUnbooked = false;
    const int frameCount = static_cast<int>(levelFloats.size());
    if (engine->options.enableLevelMeter && frameCount > 0) {
        float minimum = 0.0f;
        float maximum = 0.0f;
        vec::minMax(levelFloats.data(), frameCount, &minimum, &maximum);
        engine->levelStatistics.addBlock(minimum, maximum);
        engine->updateLevelMeters(nanoseconds);
    }
    WaveViewModelDataSource* source = session->getSpectrogramModel().getDataSource();
    const int endFrame = source ? source->translateFrame(writtenFileEnd) : writtenFileEnd;
    if (frameCount > 0) {
        session->appendRecordedFrames(levelFloats.data(), frameCount, writtenFileEnd);
        session->setRecordedDuration(endFrame);
        session->setModified();
    }
    levelFloats.clear();
    return endFrame;
}

void Recording::stopAfterWriteFailure(const std::string& reason)
{
    AppEngineImplementation* engine = getEngine();
    FileManager* store = session->getFileManager();
    const int kept = writtenFrameCount - takeStartFrame;
    const std::string path = store->fileName(store->getRecordingFileKey());
    logf(LogLevel::Error, "Recording stopped: the take could not be written to '%s' (%s); %i frames of it are kept.",
         path.c_str(), reason.c_str(), kept);
    engine->stopAll(0, false);
    if (engine->currentState == this)
        engine->switchToState(AppEngineState::WaitingKind);
    showWriteFailure(reason);
}

void Recording::showWriteFailure(const std::string& reason)
{
    showWhenTickIsOver(QCoreApplication::translate("AppEngine", "Recording stopped because the recording could not "
                                                                "be written to disk (%1). The audio recorded until "
                                                                "then is kept.")
                           .arg(QString::fromStdString(reason)),
                       false);
}

void Recording::showWhenTickIsOver(const QString& text, bool log)
{
    // The tick and enter run inside the render loop with the engine locked, where a modal box must
    // not wait: the box comes from the event loop once they have returned.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [text, log] { showErrorMessage(text, log); }, Qt::QueuedConnection);
    else
        showErrorMessage(text, log);
}

bool Recording::handOnWrittenOrStop(int64_t nanoseconds, int* endFrame)
{
    const int end = handOnWritten(nanoseconds);
    if (endFrame)
        *endFrame = end;
    if (!writeError.empty()) {
        std::string error;
        error.swap(writeError);
        stopAfterWriteFailure(error);
        return false;
    }
    return true;
}

void Recording::writeWhenTicksStall()
{
    AppEngineImplementation* engine = getEngine();
    // Only the main thread switches states and runs this timer, so these need no lock.
    if (!running || !session || engine->currentState != this)
        return;
    const int64_t now = engine->getElapsedNanoseconds();
    if (now - lastWriteClock < diskWriteGapNs)
        return;
    lastWriteClock = now;
    // The hand-over without the engine lock (it never waits for the disk anyway).
    writeTake(now, false);
    // The render thread reads the session's caches under this lock while it draws.
    AppEngineLock lock(*engine->owner);
    handOnWrittenOrStop(now, nullptr);
}

void Recording::onWriterWrote()
{
    writerNoticePosted.store(false, std::memory_order_release);
    AppEngineImplementation* engine = getEngine();
    // Only the main thread switches states and runs this notice, so these need no lock.
    if (!running || !session || engine->currentState != this)
        return;
    const int64_t now = engine->getElapsedNanoseconds();
    // The render thread reads the session's caches under this lock while it draws.
    AppEngineLock lock(*engine->owner);
    handOnWrittenOrStop(now, nullptr);
}

bool Recording::waitUntilWritten(int timeoutMs)
{
    return !writer.isRunning() || writer.waitUntilWritten(timeoutMs);
}

void Recording::prepareTick(int64_t nanoseconds)
{
    if (!running || !session)
        return;
    RecorderBase* recorder = getEngine()->recorderAlias;
    recorderStoppedBeforeWrite = !recorder || !recorder->isRecording();
    lastWriteClock = getEngine()->getElapsedNanoseconds();
    writeTake(nanoseconds, false);
    writtenBeforeTick = true;
}

bool Recording::tick(int64_t nanoseconds)
{
    if (!running || !session)
        return false;
    AppEngineImplementation* engine = getEngine();
    TimeSelectionModel& model = session->getTimeSelection();
    FreqViewModelInput& input = session->getFreqViewModelInput();

    // Asked before the buffers are taken, so that whatever the recorder delivered before it
    // stopped is handed to the writer by this tick. The engine's render-loop tick has handed them
    // over already, without its lock (prepareTick); a tick called on its own hands them over here.
    bool recorderStopped = recorderStoppedBeforeWrite;
    if (!writtenBeforeTick) {
        RecorderBase* recorder = engine->recorderAlias;
        recorderStopped = !recorder || !recorder->isRecording();
        lastWriteClock = engine->getElapsedNanoseconds();
        writeTake(nanoseconds, false);
    }
    writtenBeforeTick = false;
    int endFrame = 0;
    if (!handOnWrittenOrStop(nanoseconds, &endFrame))
        return false;
    // Judged by what was handed over by this tick, not by the clock alone: a main thread that
    // stalled finds the audio that arrived meanwhile waiting here.
    const bool silentInput = !recorderStopped && nanoseconds - lastDeliveryTime >= silentInputLimitNs;

    // The cursor moves every displayed frame although audio arrives in blocks.
    const double now = nanoseconds * 1e-9 * displayRate;
    double elapsed = 0.0;
    if (endFrame >= framesPerDisplayFrame) {
        if (cursorBaseTime < 0.0)
            cursorBaseTime = now;
        else
            elapsed = now - cursorBaseTime;
    }
    int predicted = static_cast<int>(elapsed * framesPerDisplayFrame + cursorBaseFrame);
    if (std::fabs(static_cast<double>(predicted - endFrame)) > 3.0 * framesPerDisplayFrame) {
        cursorBaseTime = now;
        cursorBaseFrame = endFrame;
        predicted = endFrame;
    }

    model.followRecording(endFrame, true, 0, predicted);
    input.syncReticuleFrame(predicted);
    model.setEdgeFollow(input.followLock == 2);

    // The limit counts this take only: earlier takes and loaded audio never trigger a roll-over.
    // The writer's count: the store's own would wait for a write in progress.
    if (clearLimitFrames > 0 && writtenFrameCount - takeStartFrame > clearLimitFrames) {
        restartRecording();
        return running;
    }
    session->updateViews(false);

    const char* silentMessage = nullptr;
    if (silentInput) {
        // The tone generator's input hands over only what plays on it: silence there is no fault
        // of a device, and the user is told what to start instead.
        const bool generator = engine->deviceOptions && engine->deviceOptions->isInputSoundGenerator();
        logf(LogLevel::Warning, "%s delivered nothing for %.1f s; the take ends with %i frames",
             generator ? "The tone generator" : "The recording device", (nanoseconds - lastDeliveryTime) * 1e-9,
             writtenFrameCount - takeStartFrame);
        silentMessage = generator ? silentGeneratorMessage() : silentInputMessage();
    }
    if (recorderStopped || silentInput) {
        if (recorderStopped)
            logf(LogLevel::Warning, "The recording device stopped delivering audio; the take ends with %i frames",
                 writtenFrameCount - takeStartFrame);
        engine->stopAll(0, false);
        // stopAll does nothing before the engine has its players; the take ends all the same.
        if (engine->currentState == this)
            engine->switchToState(AppEngineState::WaitingKind);
        // Queued after the end of the take, so the box shows over the document the take left
        // (an empty take brings back the file it replaced first). A server that stands still
        // also holds the stop: leaving the state has told the user that it does not answer,
        // which says more than the silence.
        if (silentMessage && !serverNotAnsweringTold)
            showWhenTickIsOver(QString::fromUtf8(silentMessage), true);
        return false;
    }
    return running;
}

} // namespace AppEngineStates
