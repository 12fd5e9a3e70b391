#pragma once
// Animation: one eased movement of a window's view (a scroll or zoom that runs over several
// frames). Its state is negative while idle.
//
// This is the animation as far as the sessions use it today: idle or running, one step per tick.
// The views subsystem adds the movements themselves.
//
// Threads: main thread only.

class AppEngine;
class FileSession;

class Animation
{
public:
    /// Over the engine and the window's handle (neither owned); idle.
    Animation(AppEngine* engine, FileSession* owner) : engine(engine), owner(owner) {}

    bool isRunning() const { return state >= 0; }
    int getState() const { return state; }
    /// Starts a movement of `steps` steps.
    void start(int steps) { state = steps > 0 ? steps : -1; }
    /// One step; answers whether the movement goes on.
    bool step()
    {
        if (state < 0)
            return false;
        --state;
        return state >= 0;
    }

private:
    AppEngine* engine;  // not owned
    FileSession* owner; // not owned
    int state = -1;
};
