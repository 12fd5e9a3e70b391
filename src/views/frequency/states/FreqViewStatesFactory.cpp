#include "views/frequency/states/FreqViewStatesFactory.h"

#include "views/framework/GuiControllerQt.h"
#include "views/frequency/FrequencyView.h"
#include "views/frequency/states/EnterTranscribeTool.h"
#include "views/frequency/states/FilterStates.h"
#include "views/frequency/states/FreqViewDragStates.h"
#include "views/frequency/states/FreqViewMoveRulerState.h"
#include "views/frequency/states/FreqViewMoveState.h"
#include "views/frequency/states/FreqViewWaitState.h"
#include "views/frequency/states/LimitDragState.h"
#include "views/frequency/states/PlayFocusFrequency.h"
#include "views/frequency/states/RepositionSlider.h"
#include "views/frequency/states/ResizeSlider.h"
#include "views/frequency/states/TraceSpectrum.h"
#include "views/frequency/states/TranscribeTool.h"

namespace FreqViewStates {

void registerStates(GuiControllerQt& c, FrequencyView& view)
{
    FrequencyView* v = &view;
    c.addState(waitState, new FreqViewWaitState(&c, v));
    c.addState(moveState, new FreqViewMoveState(&c, v));
    c.addState(moveOvertoneLimitState, new LimitDragState(&c, v, true));
    c.addState(moveUndertoneLimitState, new LimitDragState(&c, v, false));
    c.addState(playFocusFrequencyState, new PlayFocusFrequency(&c, v));
    c.addState(enterDragSelectState, new EnterDragSelect(&c, v, dragSelectState));
    c.addState(dragSelectState, new DragSelect(&c, v));
    c.addState(modifyDragSelectState, new ModifyDragSelect(&c, v));
    c.addState(resizeSliderState, new ResizeSlider(&c, v));
    c.addState(repositionSliderState, new RepositionSlider(&c, v));
    c.addState(modifyFrequencyFilterState, new ModifyFrequencyFilter(&c, v));
    c.addState(filterStrengthSliderState, new FilterStrengthSlider(&c, v));
    c.addState(enterTranscribeToolState, new EnterTranscribeTool(&c, v));
    c.addState(transcribeToolState, new TranscribeTool(&c, v));
    c.addState(traceSpectrumState, new TraceSpectrum(&c, v));
    c.addState(moveCursorState, new MoveCursor(&c, v));
    c.addState(moveRulerState, new FreqViewMoveRulerState(&c, v));
}

} // namespace FreqViewStates
