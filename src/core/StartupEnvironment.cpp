#include "core/StartupEnvironment.h"

#include <cstdlib>
#include <string_view>

namespace StartupEnvironmentImpl {

bool isAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

void dropRelativeFolder(const char* name)
{
    const char* value = std::getenv(name);
    if (value && *value && !isAbsolute(value))
        ::unsetenv(name);
}

void dropRelativeEntries(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return;
    const std::string_view all(value);
    std::string kept;
    size_t start = 0;
    while (start <= all.size()) {
        const size_t colon = all.find(':', start);
        const std::string_view entry = all.substr(start, colon == std::string_view::npos ? std::string_view::npos
                                                                                          : colon - start);
        if (isAbsolute(entry)) {
            if (!kept.empty())
                kept += ':';
            kept += entry;
        }
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    if (kept == all)
        return;
    if (kept.empty())
        ::unsetenv(name);
    else
        ::setenv(name, kept.c_str(), 1);
}

} // namespace StartupEnvironmentImpl

namespace StartupEnvironment {

std::string prepare()
{
    using namespace StartupEnvironmentImpl;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        dropRelativeFolder(name);
    for (const char* name : {"XDG_CONFIG_DIRS", "XDG_DATA_DIRS"})
        dropRelativeEntries(name);
    const char* home = std::getenv("HOME");
    if (home && *home && !isAbsolute(home))
        return std::string("Lumarel cannot start: the environment variable HOME is the relative path \"") + home +
               "\". Set HOME to the absolute path of your home folder (beginning with \"/\").";
    return {};
}

} // namespace StartupEnvironment
