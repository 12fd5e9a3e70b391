#pragma once
// Registers the interaction states of a frequency pane with its controller at their indices.
//
// Threads: main thread only.

class FrequencyView;
class GuiControllerQt;

namespace FreqViewStates {

void registerStates(GuiControllerQt& controller, FrequencyView& view);

} // namespace FreqViewStates
