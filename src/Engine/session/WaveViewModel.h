#pragma once
// WaveViewModel: the display model of the time ruler of one document window: the seconds per
// frame, the play cursor, the selection and the frequency views' window as the ruler draws them,
// a pending update level (the ViewRange levels: 0 rebuild .. 4 nothing pending), and the outputs
// of the ruler's lanes, all mapped onto the time model's visible range.
//
// Lanes share one index space: 0 .. channelCount - 1 the primary track's summary channels (0 is
// mainOutput, 1 .. 3 channelOutputs), then the reference track's channels.
//
// Threads: main thread; the render thread reads it only while the main thread is blocked.

#include "Engine/session/WaveViewModelOutput.h"
#include "core/FrameRange.h"

#include <memory>
#include <vector>

class TimeSelectionModel;
class WaveViewData;

class WaveViewModel
{
public:
    /// Over the primary track's summary (not owned): the main output, three channel outputs.
    explicit WaveViewModel(WaveViewData* source);

    /// Lane `index`: a reference channel past the primary channels when there is one, else a
    /// channel output for 1 .. 3, else the main output.
    WaveViewModelOutput* getOutput(int index);
    /// The reference track's summary (not owned; null: none); one output per summary channel.
    void setReferenceSource(WaveViewData* data);
    /// Takes the time model's state and the frequency views' window (frames), maps mainOutput
    /// onto the visible range and lowers `level`.
    void update(const TimeSelectionModel& time, FrameRange frequencyRange);
    /// Nothing pending; the main output's cycle ends.
    void resetPending();

    // The names the session code uses.
    void setReference(WaveViewData* data) { setReferenceSource(data); }
    WaveViewData* getReference() const { return referenceSource; }
    WaveViewData* getPrimary() const { return source; }
    void setNumPrimaryLanes(int lanes) { channelCount = lanes; }
    int getNumPrimaryLanes() const { return channelCount; }

    WaveViewData* source; // not owned
    WaveViewModelOutput mainOutput;
    std::vector<std::unique_ptr<WaveViewModelOutput>> channelOutputs;
    WaveViewData* referenceSource = nullptr; // not owned
    std::vector<std::unique_ptr<WaveViewModelOutput>> referenceOutputs;
    int channelCount;
    double secondsPerFrame = 0.1;
    int cursorFrame = -1;
    FrameRange selection;
    FrameRange frequencyRange;
    int level = 1;
};
