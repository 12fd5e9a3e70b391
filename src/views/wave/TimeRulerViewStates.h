#pragma once
// TimeRulerViewStates: the nine interaction states of the time ruler, installed by
// TimeRulerView::installStates in this order (state 0 is the start):
//   0 TRWaitState        1 TRMoveState        2 ResizeLeftState    3 ResizeRightState
//   4 ResizeCenterState  5 EnterDragSelect    6 DragSelect         7 ModifyDragSelect
//   8 MoveCursor
// The selection and cursor drags (5 to 8) scroll the ruler's own window near its ends instead of
// the frequency views'.
//
// Threads: main thread only.

#include "views/framework/DragSelectTempl.h"
#include "views/framework/EnterDragSelectTempl.h"
#include "views/framework/MoveCursorTempl.h"
#include "views/wave/TimeRulerFrameStates.h"
#include "views/wave/TimeRulerState.h"

class GuiControllerQt;
class TimeRulerView;

namespace TimeRulerViewStates {

constexpr unsigned waitState = 0;
constexpr unsigned moveState = 1;
constexpr unsigned resizeLeftState = 2;
constexpr unsigned resizeRightState = 3;
constexpr unsigned resizeCenterState = 4;
constexpr unsigned enterDragSelect = 5;
constexpr unsigned dragSelect = 6;
constexpr unsigned modifyDragSelect = 7;
constexpr unsigned moveCursor = 8;

using EnterDragSelect = EnterDragSelectTempl<TimeRulerState>;
using DragSelect = DragSelectTempl<TimeRulerState, false, false>;
using ModifyDragSelect = DragSelectTempl<TimeRulerState, false, true>;
using MoveCursor = MoveCursorTempl<TimeRulerState, false>;

/// Registers the nine states with the controller and makes state 0 current.
void install(GuiControllerQt* controller, TimeRulerView* pane);

} // namespace TimeRulerViewStates
