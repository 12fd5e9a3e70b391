#pragma once
// The log line "first frame presented" when the GPU window has shown its first frame, so that the
// time from starting the program to a drawn window can be measured from outside
// (bench/StartupBench).
//
// Threads: install on the main thread; the line is written on the render thread (the logger
// takes its own lock).

/// Watches the application's windows until a Qt Quick window is exposed, then logs after the
/// first frame it presents. Call once, before the main window is shown.
void logFirstPresentedFrame();
