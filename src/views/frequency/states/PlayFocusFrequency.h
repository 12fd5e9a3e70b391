#pragma once
// FreqViewStates::PlayFocusFrequency: a press on a slider line's label plays the line on the note
// sliders' tone channel; moving over other lines' labels plays those instead; the release stops
// the tones.
//
// Threads: main thread only.

#include "Engine/generator/Tone.h"
#include "views/frequency/states/FreqViewState.h"

namespace FreqViewStates {

class PlayFocusFrequency : public FreqViewState
{
public:
    using FreqViewState::FreqViewState;
    bool enter() override;
    bool exit(int nextIndex) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

    Tone tone;
    /// The top line's tone that sounds with the fundamental while playTopLabels is set.
    Tone secondTone;

private:
    void play(const SliderHit& hit, bool on);
};

} // namespace FreqViewStates
