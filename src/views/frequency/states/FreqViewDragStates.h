#pragma once
// The frequency pane's selection and cursor drags: the shared templates on FreqViewState.
//   EnterDragSelect (5): a press that may become a selection drag (on to state 6).
//   DragSelect (6): a new selection, auto-scrolling at the edges.
//   ModifyDragSelect (7): moving an edge of the selection (Alt: the whole selection).
//   MoveCursor (15): dragging the play cursor.
//
// Threads: main thread only.

#include "views/framework/DragSelectTempl.h"
#include "views/framework/EnterDragSelectTempl.h"
#include "views/framework/MoveCursorTempl.h"
#include "views/frequency/states/FreqViewState.h"

namespace FreqViewStates {

using EnterDragSelect = EnterDragSelectTempl<FreqViewState>;
using DragSelect = DragSelectTempl<FreqViewState, true, false>;
using ModifyDragSelect = DragSelectTempl<FreqViewState, true, true>;
using MoveCursor = MoveCursorTempl<FreqViewState, true>;

} // namespace FreqViewStates
