#include "app/StartupOptions.h"
#include "app/UpdateTestSettings.h"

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
