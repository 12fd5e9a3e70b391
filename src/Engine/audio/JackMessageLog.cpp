#include "Engine/audio/JackMessageLog.h"

#include "core/Logger.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace JackMessageLogDetail {

using MessageHandler = void (*)(const char*);
using SetHandler = void (*)(MessageHandler);

void logJackMessage(const char* message)
{
    if (message == nullptr || !Logger::instance().isEnabled(LogLevel::Audio))
        return;
    logAudio(std::string("JACK: ") + message);
}

bool install()
{
    // The JACK library comes in with PortAudio, RtAudio and RtMidi; it is already loaded when any
    // of them is.
    auto setError = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "jack_set_error_function"));
    auto setInfo = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "jack_set_info_function"));
    if (setError != nullptr)
        setError(&logJackMessage);
    if (setInfo != nullptr)
        setInfo(&logJackMessage);
    return setError != nullptr;
}

} // namespace JackMessageLogDetail

bool routeJackMessagesToLog()
{
    static std::once_flag installed;
    static bool found = false;
    std::call_once(installed, [] { found = JackMessageLogDetail::install(); });
    return found;
}
