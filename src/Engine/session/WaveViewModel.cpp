#include "Engine/session/WaveViewModel.h"

#include "Engine/session/TimeSelectionModel.h"
#include "Engine/session/WaveViewData.h"

#include <algorithm>

WaveViewModel::WaveViewModel(WaveViewData* source_)
    : source(source_), mainOutput(source_, 0), channelCount(source_ ? source_->getNumLanes() : 1)
{
    for (int channel = 1; channel <= 3; ++channel)
        channelOutputs.push_back(std::make_unique<WaveViewModelOutput>(source_, channel));
}

WaveViewModelOutput* WaveViewModel::getOutput(int index)
{
    if (index >= channelCount) {
        const int reference = index - channelCount;
        if (reference < static_cast<int>(referenceOutputs.size()))
            return referenceOutputs[static_cast<size_t>(reference)].get();
        return &mainOutput;
    }
    if (index >= 1 && index <= 3)
        return channelOutputs[static_cast<size_t>(index - 1)].get();
    return &mainOutput;
}

void WaveViewModel::setReferenceSource(WaveViewData* data)
{
    const int wanted = data ? data->getNumLanes() : 0;
    if (data == referenceSource && static_cast<int>(referenceOutputs.size()) == wanted)
        return;
    referenceSource = data;
    referenceOutputs.clear();
    for (int channel = 0; channel < wanted; ++channel)
        referenceOutputs.push_back(std::make_unique<WaveViewModelOutput>(data, channel));
}

void WaveViewModel::update(const TimeSelectionModel& time, FrameRange frequencyRange_)
{
    secondsPerFrame = time.secondsPerFrame;
    cursorFrame = time.cursorFrame;
    frequencyRange = frequencyRange_;
    selection = time.selection;
    mainOutput.setRange(time.visibleRange);
    const int x = mainOutput.getInvalidRange(0).isEmpty() ? level : std::min(level, 1);
    level = std::min(x, time.visibleRange.level);
}

void WaveViewModel::resetPending()
{
    level = 4;
    mainOutput.clearPending();
}
