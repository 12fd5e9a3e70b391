#pragma once
// TimeRulerMarkers::FreqViewMarker: the frequency views' window drawn as a mark on the time ruler.
// Moving the mark moves the window of the session's FreqViewModelInput; its position is the
// visible columns times the hop, its secondary range the pending (requested) columns.
//
// Units: frames. Threads: main thread, with the session's time model that owns it.

#include "Engine/session/TimeRulerMarker.h"

class FreqViewModelInput;

namespace TimeRulerMarkers {

class FreqViewMarker final : public TimeRulerMarker
{
public:
    /// Over the session's frequency-view input (not owned).
    explicit FreqViewMarker(FreqViewModelInput* input);

    /// With recompute: the ends ordered, the window set through setFrameRangeAndHop, and the
    /// first frame of its first pending column answered. Without: the range as given through
    /// setFrameRange, and its start answered.
    int setPosition(const FrameRange& range, bool recompute) override;
    /// The window is picked: the input is marked dirty at level 3.
    void select() override;
    FrameRange position() const override;
    FrameRange secondaryRange() const override;
    /// Passed on to the input as a dirty level.
    void updateView(int level) override;

private:
    FreqViewModelInput* input; // not owned
};

} // namespace TimeRulerMarkers
