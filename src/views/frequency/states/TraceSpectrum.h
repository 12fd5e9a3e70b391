#pragma once
// FreqViewStates::TraceSpectrum: a press in a spectrum-only pane that had a peak under the
// pointer; moves trace the cursor along the displayed spectrum until the release.
//
// Threads: main thread only.

#include "views/frequency/states/FreqViewState.h"

namespace FreqViewStates {

class TraceSpectrum : public FreqViewState
{
public:
    using FreqViewState::FreqViewState;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
};

} // namespace FreqViewStates
