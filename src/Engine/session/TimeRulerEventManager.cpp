#include "Engine/session/TimeRulerEventManager.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/session/ViewRange.h"
#include "Engine/session/WaveViewModel.h"
#include "Engine/session/WaveViewModelOutput.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/viewmodel/FreqViewRangeListener.h"
#include "Engine/viewmodel/PitchUpdater.h"
#include "Engine/viewmodel/PlaybackCursorListener.h"
#include "Engine/viewmodel/TimeRulerListener.h"
#include "Engine/viewmodel/WaveViewRangeListener.h"
#include "core/ListenerLists.h"

#include <algorithm>

namespace TimeRulerEventManagerDetail {

// Every listener of a copy of the list: a listener may unregister itself while it is told.
template <typename T, typename F>
void notifyAll(const std::vector<T*>& list, F call)
{
    const std::vector<T*> current = list;
    for (T* listener : current)
        call(listener);
}

} // namespace TimeRulerEventManagerDetail

using TimeRulerEventManagerDetail::notifyAll;

TimeRulerEventManager::TimeRulerEventManager(FileSession* session_, TimeSelectionModel* time_,
                                             WaveViewModel* waveModel_, FreqViewModelInput* frequencyModel_,
                                             FreqViewModelSpectrogram* spectrogram_, FreqViewModelSpectrum* spectrum,
                                             ViewRange* waveRange_, WaveViewModelOutput* waveOutput_,
                                             Options::SkarnelOptions* options_)
    : session(session_)
    , time(time_)
    , waveModel(waveModel_)
    , frequencyModel(frequencyModel_)
    , spectrogram(spectrogram_)
    , waveRange(waveRange_)
    , waveOutput(waveOutput_)
    , options(options_)
    , spectrumRelay(spectrum)
    , spectrogramThread(this, spectrogram_)
    , spectrumThread(this, spectrum)
{
    if (session) {
        pitchUpdater = std::make_unique<PitchUpdater>(this);
        spectrumRelay.addListener(pitchUpdater.get());
    }
}

TimeRulerEventManager::~TimeRulerEventManager()
{
    if (pitchUpdater)
        spectrumRelay.removeListener(pitchUpdater.get());
    // The members then go in reverse order: the spectrum thread, the spectrogram thread, the
    // PitchUpdater, the relays.
}

void TimeRulerEventManager::restoreVoiceNote()
{
    if (pitchUpdater)
        pitchUpdater->onSpectrumUpdated();
}

bool TimeRulerEventManager::spectrumWanted() const
{
    if (hasSpectrumPane || spectrumForced)
        return true;
    if (!options)
        return false;
    return options->snapMode == 2 || options->analyzerDisplayType->trackPitchNoteDispatch;
}

