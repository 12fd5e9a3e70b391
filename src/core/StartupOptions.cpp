#include "core/StartupOptions.h"
#include "core/UpdateTestSettings.h"

StartupOptions& startupOptions()
{
    static StartupOptions options;
    return options;
}

UpdateTestSettings& UpdateTestSettings::instance()
{
    static UpdateTestSettings settings;
    return settings;
}
