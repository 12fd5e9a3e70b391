#include "Engine/audio/AppEngineStatesPlaybackFile.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineLock.h"
#include "Engine/audio/AudioTimeStretch.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/SliderPlayback.h"
#include "Engine/session/TimeSelectionModel.h"
#include "core/Logger.h"
#include "core/MainApp.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <optional>

namespace AppEngineStates {

namespace {
std::atomic<bool> filePlaybackActive{false};
}

bool isFilePlaybackActive()
{
    return filePlaybackActive.load(std::memory_order_acquire);
}

PlaybackFile::PlaybackFile(AppEngineImplementation* engine) : AppEngineState(engine)
{
    noteTimer.setTimerType(Qt::PreciseTimer);
    noteTimer.setInterval(noteTimerMs);
    QObject::connect(&noteTimer, &QTimer::timeout, [this] { soundNotesBetweenTicks(); });
}

PlaybackFile::~PlaybackFile()
{
    sliderPlayback.reset();
}

QBasicMutex* PlaybackFile::playbackMutex() const
{
    return &getEngine()->playerMutexes[2];
}

int PlaybackFile::fadeFramesFor(FileSession* target) const
{
    const int rate = target ? target->getSamplingRate() : 0;
    if (rate <= 0)
        return 0;
    // fadeInOutTimeMs2 / 1000 / seconds per frame, rounded half away from zero.
    return static_cast<int>(std::lround(getEngine()->options.fadeInOutTimeMs2 / 1000.0 * rate));
}

void PlaybackFile::applyGain()
{
    const DeviceOptionsManager& devices = *getEngine()->deviceOptions;
    const float gain = devices.playbackVolume * devices.playbackVolume * devices.recordingPlaybackVolume *
                       devices.recordingPlaybackVolume;
    fadeController.setGain(gain);
}

double PlaybackFile::playbackSpeed() const
{
    return AudioTimeStretch::usableSpeed(getEngine()->options.playbackSpeed);
}

bool PlaybackFile::keepsPitch() const
{
    return getEngine()->options.useTimeStretchPlayback;
}

void PlaybackFile::prepareSpeedStage()
{
    const double speed = playbackSpeed();
    if (speed == 1.0)
        return;
    WaveFormat format;
    {
        QMutexLocker lock(playbackMutex());
        format = fadeController.getWaveFormat();
    }
    const int rate = static_cast<int>(format.samplesPerSec);
    if (!speedStage.fits(format.channels, rate, speed))
        speedStage.prepare(format.channels, rate, speed);
}

PlayerSource* PlaybackFile::sourceForSpeed()
{
    const double speed = playbackSpeed();
    if (speed == 1.0)
        return &fadeController;
    speedStage.start(speed, keepsPitch());
    return &speedStage;
}

void PlaybackFile::clearFit()
{
    cursorFit.reset();
    restartFit = true;
}

void PlaybackFile::configure(FileSession* target, bool seek)
{
    FileManager* store = target->getFileManager();
    fadeController.setSourceId(target->getSessionId());
    fadeController.setSource(&target->getImplementation()->getPrimaryCache());
    const WaveFormat* format = store->getFormat();
    fadeController.setFormat(format ? *format : WaveFormat(), getEngine()->deviceOptions->outputLatency, 0);
    fadeController.setFadeLength(fadeFramesFor(target), false);
    if (seek)
        fadeController.seekWithFade(target->getTimeSelection().getCursor(), target->getSessionId(), 0);
    applyGain();
    const FrameRange selection = target->getTimeSelection().getSelection();
    fadeController.setSelection(selection.start, selection.end);
    fadeController.setFileLength(store->getFrameCount());
    fadeController.setLoop(getEngine()->options.loopSelection);
}

bool PlaybackFile::enter()
{
    AppEngineImplementation* engine = getEngine();
    player = engine->filePlayer.get();
    filePlaybackActive.store(true, std::memory_order_release);
    session = engine->currentSession;
    if (!session || !player)
        return true; // nothing to play: the first tick ends the state
    FreqViewModelInput& input = session->getFreqViewModelInput();
    input.synchronizeReticule();
    FileManager* store = session->getFileManager();
    store->preparePlayback();
    FileSessionOperations::ResetUseHoverCursor hover;
    engine->applyToFileSessions(hover, true);

    // Playing from the end would end at once: start over from the beginning.
    if (session->getTimeSelection().getCursor() >= input.getAnalysisFrameCount())
        engine->moveToFrame(0, true);
    else
        positionJumped = false;

    endFrame = store->getFrameCount();
    holdCursor = false;
    syncReticule = false;
    const FrameRange selection = session->getTimeSelection().getSelection();
    selectionStart = selection.start;
    selectionEnd = selection.end;
    stopping = false;
    active = true;
    drainStartNs = -1;
    endReported.store(false, std::memory_order_release);

    {
        QMutexLocker lock(playbackMutex());
        configure(session, true);
        fadeController.reset(false);
        lastSeekFrame = lastCursorFrame = fadeController.getReportedPos();
    }
    // The read-ahead runs before the first buffer is asked for. Without it the audio thread has
    // nothing it may play (it never reads the store itself): then playback does not start.
    if (!store->startPlaybackFeed(fadeController.getReportedPos())) {
        logError("Playback: the document has no playback format; its read-ahead did not start and "
                 "playback is not started");
        {
            QMutexLocker lock(playbackMutex());
            session = nullptr;
        }
        filePlaybackActive.store(false, std::memory_order_release);
        return false;
    }
    store->setPlaybackLoopStart(fadeController.getSelection().isEmpty() ? -1 : fadeController.getSelection().start);
    prepareSpeedStage();
    {
        QMutexLocker lock(playbackMutex());
        player->setSource(sourceForSpeed());
        player->setSourceHasMore(true);
    }
    player->start(true);

    sliderPlayback.reset();
    notesFrame = tickCursorFrame = session->getTimeSelection().getCursor();
    if (session->getSliderData().playbackPlay) {
        sliderPlayback = std::make_unique<SliderPlayback>(engine->toneDispatcher, session->getSliderData());
        noteTimer.start();
    }

    clearFit();
    if (MainApp* app = engine->mainApp)
        app->setContinuousRendering(true);
    engine->setPlaybackKeepAwake(true);
    return true;
}

void PlaybackFile::exit()
{
    AppEngineImplementation* engine = getEngine();
    filePlaybackActive.store(false, std::memory_order_release);
    noteTimer.stop();
    sliderPlayback.reset();
    if (MainApp* app = engine->mainApp)
        app->setContinuousRendering(false);
    // stopAll stopped the player or gave it the pre-rendered stop fade, which reads no store. A
    // seek into another session started that one's feed too: every feed stops.
    for (FileSession* open : engine->fileSessions)
        open->getFileManager()->stopPlaybackFeed();
    {
        QMutexLocker lock(playbackMutex());
        session = nullptr;
    }
    engine->playGuardTimer.restart();
    engine->setPlaybackKeepAwake(false);
}

void PlaybackFile::goToStart()
{
    getEngine()->moveToFrame(0, true);
}

void PlaybackFile::onPlayCommand(int stop)
{
    getEngine()->stopAll(stop, true);
}

void PlaybackFile::onRecordCommand()
{
    getEngine()->startRecording();
}

void PlaybackFile::moveCursorTo(int frame, int flag, int seek, int last)
{
    (void)flag;
    getEngine()->owner->setCursorFrame(frame, false, seek != 0, last != 0);
}

void PlaybackFile::resume()
{
    getEngine()->startPlayback(0);
}

void PlaybackFile::onVolumeChanged()
{
    QMutexLocker lock(playbackMutex());
    applyGain();
}

void PlaybackFile::setSelection(int start, int end)
{
    AppEngineImplementation* engine = getEngine();
    QMutexLocker lock(playbackMutex());
    if (!session || engine->currentSession != session)
        return;
    selectionStart = start;
    selectionEnd = end;
    fadeController.setSelection(start, end);
    session->getFileManager()->setPlaybackLoopStart(end > start ? start : -1);
}

void PlaybackFile::setLoop()
{
    QMutexLocker lock(playbackMutex());
    fadeController.setLoop(getEngine()->options.loopSelection);
}

void PlaybackFile::stopWithFade(int64_t value, bool fadeOut)
{
    (void)value;
    (void)fadeOut;
    // Room for the tail before the lock is taken: a running fade-out, the stop's own fade and a
    // part before a window at most -- played through the speed stage, what the stage holds and
    // all of that at the playback speed.
    int channels = 1;
    {
        QMutexLocker lock(playbackMutex());
        channels = std::max<int>(1, fadeController.getWaveFormat().channels);
        int room = 2 * fadeController.getFadeLength() + 8192;
        if (player && player->getSource() == &speedStage)
            room = speedStage.maxOutputFrames(room);
        fadeBuffer.reserve(static_cast<unsigned>(room * channels));
    }
    float* tail = nullptr;
    int frames = 0;
    PlayerSource* tailSource = &fadeController;
    {
        QMutexLocker lock(playbackMutex());
        stopping = true;
        frames = fadeController.queueFadeOutAndStop();
        channels = std::max<int>(1, fadeController.getWaveFormat().channels);
        if (frames > 0 && player) {
            if (player->getSource() == &speedStage) {
                tailSource = &speedStage;
                frames = speedStage.maxOutputFrames(frames);
            }
            // The player plays the tail from the fade buffer from now on; the controller (and
            // the stage) are this thread's alone, so the tail is rendered below without the lock
            // the audio callback takes (the callback plays each piece once it is there).
            tail = fadeBuffer.prepareFilledLater(static_cast<unsigned>(frames * channels), 0);
            player->setSource(&fadeBuffer);
        }
    }
    // The whole tail is rendered now, so the stop does not depend on further callbacks of a
    // source whose session may go away; the player plays it and ends.
    int done = 0;
    for (bool more = true; tail && more && done < frames;) {
        const int n = std::min(frames - done, stopRenderPieceFrames);
        more = tailSource->render(tail + static_cast<size_t>(done) * static_cast<size_t>(channels),
                                  static_cast<unsigned>(n * channels), static_cast<unsigned>(n));
        // The controller's tail is exactly `frames` long; the stage's ends when it has played out.
        more = more || tailSource == &fadeController;
        done += n;
        fadeBuffer.markFilled(static_cast<unsigned>(done * channels));
    }
    QMutexLocker lock(playbackMutex());
    if (tail && done < frames)
        fadeBuffer.endAt(static_cast<unsigned>(done * channels));
    endFrame = fadeController.getReportedPos();
    if (session)
        session->getFreqViewModelInput().freezeRange();
}

void PlaybackFile::seekTo(int frame, int flag)
{
    AppEngineImplementation* engine = getEngine();
    FileSession* other = engine->currentSession;
    if (session && other && other != session) {
        // Opening another document's files and starting its read-ahead touch the disk: done
        // before taking the lock the audio callback takes, so the callback never waits for it.
        other->getImplementation()->prepareForPlayback(other->getViewData());
        FileManager* store = other->getFileManager();
        store->preparePlayback();
        if (!store->startPlaybackFeed(frame)) {
            // Its audio could not be read ahead: playback stays with the document it plays.
            logError("Playback: the document has no playback format; its read-ahead did not start and "
                     "playback does not move to it");
            return;
        }
    }
    QMutexLocker lock(playbackMutex());
    positionJumped = true;
    clearFit();
    if (!session)
        return;
    if (other == session) {
        if (frame == fadeController.getReportedPos())
            return;
        lastSeekFrame = lastCursorFrame = frame;
        session->getFileManager()->hintPlaybackFrame(frame);
        fadeController.seekWithFade(frame, session->getSessionId(), 0);
        if (flag) {
            session->getFreqViewModelInput().setRangeFrozen(true);
            syncReticule = false;
        }
        return;
    }
    if (!other)
        return;
    lastSeekFrame = lastCursorFrame = frame;
    fadeController.seekWithFade(frame, other->getSessionId(), fadeFramesFor(other));
    // The previous session's feed runs on until playback ends: the audio thread reads it until
    // the fade-in into the new session begins.
    session = other;
}

void PlaybackFile::onPlaybackSettingsChanged()
{
    if (!session || !player || stopping)
        return;
    const double speed = playbackSpeed();
    const bool pitch = keepsPitch();
    WaveFormat format;
    {
        QMutexLocker lock(playbackMutex()); // a rebinding on the audio thread sets it
        format = fadeController.getWaveFormat();
    }
    const int channels = format.channels;
    const int rate = static_cast<int>(format.samplesPerSec);
    PlayerSource* playing = player->getSource();
    if (playing == &speedStage && !speedStage.fits(channels, rate, speed)) {
        // A speed beyond the stage's room: the controller plays by itself while the stage grows
        // (it allocates), then the stage starts afresh; what it held is skipped.
        {
            QMutexLocker lock(playbackMutex());
            player->setSource(&fadeController);
        }
        playing = &fadeController;
    }
    if (playing == &fadeController)
        prepareSpeedStage();
    QMutexLocker lock(playbackMutex());
    if (playing == &speedStage) {
        // What the stage holds plays at the new speed: nothing is skipped or played twice; at
        // speed 1 the stage passes the samples through unchanged.
        speedStage.changeSpeed(speed, speed == 1.0 ? false : pitch);
    } else if (playing == &fadeController && speed != 1.0) {
        speedStage.start(speed, pitch);
        player->setSource(&speedStage);
    } else {
        return;
    }
    // The cursor moves at another pace now.
    clearFit();
}

void PlaybackFile::onSelectionFinished()
{
    AppEngineImplementation* engine = getEngine();
    clearFit();
    if (player && player->isActive(true))
        return;
    engine->startPlayback(0);
}

void PlaybackFile::onPlayerStatusChanged(int status)
{
    AppEngineImplementation* engine = getEngine();
    if (!session || !player)
        return;
    if (status == 1) {
        endFrame = session->getFileManager()->getFrameCount();
        if (player->getSource() != &speedStage)
            prepareSpeedStage();
        {
            QMutexLocker lock(playbackMutex());
            fadeController.activate();
            drainStartNs = -1;
            lastSeekFrame = lastCursorFrame = fadeController.getReportedPos();
            player->setSource(sourceForSpeed());
            player->setSourceHasMore(true);
        }
        player->start(true);
        active = true;
        onFadeOutFinished();
        return;
    }
    int position = 0;
    {
        QMutexLocker lock(playbackMutex());
        position = fadeController.getReportedPos();
    }
    session->getTimeSelection().setCursor(position);
    if (TimeRulerEventManager* events = session->getTimeRulerEventManager())
        events->update(true);
    if (!engine->settingCurrentSession)
        engine->stopAll(0, false);
}

bool PlaybackFile::tick(int64_t nanoseconds)
{
    AppEngineImplementation* engine = getEngine();
    if (!session || !active || engine->isBusy())
        return false;
    FileSession* played = session;
    TimeSelectionModel& time = played->getTimeSelection();
    FreqViewModelInput& input = played->getFreqViewModelInput();
    int cursorValue = 0;
    {
        QMutexLocker lock(playbackMutex());
        const int pos = fadeController.getReportedPos();
        if (stopping)
            return false;
        if (!fadeController.isActive() && fadeController.getJobCount() == 0) {
            if (isDraining(nanoseconds))
                return false;
            lock.unlock();
            if (engine->mainApp)
                reportEnd();
            else
                onPlayerStatusChanged(0); // nobody to queue the end through
            return false;
        }
        if (restartFit) {
            fitOriginNs = nanoseconds;
            restartFit = false;
        }
        const double seconds = (nanoseconds - fitOriginNs) * 1e-9;
        if (played->getViewData().animation.isRunning()) {
            clearFit();
        } else {
            if (holdCursor)
                cursorFit.reset();
            else if (pos > 0)
                cursorFit.add(seconds, pos);
            if (syncReticule) {
                input.synchronizeReticule();
                syncReticule = false;
            }
            if (input.isRangeFrozen()) // the user holds the analysis view still
                return true;
            const int predicted = cursorFit.count < 3
                                      ? pos
                                      : static_cast<int>(std::trunc(cursorFit.slope * seconds + cursorFit.intercept));
            const int anchor = time.getCursor();
            const int target = positionJumped ? predicted : std::max(anchor, predicted);
            if (target < input.getTotalFrames()) {
                time.setCursor(std::min(cursorLimit(pos), target));
            } else {
                time.setCursor(input.getTotalFrames());
            }
            positionJumped = false;
            cursorValue = target;
        }
    }
    (void)cursorValue;
    if (sliderPlayback) {
        // A cursor that went back (a loop, a seek, the user) takes the notes back with it.
        const int cursor = time.getCursor();
        soundNotesAt(cursor, cursor < tickCursorFrame);
        tickCursorFrame = cursor;
    }
    played->updateViews(true);
    for (FileSession* other : engine->fileSessions)
        if (other != played)
            other->updateViews(false);
    return true;
}

int PlaybackFile::cursorLimit(int pos) const
{
    if (selectionEnd > selectionStart && pos < selectionEnd)
        return std::min(selectionEnd - 1, endFrame);
    return endFrame;
}

void PlaybackFile::soundNotesAt(int frame, bool back)
{
    if (!sliderPlayback || !session)
        return;
    if (!back && frame < notesFrame)
        frame = notesFrame;
    notesFrame = frame;
    sliderPlayback->update(frame * session->getImplementation()->getSecondsPerFrame());
}

void PlaybackFile::soundNotesBetweenTicks()
{
    // Under the engine lock, as the tick: the render thread reads the sliders and the tones.
    AppEngineImplementation* engine = getEngine();
    std::optional<AppEngineLock> engineLock;
    if (engine->owner)
        engineLock.emplace(*engine->owner);
    if (!sliderPlayback || !session || !active || engine->isBusy())
        return;
    int frame = 0;
    {
        QMutexLocker lock(playbackMutex());
        // A jump is the tick's to take (the reported position may still be the old one); a held
        // cursor (a stop's fade) and the end leave the notes as they are.
        if (stopping || positionJumped || holdCursor || !fadeController.isActive())
            return;
        const int pos = fadeController.getReportedPos();
        frame = std::min(cursorLimit(pos), pos);
    }
    if (frame > notesFrame)
        soundNotesAt(frame, false);
}

// ---------------------------------------------------------------- audio thread

void PlaybackFile::onStopFadeStarted()
{
    holdCursor = true;
}

void PlaybackFile::onFadeOutFinished()
{
    holdCursor = false;
    syncReticule = true;
}

void PlaybackFile::onLoopRestart()
{
    const int restart = selectionEnd > selectionStart ? selectionStart : 0;
    positionJumped = true;
    clearFit();
    lastSeekFrame = lastCursorFrame = restart;
}

bool PlaybackFile::isDraining(int64_t nanoseconds)
{
    if (!player || !player->isActive(false)) // the stream completed by itself
        return false;
    if (drainStartNs < 0)
        drainStartNs = nanoseconds;
    // A stream whose player listener keeps it running never completes: the wait is bounded.
    const int limitMs = getEngine()->deviceOptions->outputLatency + drainMarginMs;
    if (nanoseconds - drainStartNs < int64_t(limitMs) * 1000000)
        return true;
    logf(LogLevel::Warning, "Playback: the stream did not play out its last buffers within %i ms; stopping it",
         limitMs);
    return false;
}

void PlaybackFile::onPlaybackEnded()
{
    // Inside a render the controller has only just rendered its last frames; the stream goes on
    // to play them, and its end (the finished callback, or the tick) reports it then.
    if (player && player->isActive(false))
        return;
    reportEnd();
}

void PlaybackFile::reportEnd()
{
    AppEngineImplementation* engine = getEngine();
    if (engine->settingCurrentSession)
        return;
    // Once per playback: the end crosses to the main thread as a queued signal.
    if (endReported.exchange(true, std::memory_order_acq_rel))
        return;
    if (MainApp* app = engine->mainApp)
        app->emitPlayerThreadEnded(0);
}

bool PlaybackFile::onSourceChanged(const WaveFormat* format)
{
    FileSession* target = session;
    const WaveFormat* own = target ? target->getFileManager()->getFormat() : nullptr;
    if (target && own && format && own->samplesPerSec == format->samplesPerSec && own->channels == format->channels) {
        configure(target, false);
        return false;
    }
    if (player)
        player->setFinishStatus(1);
    active = false;
    return true;
}

} // namespace AppEngineStates