bool TimeRulerEventManager::update(bool syncReticule)
{
    if (!enabled)
        return false;
    FreqViewModelInput& input = *frequencyModel;
    if (syncReticule || input.followLock == 1)
        input.syncReticuleColumn(time->cursorFrame);
    input.applyPendingRange();
    const int h = input.hop;
    const FrameRange visible(h * input.visibleColumnRange.start, h * input.visibleColumnRange.end);
    const int marker = input.spectrumFrame;
    const int level = input.getDirtyLevel();
    if (!time->frameDragActive)
        waveModel->update(*time, visible);

    const bool wanted = spectrumWanted();
    const bool hover = !input.useHoverCursor;
    const int halfWindow = input.windowSize / 2;
    const int analysed = input.getAnalysisFrameCount();
    const int cursor = time->cursorFrame;
    if (level <= 7) {
        if (level == 7) {
            notifyAll(freqViewRangeListeners, [](FreqViewRangeListener* l) { l->onMinorUpdate(); });
        } else if (level == 6) {
            // The pointer hovers: the spectrum follows it, the panes show the hover cursor, and
            // nothing else of this pass is done.
            const int at = visible.start <= marker && marker < visible.end ? marker : waveModel->cursorFrame;
            if (wanted && (!session || (options && options->enableHoverSpectrum)))
                spectrumThread.requestSpectrum(at + halfWindow, analysed, false, false);
            const double seconds = marker >= 0 ? marker * time->secondsPerFrame : -1.0;
            notifyAll(freqViewRangeListeners, [&](FreqViewRangeListener* l) { l->onFreqViewCursorMoved(marker, seconds); });
            notifyAll(waveViewRangeListeners, [&](WaveViewRangeListener* l) { l->onWaveViewCursorMoved(marker, seconds); });
            notifyAll(timeRulerListeners, [&](TimeRulerListener* l) { l->onTimeRulerCursorMoved(seconds); });
            input.markClean();
            return false;
        } else if (level == 5) {
            if (wanted) {
                const int frame = recordingActive ? std::min(cursor + halfWindow, analysed) : cursor + halfWindow;
                spectrumThread.requestSpectrum(frame, analysed, hover, false);
            }
        } else {
            if (hasSpectrogramPane)
                spectrogramThread.requestUpdate(input);
            if (wanted) {
                const int frame = recordingActive ? std::min(cursor, analysed) : cursor + halfWindow;
                spectrumThread.requestSpectrum(frame, analysed, hover, true);
            }
        }
    }

    waveRange->setRange(visible);
    if (time->alignWaveWithFrequencyView && input.getDisplayMode()->sharesWaveTimeAxis(visible))
        waveRange->setExtent(input.visibleColumnRange.length(), false, true);
    else
        waveRange->setExtent(waveRange->width, false, false);

    WaveViewRangeRecord record;
    record.frameSpan = waveRange->frameSpan;
    record.centreFrame = waveRange->centreFrame;
    record.pixelsPerFrame = waveRange->pixelsPerFrame;
    record.framesPerPixel = waveRange->framesPerPixel;
    record.centrePixel = waveRange->centrePixel;
    if (waveRange->level != ViewRange::nothingPending || level < FreqViewModelInput::nothingPending) {
        if (waveRange->level == 3) {
            notifyAll(waveViewRangeListeners, [](WaveViewRangeListener* l) { l->onCursorOnlyChanged(); });
        } else {
            time->visibleRange.invalidate(2);
            waveOutput->setRange(*waveRange);
            const double secondsPerColumn = waveOutput->framesPerColumn * waveModel->secondsPerFrame;
            record.time[0] = waveOutput->columnRange.start * secondsPerColumn;
            record.time[1] = waveOutput->columnRange.end * secondsPerColumn;
            record.frameSpan = waveOutput->frameSpan;
            record.centreFrame = waveOutput->centreFrame;
            record.pixelsPerFrame = waveOutput->pixelsPerFrame;
            record.framesPerPixel = waveOutput->framesPerPixel;
            record.centrePixel = waveOutput->centrePixel;
            notifyAll(waveViewRangeListeners, [&](WaveViewRangeListener* l) { l->onWaveViewRangeChanged(record); });
        }
    }
    waveRange->frameSpan = record.frameSpan;
    waveRange->centreFrame = record.centreFrame;
    waveRange->pixelsPerFrame = record.pixelsPerFrame;
    waveRange->framesPerPixel = record.framesPerPixel;
    waveRange->centrePixel = record.centrePixel;
    const WaveViewModelOutput& ruler = waveModel->mainOutput;
    ViewRange& timeRange = time->visibleRange;
    timeRange.frameSpan = ruler.frameSpan;
    timeRange.centreFrame = ruler.centreFrame;
    timeRange.pixelsPerFrame = ruler.pixelsPerFrame;
    timeRange.framesPerPixel = ruler.framesPerPixel;
    timeRange.centrePixel = ruler.centrePixel;

    if (timeRange.level != ViewRange::nothingPending) {
        const int rulerLevel = timeRange.level;
        waveModel->level = std::min(waveModel->level, rulerLevel);
        if (rulerLevel < 2)
            notifyAll(timeRulerListeners, [](TimeRulerListener* l) { l->onTimeRulerRangeChanged(); });
        else
            notifyAll(timeRulerListeners, [](TimeRulerListener* l) { l->onTimeRulerChanged(); });
    }

    if (!time->frameDragActive)
        waveModel->resetPending();
    waveOutput->clearPending();

    input.applyPendingRange();
    waveRange->set(visible, waveRange->extent);
    if (!time->frameDragActive) {
        time->snapshot(true);
        timeRange.markClean();
    }
    input.markClean();
    waveRange->markClean();
    notifyCursorChange();
    return false;
}

void TimeRulerEventManager::updateTimeRuler(bool full)
{
    if (full)
        time->visibleRange.invalidate(0);
    const FreqViewModelInput& input = *frequencyModel;
    const FrameRange pending(input.hop * input.pendingColumnRange.start, input.hop * input.pendingColumnRange.end);
    time->snapshot(false);
    time->visibleRange.markClean();
    waveModel->update(*time, pending);
    const WaveViewModelOutput& ruler = waveModel->mainOutput;
    ViewRange& timeRange = time->visibleRange;
    timeRange.frameSpan = ruler.frameSpan;
    timeRange.centreFrame = ruler.centreFrame;
    timeRange.pixelsPerFrame = ruler.pixelsPerFrame;
    timeRange.framesPerPixel = ruler.framesPerPixel;
    timeRange.centrePixel = ruler.centrePixel;
    if (waveModel->level < 2)
        notifyAll(timeRulerListeners, [](TimeRulerListener* l) { l->onTimeRulerRangeChanged(); });
    else
        notifyAll(timeRulerListeners, [](TimeRulerListener* l) { l->onTimeRulerChanged(); });
    notifyCursorChange();
}

