#pragma once
// SearchHistoryAccess: the search history of the engine's options, as the marker search field and
// its list read it (never write it).
//
// Threads: GUI thread only.
#include "Engine/audio/AppEngine.h"
#include "Engine/settings/SearchHistoryData.h"
#include "Engine/settings/SkarnelOptions.h"

namespace SearchHistoryAccess {

/// The search-type bits of a term's flags: 1 marker texts, 2 file names.
inline constexpr unsigned int typeMask = 3u;

/// The engine's search history; null without a registered engine.
inline const SearchHistoryData* history()
{
    AppEngine* engine = AppEngine::getRegistered();
    return engine != nullptr ? engine->getOptions().searchHistory.get() : nullptr;
}

} // namespace SearchHistoryAccess
