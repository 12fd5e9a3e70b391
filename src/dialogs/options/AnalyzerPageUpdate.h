#pragma once
// requestAnalyzerUpdate: the settings pages of the analyzer display ask the running engine to
// apply what they wrote (level 2 re-reads the options into the sessions, level 4 also rebuilds the
// analysis and the views). Without a registered engine there is nothing to update.
//
// Threads: GUI thread only.
#include "Engine/audio/AppEngine.h"

inline void requestAnalyzerUpdate(int level)
{
    if (AppEngine* engine = AppEngine::getRegistered())
        engine->requestUpdate(level, false);
}
