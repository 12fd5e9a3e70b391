#pragma once
// AmbitusViewStates: the voice-range chart's mouse states. AVWaitState (index 0) gives pointer
// feedback over the ranges, shows the floating profile controls and the status-bar readout;
// AVPlayActiveRangeTone (index 1) sounds the pressed range's tone on channel 0 of the tone
// dispatcher until the left button is released, switching the tone when the pointer moves onto
// another range. The view is the tone's sender, so it is not told of its own change.
//
// Threads: main (GUI) thread only.

#include "views/framework/GuiState.h"

class AmbitusView;
class GuiControllerQt;
struct Tone;

namespace AmbitusViewStates {

class AmbitusViewState : public GuiState
{
public:
    AmbitusViewState(GuiControllerQt* controller, AmbitusView* view) : GuiState(controller), view(view) {}
    /// Back to the wait state.
    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

protected:
    AmbitusView* view; // not owned
};

class AVWaitState : public AmbitusViewState
{
public:
    using AmbitusViewState::AmbitusViewState;
    bool enter() override { return true; }
    bool exit(int) override { return true; }
    bool onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
};

class AVPlayActiveRangeTone : public AmbitusViewState
{
public:
    using AmbitusViewState::AmbitusViewState;
    bool enter() override;
    bool exit(int nextIndex) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    double sounding() const { return toneHz; }

    /// The tone a range plays: key 0, extra 0, the frequency.
    static Tone rangeTone(double hz);

private:
    double toneHz = 0.0;
};

} // namespace AmbitusViewStates