void TimeRulerEventManager::notifyCursorChange()
{
    if (time->cursorFrame == lastCursor && time->cursorTag == lastCursorTag)
        return;
    lastCursor = time->cursorFrame;
    lastCursorTag = time->cursorTag;
    notifyAll(cursorListeners, [](PlaybackCursorListener* l) { l->onPlaybackCursorMoved(); });
}

void TimeRulerEventManager::stopUpdateThreads()
{
    spectrogramThread.stop();
    spectrumThread.stop();
}

bool TimeRulerEventManager::hasWorkInFlight()
{
    if (!enabled)
        return false;
    // Level 5 and below reach the threads (the spectrum at the cursor, the spectrogram's range);
    // a hover or a long-term average alone does not.
    if (frequencyModel->getDirtyLevel() <= 5 || waveRange->level != ViewRange::nothingPending)
        return true;
    // The thread's state first: a result it posted before going idle is then already counted by
    // the relay.
    if (!spectrogramThread.isIdle() || spectrogramRelay.hasUndelivered())
        return true;
    if (hasSpectrogramPane && spectrogramThread.hasColumnsForPainter())
        return true;
    return !spectrumThread.isIdle() || spectrumRelay.hasUndelivered();
}

void TimeRulerEventManager::setSynchronous(bool on)
{
    if (on)
        stopUpdateThreads();
    spectrogramThread.setSynchronous(on);
    spectrumThread.setSynchronous(on);
}

void TimeRulerEventManager::setSpectrogramConverter(LinLogConverter* converter)
{
    spectrogramThread.setAxisSource(converter);
}

void TimeRulerEventManager::notifyFreqViewRangeChanged(FrameRange range)
{
    const double seconds[2] = {range.start * time->secondsPerFrame, range.end * time->secondsPerFrame};
    notifyAll(freqViewRangeListeners, [&](FreqViewRangeListener* l) { l->onFreqViewRangeChanged(&range, seconds); });
}

void TimeRulerEventManager::notifyFreqViewRangeListeners()
{
    notifyAll(freqViewRangeListeners, [](FreqViewRangeListener* l) { l->onCursorSet(); });
}

void TimeRulerEventManager::onSpectrogramUpdated(const FrameRange& frames)
{
    spectrogramRelay.post(frames);
}

void TimeRulerEventManager::onEggHistoryUpdated(const FrameRange& frames)
{
    emit eggHistoryRelay.updatedEggHistory(frames);
}

void TimeRulerEventManager::onSpectrumUpdated()
{
    spectrumRelay.post();
}

void TimeRulerEventManager::addPlaybackCursorListener(PlaybackCursorListener* listener)
{
    ListenerLists::addOnce(cursorListeners, listener);
}

void TimeRulerEventManager::removePlaybackCursorListener(PlaybackCursorListener* listener)
{
    ListenerLists::removeFirst(cursorListeners, listener);
}

void TimeRulerEventManager::addFreqViewRangeListener(FreqViewRangeListener* listener)
{
    ListenerLists::addOnce(freqViewRangeListeners, listener);
}

void TimeRulerEventManager::removeFreqViewRangeListener(FreqViewRangeListener* listener)
{
    ListenerLists::removeFirst(freqViewRangeListeners, listener);
}

void TimeRulerEventManager::addFreqViewRangeThreadListener(FreqViewRangeThreadListener* listener)
{
    spectrogramRelay.addListener(listener);
}

void TimeRulerEventManager::removeFreqViewRangeThreadListener(FreqViewRangeThreadListener* listener)
{
    spectrogramRelay.removeListener(listener);
}

void TimeRulerEventManager::addSpectrumUpdateUIListener(SpectrumUpdateUIListener* listener)
{
    spectrumRelay.addListener(listener);
}

void TimeRulerEventManager::removeSpectrumUpdateUIListener(SpectrumUpdateUIListener* listener)
{
    spectrumRelay.removeListener(listener);
}

void TimeRulerEventManager::addWaveViewRangeListener(WaveViewRangeListener* listener)
{
    ListenerLists::addOnce(waveViewRangeListeners, listener);
}

void TimeRulerEventManager::removeWaveViewRangeListener(WaveViewRangeListener* listener)
{
    ListenerLists::removeFirst(waveViewRangeListeners, listener);
}

void TimeRulerEventManager::addTimeRulerListener(TimeRulerListener* listener)
{
    ListenerLists::addOnce(timeRulerListeners, listener);
}

void TimeRulerEventManager::removeTimeRulerListener(TimeRulerListener* listener)
{
    ListenerLists::removeFirst(timeRulerListeners, listener);
}

void TimeRulerEventManager::addEggHistoryListener(EggHistoryListener* listener)
{
    eggHistoryRelay.addListener(listener);
}

void TimeRulerEventManager::removeEggHistoryListener(EggHistoryListener* listener)
{
    eggHistoryRelay.removeListener(listener);
}
