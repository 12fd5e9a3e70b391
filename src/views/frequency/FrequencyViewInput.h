#pragma once
// FrequencyViewInput: the input companion of a frequency pane. It owns the pane's interaction
// state machine (seventeen states of FreqViewStates at indices 0..16, state 0 current at start;
// the filter states 10 and 11 are not registered) and three single-shot timers: the slider layer
// hides 1000 ms after the last pointer move, the slider tone ends after 2000 ms, and a 200 ms
// deferred timer that the document view starts.
//
// Threads: main thread only.

#include "rhi/RhiChildWindowInput.h"
#include "views/framework/GuiControllerQt.h"

#include <QTimer>

class FrequencyView;

class FrequencyViewInput : public RhiChildWindowInput
{
    Q_OBJECT

public:
    static constexpr int sliderTimerMs = 1000;
    static constexpr int toneTimerMs = 2000;
    static constexpr int deferredTimerMs = 200;

    explicit FrequencyViewInput(FrequencyView* pane);
    ~FrequencyViewInput() override;

    GuiControllerQt& controller() { return m_controller; }
    FrequencyView* pane() const { return m_pane; }

    /// The base's cancel, then all three timers stop; the state stays.
    void cancel() override;
    /// The 25 ms repeat tick: the current state's onTimer(0).
    void onTimer() override;

    QTimer sliderTimer;
    QTimer toneTimer;
    QTimer deferredTimer;

private:
    FrequencyView* m_pane; // the owner
    GuiControllerQt m_controller{false};
};
