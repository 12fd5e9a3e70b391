#pragma once
// FreqViewStates::FreqViewWaitState: the frequency pane between drags. It hit-tests every move
// (cursor shape, highlights, the crosshair and the slider layer), dispatches presses by the hit
// part to the drag states, zooms with the wheel and walks through the note sliders with the
// arrow keys.
//
// Threads: main thread only.

#include "views/framework/WaitStateTempl.h"
#include "views/frequency/states/FreqViewState.h"

namespace FreqViewStates {

class FreqViewWaitState : public WaitStateTempl<FreqViewState>
{
public:
    using WaitStateTempl<FreqViewState>::WaitStateTempl;

    bool enter() override;
    bool exit(int nextIndex) override;
    bool onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& point) override;
    bool onKeyDown(int key, int repeatCount, Qt::KeyboardModifiers modifiers) override;
    bool onMouseLeave() override;

private:
    /// A press on a line's label: plays the line (state 4), or with Command toggles its sound.
    void pressOnSliderLabel(Qt::KeyboardModifiers modifiers);
    /// A press on a filter band's control: its action (delete, inclusive, exclusive, enable,
    /// solo), then the band drag (state 10), or the strength drag (state 11) for the slider.
    void pressOnFilter(const SliderHit& hit);
    bool resizeHighlighted = false;
};

} // namespace FreqViewStates
