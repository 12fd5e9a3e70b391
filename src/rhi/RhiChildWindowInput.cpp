#include "rhi/RhiChildWindowInput.h"

RhiChildWindowInput::RhiChildWindowInput(RhiChildWindow* owner_) : ownerPane(owner_)
{
    repeatTimer.setInterval(repeatInterval);
    connect(&repeatTimer, &QTimer::timeout, this, [this]() {
        if (!busy)
            onTimer();
    });
}

RhiChildWindowInput::~RhiChildWindowInput() = default;

void RhiChildWindowInput::startTimer()
{
    repeatTimer.start();
}

void RhiChildWindowInput::stopTimer()
{
    repeatTimer.stop();
}

void RhiChildWindowInput::cancel()
{
    repeatTimer.stop();
}

void RhiChildWindowInput::onTimer() {}
