#pragma once
// SleepBlocker: keeps the display awake while a recording or playback runs, or while other work
// asks for it.
//
// Two kinds of request: the engine's keep-awake request (requestKeepAwake / releaseKeepAwake)
// takes effect only when the 30-second timer fires, 30 s after the last start or stop, so short
// takes never touch the display; counted requests (beginBlock / endBlock) take effect at once.
// The hold is wanted while the keep-awake flag is set or the count is above 0. Applying a changed
// wanted state runs in the background (DisplaySleepInhibitor), one request at a time, in order.
//
// Destroying the blocker stops its timer and releases nothing.
//
// Threads: main thread (the timer lives there); the hold itself is applied on Qt's global pool.

#include "core/Tickable.h"
#include "core/Timer.h"

class SleepBlocker : public Tickable
{
public:
    static constexpr int timerIntervalMs = 30000;

    SleepBlocker();
    ~SleepBlocker();

    SleepBlocker(const SleepBlocker&) = delete;
    SleepBlocker& operator=(const SleepBlocker&) = delete;

    /// Sets the keep-awake flag and (re)starts the timer.
    void requestKeepAwake();
    /// When the flag is set: clears it and (re)starts the timer; otherwise nothing.
    void releaseKeepAwake();
    /// Adds one counted request and applies at once.
    void beginBlock();
    /// Removes one counted request (never below 0) and applies at once.
    void endBlock();
    /// Applies the wanted state at once.
    void applyNow();
    /// Timer step: stops the timer, applies, returns false.
    bool tick() override;

    bool isKeepAwakeRequested() const { return keepAwake; }
    int getRequestCount() const { return requestCount; }
    /// The state last handed to the background apply step.
    bool isAssertionWanted() const { return assertionWanted; }
    bool isTimerActive() const { return timer.isActive(); }

private:
    void apply();

    Timer timer;
    bool keepAwake = false;
    int requestCount = 0;
    bool assertionWanted = false;
};
