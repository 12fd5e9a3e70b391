#pragma once
// The engine the GPU layer works for: the registered engine handle while it has its engine, else
// null (then nothing is ticked, locked or looked up).
//
// Threads: any thread; the handle's registration changes only on the main thread outside frames.
#include "Engine/audio/AppEngine.h"

inline AppEngine* rhiLiveEngine()
{
    AppEngine* engine = AppEngine::getRegistered();
    return engine != nullptr && engine->hasImplementation() ? engine : nullptr;
}
