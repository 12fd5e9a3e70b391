#pragma once
// MainApp: the application object as the engine, the sessions and the views reach it, without
// knowing the main window. The application object implements it and hands it to the engine
// (AppEngine::setMainApp).
//
// Every operation does nothing by default, so that a partial implementation (a test's) is enough.
//
// Threads: main thread, except emitPlayerThreadEnded (player's audio thread; the application
// emits a queued signal).

class MainApp
{
public:
    virtual ~MainApp() = default;

    /// The main window's new-recording command, with its arguments (a new document view whose
    /// session becomes the engine's current session).
    virtual void onFileNew() {}
    /// Emits the application's signal that the player's stream ended (queued to the main thread).
    virtual void emitPlayerThreadEnded(int value) { (void)value; }
    /// The GPU window's redraw-on-every-frame mode on or off.
    virtual void setContinuousRendering(bool on) { (void)on; }
    /// A trace line for the application's log: message, source file and line.
    virtual void trace(const char* message, const char* file, int line)
    {
        (void)message;
        (void)file;
        (void)line;
    }
    /// The engine's first shutdown phase begins (called with false).
    virtual void onEngineShutdown(bool flag) { (void)flag; }
};
