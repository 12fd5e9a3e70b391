#include "Engine/session/TimeRulerEventManager.h"

#include "Engine/session/ViewRange.h"
#include "core/ListenerLists.h"

TimeRulerEventManager::TimeRulerEventManager(FileSession* owner_, TimeSelectionModel* selection_,
                                             WaveViewModel* waveModel_, FreqViewModelInput* input_,
                                             FreqViewModelSpectrogram* spectrogram_, ViewRange* range_,
                                             WaveViewModelOutput* waveOutput_, Options::SkarnelOptions* options_)
    : owner(owner_)
    , selection(selection_)
    , waveModel(waveModel_)
    , input(input_)
    , spectrogram(spectrogram_)
    , range(range_)
    , waveOutput(waveOutput_)
    , options(options_)
{
}

bool TimeRulerEventManager::update(int level)
{
    if (range && level <= range->getPendingLevel())
        range->take();
    return false;
}

void TimeRulerEventManager::addFreqViewRangeListener(FreqViewRangeListener* listener)
{
    ListenerLists::addOnce(listeners, listener);
}

void TimeRulerEventManager::removeFreqViewRangeListener(FreqViewRangeListener* listener)
{
    ListenerLists::removeFirst(listeners, listener);
}
