#include "app/AppGlobals.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/Profile.h"

namespace AppGlobalsDetail {
// No engine yet, registered as the process-wide handle.
AppEngine theAppEngine(false, true);
Profile theProfile(false);
std::string theExecutablePath;
} // namespace AppGlobalsDetail

namespace AppGlobals {

AppEngine& engine()
{
    return AppGlobalsDetail::theAppEngine;
}

Profile& profile()
{
    return AppGlobalsDetail::theProfile;
}

std::string& executablePath()
{
    return AppGlobalsDetail::theExecutablePath;
}

} // namespace AppGlobals
