#include "Engine/audio/PortAudioGuard.h"

#include "Engine/audio/JackMessageLog.h"
#include "core/Logger.h"

#include <alsa/error.h>
#include <portaudio.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

namespace PortAudioGuardImpl {

// PortAudio's Linux host APIs report their problems through ALSA's error hook, which writes to
// standard error by default; the guard sends those lines to the log at level Audio instead.
void logAlsaDiagnostic(const char* file, int line, const char* function, int err, const char* format, ...)
{
    if (!Logger::instance().isEnabled(LogLevel::Audio))
        return;
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    std::string message = "ALSA ";
    message += function ? function : "";
    message += " (";
    message += file ? file : "";
    message += ":" + std::to_string(line) + "): ";
    message += text;
    if (err != 0) {
        message += ": ";
        message += snd_strerror(err);
    }
    logAudio(message);
}

std::unique_ptr<PortAudioGuard>& processGuard()
{
    static std::unique_ptr<PortAudioGuard> guard;
    return guard;
}

} // namespace PortAudioGuardImpl

PortAudioGuard::PortAudioGuard()
{
    snd_lib_error_set_handler(&PortAudioGuardImpl::logAlsaDiagnostic);
    // The JACK host API asks for a server while it initialises.
    routeJackMessagesToLog();
    const PaError result = Pa_Initialize();
    if (result != paNoError)
        logErrorf("Pa_Initialize returned %s", Pa_GetErrorText(result));
}

PortAudioGuard::~PortAudioGuard()
{
    const PaError result = Pa_Terminate();
    if (result != paNoError)
        logErrorf("Pa_Terminate returned %s", Pa_GetErrorText(result));
}

void ensurePortAudio(bool restart)
{
    std::unique_ptr<PortAudioGuard>& guard = PortAudioGuardImpl::processGuard();
    if (guard && !restart)
        return;
    guard.reset();
    guard = std::make_unique<PortAudioGuard>();
}

bool hasPortAudioGuard()
{
    return PortAudioGuardImpl::processGuard() != nullptr;
}
