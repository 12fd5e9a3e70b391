#include "views/frequency/FrequencyViewInput.h"

#include "views/frequency/FrequencyView.h"
#include "views/frequency/states/FreqViewStatesFactory.h"
#include "views/framework/GuiState.h"

#include <cmath>

FrequencyViewInput::FrequencyViewInput(FrequencyView* pane)
    : RhiChildWindowInput(pane),
      m_pane(pane)
{
    const struct
    {
        QTimer* timer;
        int interval;
    } timers[] = {{&sliderTimer, sliderTimerMs}, {&toneTimer, toneTimerMs}, {&deferredTimer, deferredTimerMs}};
    for (const auto& t : timers) {
        t.timer->setSingleShot(true);
        t.timer->setInterval(t.interval);
    }
    // Expiries are ignored while the input is busy (its pane is going away).
    connect(&sliderTimer, &QTimer::timeout, this, [this] {
        if (!isBusy())
            m_pane->onSliderTimer();
    });
    connect(&toneTimer, &QTimer::timeout, this, [this] {
        if (!isBusy())
            m_pane->onToneTimer();
    });
    connect(&deferredTimer, &QTimer::timeout, this, [] {});
    FreqViewStates::registerStates(m_controller, *pane);
    m_controller.setState(0);
    installEventFilter(&m_controller);
}

FrequencyViewInput::~FrequencyViewInput()
{
    removeEventFilter(&m_controller);
}

void FrequencyViewInput::cancel()
{
    RhiChildWindowInput::cancel();
    sliderTimer.stop();
    toneTimer.stop();
    deferredTimer.stop();
}

void FrequencyViewInput::onTimer()
{
    if (GuiState* state = m_controller.currentState())
        state->onTimer(0);
}
