#pragma once
// The objects that exist before main and outlive it: the global engine handle (registered as the
// process-wide handle, its engine created by the application initialisation), the process-wide
// settings profile, and the executable-path text the application object fills. The schema tables
// are static objects of the settings layer (Engine/settings/SchemaTables.h).
//
// Construction order (one translation unit): handle, profile, path; destroyed in reverse, so the
// handle's engine is shut down and deleted last.
//
// Thread contract: main thread.
#include <string>

class AppEngine;
class Profile;

namespace AppGlobals {
AppEngine& engine();
Profile& profile();
std::string& executablePath();
} // namespace AppGlobals
