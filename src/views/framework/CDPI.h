#pragma once
// CDPI: measures the screen once and publishes the UI scale factor from which every pixel metric
// of the views is derived (grab distances, margins, handle sizes, label offsets: logical value ×
// scale, rounded). The scale is the screen's device pixel ratio; it is published process-wide as
// ColorTable::displayScaleFactor (with the device pixel ratio), and the note sliders' metrics are
// recomputed from it.
//
// Each user keeps one function-local static instance, whose construction measures; refresh
// measures again (the main window calls it after restoring its geometry and when it moves to
// another screen).
//
// Threads: main thread (it reads the screens).

class CDPI
{
public:
    /// Runs update.
    CDPI();

    /// Measures the main window's screen (the primary screen without a main window), publishes the
    /// scale and logs it; once per instance unless refreshed. Nothing without a screen.
    void update();
    /// When update has measured: measures again. Before that, nothing.
    void refresh();
    bool isMeasured() const { return done; }

    /// The published values (1.0 until a screen was measured).
    static double uiScaleFactor();
    static double devicePixelRatio();
    /// round(logical × uiScaleFactor), half away from zero.
    static int scaled(double logical);

private:
    bool done = false;
};
