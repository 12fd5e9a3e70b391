#pragma once
// TimeRulerEventManager: a session's view update pass (one per session). It owns the session's
// analysis update threads once the analysis views exist; today it has no work to hand out.
//
// Threads: main thread only.

class TimeRulerEventManager
{
public:
    /// Runs one view update pass; answers whether further work remains (none yet).
    bool update(int level)
    {
        (void)level;
        return false;
    }
};
