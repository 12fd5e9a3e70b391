#pragma once
// Small helpers that the main window's source files share: the running engine and its options
// (null without an engine, as in tests of the window alone), and the window's fixed values.
//
// Threads: main thread only.
#include "core/BuildVersion.h"
#include "Engine/audio/AppEngine.h"

namespace Options {
class SkarnelOptions;
}

namespace MainWindowDetail {
// The build number of this release, stored at the first show so the next start can tell a new build.
constexpr int buildNumber = BuildVersion::build;

// Where the update check reads its feed and release notes.
inline const char* const productionFeed = "https://updates.lumarel.app/appcast.xml";
inline const char* const productionNotes = "https://updates.lumarel.app/release-notes.html";
inline const char* const stagingFeed = "https://staging.updates.lumarel.app/appcast.xml";
inline const char* const stagingNotes = "https://staging.updates.lumarel.app/release-notes.html";

/// The registered engine when it has its implementation, else null.
inline AppEngine* engine()
{
    return AppEngine::getRunning();
}

/// The running engine's options, or null.
inline Options::SkarnelOptions* options()
{
    AppEngine* current = engine();
    return current ? &current->getOptions() : nullptr;
}

/// Whether the options' safe mode is on (false without an engine).
bool isSafeMode();
} // namespace MainWindowDetail
