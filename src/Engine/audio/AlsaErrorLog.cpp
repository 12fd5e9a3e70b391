#include "Engine/audio/AlsaErrorLog.h"

#include "core/Logger.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

// Only the error-handler part of the ALSA library (it needs <cstdarg> first).
#include <alsa/error.h>

namespace AlsaErrorLogDetail {

// The library's own layout: "ALSA lib <file>:<line>:(<function>) <message>[: <error text>]".
const char* formatLine(char* buffer, unsigned size, const char* file, int line, const char* function, int errorCode,
                       const char* message)
{
    const int written = std::snprintf(buffer, size, "ALSA lib %s:%i:(%s) %s", file ? file : "?", line,
                                      function ? function : "?", message ? message : "");
    if (errorCode != 0 && written >= 0 && unsigned(written) < size)
        std::snprintf(buffer + written, size - unsigned(written), ": %s", snd_strerror(errorCode));
    return buffer;
}

void logAlsaError(const char* file, int line, const char* function, int errorCode, const char* format, ...)
{
    char message[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format ? format : "", arguments);
    va_end(arguments);
    char text[768];
    logWarning(formatLine(text, sizeof text, file, line, function, errorCode, message));
}

} // namespace AlsaErrorLogDetail

void routeAlsaErrorsToLog()
{
    static std::once_flag installed;
    std::call_once(installed, [] { snd_lib_error_set_handler(&AlsaErrorLogDetail::logAlsaError); });
}
