#pragma once
// WaveViewStates: the five interaction states of the waveform pane, installed by
// WaveView::installStates in this order (state 0 is the start):
//   0 WaveViewWaitState   hover, track buttons, clicks, wheel zoom
//   1 EnterDragSelect     a press that may become a selection (goes on to 2)
//   2 DragSelect          a new selection follows the pointer
//   3 ModifyDragSelect    one edge of the selection follows the pointer
//   4 MoveCursor          the play cursor follows the pointer
// and placeCursor, the cursor placement of a click.
//
// Threads: main thread only.

#include "views/framework/DragSelectTempl.h"
#include "views/framework/EnterDragSelectTempl.h"
#include "views/framework/MoveCursorTempl.h"
#include "views/wave/WaveViewState.h"
#include "views/wave/WaveViewWaitState.h"

class GuiControllerQt;
class WaveViewBase;

namespace WaveViewStates {

constexpr unsigned waitState = 0;
constexpr unsigned enterDragSelect = 1;
constexpr unsigned dragSelect = 2;
constexpr unsigned modifyDragSelect = 3;
constexpr unsigned moveCursor = 4;

using EnterDragSelect = EnterDragSelectTempl<WaveViewState>;
using DragSelect = DragSelectTempl<WaveViewState, true, false>;
using ModifyDragSelect = DragSelectTempl<WaveViewState, true, true>;
using MoveCursor = MoveCursorTempl<WaveViewState, true>;

/// Registers the five states with the controller and makes state 0 current.
void install(GuiControllerQt* controller, WaveViewBase* pane);

/// The cursor goes to the frame at pixel x of the pane's range (kept within the file); with Ctrl
/// or lockSelection2 off the selection is emptied. A frame outside the frequency views' window
/// scrolls them there (animated when mayAnimate and the engine allows selection edits) and ends
/// there. `flag` goes to the engine as the cursor tag.
void placeCursor(WaveViewBase* pane, Qt::KeyboardModifiers modifiers, int x, bool mayAnimate, bool flag);

} // namespace WaveViewStates
