#pragma once
// Animation: carries the frequency views' window and the play cursor of one document window from
// where they are to a target over 0.65 seconds, eased in and out, when the engine scrolls by a
// command (page or step scrolling, a jump outside the window, centring on the cursor). While it
// runs (targetCursor >= 0) the window's per-frame tick runs Tickable::tick of the animation
// instead of the plain update pass, and the animation runs the update pass after every step.
//
// The window is always the frequency views' window: the visible columns of the window's
// FreqViewModelInput times its hop, in frames. Rounding is half away from zero.
//
// Threads: main thread only.

#include "core/CubicBezier.h"
#include "core/Tickable.h"

#include <QElapsedTimer>

class AppEngine;
class FileSession;

class Animation : public Tickable
{
public:
    /// Seconds from start to target.
    static constexpr double duration = 0.65;
    /// Growth of the step of scroll commands repeated while an animation runs, and its limit.
    static constexpr double speedGrowth = 1.025;
    static constexpr double maxSpeedFactor = 25.0;

    /// Over the engine and the window's handle (neither owned); idle.
    Animation(AppEngine* engine, FileSession* session);

    /// Starts towards the window [start, start + width) with the cursor at `cursor`; a negative
    /// start centres the current window on the cursor, a width of 0 or less keeps the current
    /// length. The target is worked out on a copy of the frequency input.
    void start(int start, int width, int cursor, bool syncReticule);
    /// One step at the time elapsed since start; false once the animation ended (or when the
    /// engine has no current session, changing nothing).
    bool tick() override;
    /// One step at the time fraction t (0 .. 1; 1 and above finishes).
    bool step(double t);
    /// Goes to the target and ends the animation.
    void finish();
    bool isRunning() const { return targetCursor >= 0; }
    /// The eased fraction of the way covered at the time fraction t.
    double easedFraction(double t) const { return easing.yAt(t); }

    AppEngine* engine;     // not owned
    FileSession* session;  // not owned
    int targetCursor = -1; ///< -1: no animation runs
    int targetStart = -1;
    int targetWidth = 0;
    bool syncReticule = false;
    int cursorDelta = 0;
    int startDelta = 0;
    int widthDelta = 0;
    /// Read and written by the engine's scroll commands.
    double speedFactor = 1.0;
    QElapsedTimer clock;
    CubicBezier easing;
};
