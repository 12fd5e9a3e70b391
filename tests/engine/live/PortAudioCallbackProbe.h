#pragma once
// Times every PortAudio stream callback of the process from the outside: this file defines
// Pa_OpenStream, which the executable's own definition makes the one the program calls; it wraps
// the callback and hands the stream to PortAudio's own Pa_OpenStream (found with RTLD_NEXT). So a
// wait inside a player's callback -- for a lock, say -- is measured too, which the player's source
// cannot see (it is called only once the wait is over).
//
// Include it in exactly one source file of an executable.
#include <portaudio.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>

namespace PortAudioCallbackProbe {

struct Counters
{
    std::atomic<int64_t> completed{0}; ///< callbacks that returned
    std::atomic<int64_t> worstNs{0};   ///< the longest one since the last reset
};

inline Counters& counters()
{
    static Counters c;
    return c;
}

inline void resetWorst()
{
    counters().worstNs.store(0);
}

struct Wrapped
{
    PaStreamCallback* callback;
    void* userData;
    PaStreamFinishedCallback* finished = nullptr;
};

// The wrapper of each open stream: the stream-finished callback gets the stream's user data too.
inline std::map<PaStream*, Wrapped*>& streams()
{
    static std::map<PaStream*, Wrapped*> map;
    return map;
}

inline std::mutex& streamsMutex()
{
    static std::mutex mutex;
    return mutex;
}

inline void finished(void* userData)
{
    const auto* wrapped = static_cast<const Wrapped*>(userData);
    if (wrapped->finished)
        wrapped->finished(wrapped->userData);
}

inline int timed(const void* input, void* output, unsigned long frames, const PaStreamCallbackTimeInfo* time,
                 PaStreamCallbackFlags flags, void* userData)
{
    const auto* wrapped = static_cast<const Wrapped*>(userData);
    const auto start = std::chrono::steady_clock::now();
    const int result = wrapped->callback(input, output, frames, time, flags, wrapped->userData);
    const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    Counters& c = counters();
    int64_t worst = c.worstNs.load(std::memory_order_relaxed);
    while (ns > worst && !c.worstNs.compare_exchange_weak(worst, ns, std::memory_order_relaxed)) {
    }
    c.completed.fetch_add(1, std::memory_order_release);
    return result;
}

} // namespace PortAudioCallbackProbe

extern "C" PaError Pa_OpenStream(PaStream** stream, const PaStreamParameters* inputParameters,
                                 const PaStreamParameters* outputParameters, double sampleRate,
                                 unsigned long framesPerBuffer, PaStreamFlags streamFlags,
                                 PaStreamCallback* streamCallback, void* userData)
{
    using OpenFunction = PaError (*)(PaStream**, const PaStreamParameters*, const PaStreamParameters*, double,
                                     unsigned long, PaStreamFlags, PaStreamCallback*, void*);
    static const auto real = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "Pa_OpenStream"));
    if (!streamCallback)
        return real(stream, inputParameters, outputParameters, sampleRate, framesPerBuffer, streamFlags, nullptr,
                    userData);
    // One small record per stream opened, kept for the process's life: a stream may call back
    // until it is closed, and the tests open few.
    auto* wrapped = new PortAudioCallbackProbe::Wrapped{streamCallback, userData};
    const PaError err = real(stream, inputParameters, outputParameters, sampleRate, framesPerBuffer, streamFlags,
                             &PortAudioCallbackProbe::timed, wrapped);
    if (err == paNoError) {
        std::lock_guard guard(PortAudioCallbackProbe::streamsMutex());
        PortAudioCallbackProbe::streams()[*stream] = wrapped;
    }
    return err;
}

extern "C" PaError Pa_SetStreamFinishedCallback(PaStream* stream, PaStreamFinishedCallback* callback)
{
    using SetFunction = PaError (*)(PaStream*, PaStreamFinishedCallback*);
    static const auto real = reinterpret_cast<SetFunction>(dlsym(RTLD_NEXT, "Pa_SetStreamFinishedCallback"));
    PortAudioCallbackProbe::Wrapped* wrapped = nullptr;
    {
        std::lock_guard guard(PortAudioCallbackProbe::streamsMutex());
        const auto it = PortAudioCallbackProbe::streams().find(stream);
        if (it != PortAudioCallbackProbe::streams().end())
            wrapped = it->second;
    }
    if (!wrapped || !callback)
        return real(stream, callback);
    wrapped->finished = callback;
    return real(stream, &PortAudioCallbackProbe::finished);
}
