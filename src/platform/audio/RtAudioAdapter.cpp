#include "platform/audio/RtAudioAdapter.h"

#include <rtaudio/RtAudio.h>

#include <array>
#include <atomic>
#include <mutex>
#include <utility>

// RtAudio 5 reports errors in two ways: before a stream is open it throws RtAudioError; once a
// stream was opened with an error callback, it calls that callback instead (a plain function
// pointer without user data) and returns normally. The adapter turns both into returned error
// codes: while one of its calls runs, the calling thread's record catches what the callback
// reports; reports from RtAudio's own audio thread go to the instance whose stream is open.

namespace RtAudioAdapterDetail {

struct CallRecord
{
    RtAudioErrorType worst = RTAUDIO_NO_ERROR;
};

thread_local CallRecord* t_call = nullptr;
thread_local RtAudioAdapter::ErrorCallback* t_callback = nullptr;
thread_local std::string* t_errorText = nullptr;

struct StreamOwner
{
    RtAudioAdapter::ErrorCallback* callback = nullptr;
    std::atomic<bool>* failed = nullptr;
};

std::mutex g_streamOwnerMutex;
StreamOwner g_streamOwner;

RtAudioErrorType fromLibraryType(RtAudioError::Type type)
{
    switch (type) {
    case RtAudioError::WARNING:
    case RtAudioError::DEBUG_WARNING: return RTAUDIO_WARNING;
    case RtAudioError::UNSPECIFIED: return RTAUDIO_UNKNOWN_ERROR;
    case RtAudioError::NO_DEVICES_FOUND: return RTAUDIO_NO_DEVICES_FOUND;
    case RtAudioError::INVALID_DEVICE: return RTAUDIO_INVALID_DEVICE;
    case RtAudioError::MEMORY_ERROR: return RTAUDIO_MEMORY_ERROR;
    case RtAudioError::INVALID_PARAMETER: return RTAUDIO_INVALID_PARAMETER;
    case RtAudioError::INVALID_USE: return RTAUDIO_INVALID_USE;
    case RtAudioError::DRIVER_ERROR: return RTAUDIO_DRIVER_ERROR;
    case RtAudioError::SYSTEM_ERROR: return RTAUDIO_SYSTEM_ERROR;
    case RtAudioError::THREAD_ERROR: return RTAUDIO_THREAD_ERROR;
    }
    return RTAUDIO_UNKNOWN_ERROR;
}

// Explicit both ways: the library's enumeration order differs from the fixed numbers.
constexpr std::array<std::pair<int, RtAudio::Api>, 10> kApis{{
    {RtAudioAdapter::UNSPECIFIED, RtAudio::UNSPECIFIED},
    {RtAudioAdapter::MACOSX_CORE, RtAudio::MACOSX_CORE},
    {RtAudioAdapter::LINUX_ALSA, RtAudio::LINUX_ALSA},
    {RtAudioAdapter::UNIX_JACK, RtAudio::UNIX_JACK},
    {RtAudioAdapter::LINUX_PULSE, RtAudio::LINUX_PULSE},
    {RtAudioAdapter::LINUX_OSS, RtAudio::LINUX_OSS},
    {RtAudioAdapter::WINDOWS_ASIO, RtAudio::WINDOWS_ASIO},
    {RtAudioAdapter::WINDOWS_WASAPI, RtAudio::WINDOWS_WASAPI},
    {RtAudioAdapter::WINDOWS_DS, RtAudio::WINDOWS_DS},
    {RtAudioAdapter::RTAUDIO_DUMMY, RtAudio::RTAUDIO_DUMMY},
}};

bool toLibraryApi(int api, RtAudio::Api& out)
{
    for (const auto& [ours, lib] : kApis) {
        if (ours == api) {
            out = lib;
            return true;
        }
    }
    return false;
}

int fromLibraryApi(RtAudio::Api api)
{
    for (const auto& [ours, lib] : kApis) {
        if (lib == api)
            return ours;
    }
    return RtAudioAdapter::UNSPECIFIED;
}

void report(RtAudioErrorType type, const std::string& text, RtAudioAdapter::ErrorCallback* callback)
{
    if (t_call && type > t_call->worst)
        t_call->worst = type;
    if (t_errorText)
        *t_errorText = text;
    if (callback && *callback)
        (*callback)(type, text);
}

// Installed as the stream's error callback.
void libraryErrorCallback(RtAudioError::Type type, const std::string& text)
{
    if (t_call) {
        report(fromLibraryType(type), text, t_callback);
        return;
    }
    std::lock_guard guard(g_streamOwnerMutex);
    if (g_streamOwner.failed)
        g_streamOwner.failed->store(true, std::memory_order_release);
    if (g_streamOwner.callback && *g_streamOwner.callback)
        (*g_streamOwner.callback)(fromLibraryType(type), text);
}

} // namespace RtAudioAdapterDetail


const char* rtAudioErrorTypeName(int type)
{
    static constexpr const char* kNames[] = {
        "NO_ERROR",      "WARNING",           "UNKNOWN_ERROR", "NO_DEVICES_FOUND",
        "INVALID_DEVICE", "DEVICE_DISCONNECT", "MEMORY_ERROR",  "INVALID_PARAMETER",
        "INVALID_USE",   "DRIVER_ERROR",      "SYSTEM_ERROR",  "THREAD_ERROR",
    };
    if (type < 0 || type >= static_cast<int>(std::size(kNames)))
        return "UNKNOWN_ERROR";
    return kNames[type];
}

struct RtAudioAdapter::Impl
{
    std::unique_ptr<RtAudio> rt;
    ErrorCallback errorCallback;
    std::string errorText;
    mutable std::mutex textMutex;
    std::atomic<bool> streamFailed{false};
    void* streamUserData = nullptr; // of the open stream; main thread

    // Runs fn with the library's exceptions and callback reports turned into a returned code.
    template <typename Fn>
    RtAudioErrorType guarded(Fn&& fn)
    {
        RtAudioAdapterDetail::CallRecord record;
        RtAudioAdapterDetail::CallRecord* outerCall = std::exchange(RtAudioAdapterDetail::t_call, &record);
        ErrorCallback* outerCallback = std::exchange(RtAudioAdapterDetail::t_callback, &errorCallback);
        std::string text;
        std::string* outerText = std::exchange(RtAudioAdapterDetail::t_errorText, &text);
        try {
            if (!rt)
                RtAudioAdapterDetail::report(RTAUDIO_INVALID_USE, "RtAudioAdapter: no RtAudio API could be opened", &errorCallback);
            else
                fn();
        } catch (const RtAudioError& e) {
            RtAudioAdapterDetail::report(RtAudioAdapterDetail::fromLibraryType(e.getType()), e.getMessage(), &errorCallback);
        } catch (const std::exception& e) {
            RtAudioAdapterDetail::report(RTAUDIO_UNKNOWN_ERROR, e.what(), &errorCallback);
        }
        RtAudioAdapterDetail::t_call = outerCall;
        RtAudioAdapterDetail::t_callback = outerCallback;
        RtAudioAdapterDetail::t_errorText = outerText;
        if (!text.empty()) {
            std::lock_guard guard(textMutex);
            errorText = text;
        }
        return record.worst;
    }

    void becomeStreamOwner(bool owner)
    {
        std::lock_guard guard(RtAudioAdapterDetail::g_streamOwnerMutex);
        if (owner)
            RtAudioAdapterDetail::g_streamOwner = {&errorCallback, &streamFailed};
        else if (RtAudioAdapterDetail::g_streamOwner.callback == &errorCallback)
            RtAudioAdapterDetail::g_streamOwner = {};
    }
};

RtAudioAdapter::RtAudioAdapter(int api, ErrorCallback errorCallback)
    : d(std::make_unique<Impl>())
{
    d->errorCallback = std::move(errorCallback);
    RtAudio::Api libraryApi = RtAudio::UNSPECIFIED;
    if (!RtAudioAdapterDetail::toLibraryApi(api, libraryApi))
        libraryApi = RtAudio::UNSPECIFIED;
    RtAudioAdapterDetail::CallRecord record;
    RtAudioAdapterDetail::CallRecord* outer = std::exchange(RtAudioAdapterDetail::t_call, &record);
    try {
        d->rt = std::make_unique<RtAudio>(libraryApi);
        d->rt->showWarnings(false);
    } catch (const RtAudioError& e) {
        RtAudioAdapterDetail::report(RtAudioAdapterDetail::fromLibraryType(e.getType()), e.getMessage(), &d->errorCallback);
    } catch (const std::exception& e) {
        RtAudioAdapterDetail::report(RTAUDIO_UNKNOWN_ERROR, e.what(), &d->errorCallback);
    }
    RtAudioAdapterDetail::t_call = outer;
    if (d->rt && api != UNSPECIFIED && getCurrentApi() != api) {
        RtAudioAdapterDetail::report(RTAUDIO_WARNING,
               "RtAudioAdapter: API " + getApiDisplayName(api) + " is not available; using "
                   + getApiDisplayName(getCurrentApi()),
               &d->errorCallback);
    }
}

RtAudioAdapter::~RtAudioAdapter()
{
    closeStream();
    d->becomeStreamOwner(false);
}

std::vector<int> RtAudioAdapter::getCompiledApis()
{
    std::vector<RtAudio::Api> apis;
    RtAudio::getCompiledApi(apis);
    std::vector<int> result;
    result.reserve(apis.size());
    for (RtAudio::Api api : apis)
        result.push_back(RtAudioAdapterDetail::fromLibraryApi(api));
    return result;
}

std::string RtAudioAdapter::getApiDisplayName(int api)
{
    RtAudio::Api libraryApi;
    if (!RtAudioAdapterDetail::toLibraryApi(api, libraryApi))
        return "Unknown";
    return RtAudio::getApiDisplayName(libraryApi);
}

int RtAudioAdapter::getCurrentApi() const
{
    return d->rt ? RtAudioAdapterDetail::fromLibraryApi(d->rt->getCurrentApi()) : UNSPECIFIED;
}

std::vector<unsigned int> RtAudioAdapter::getDeviceIds()
{
    std::vector<unsigned int> ids;
    d->guarded([&] {
        const unsigned int count = d->rt->getDeviceCount();
        for (unsigned int i = 0; i < count; ++i)
            ids.push_back(i + 1);
    });
    return ids;
}

RtAudioAdapter::DeviceInfo RtAudioAdapter::getDeviceInfo(unsigned int id)
{
    DeviceInfo info;
    if (id == 0)
        return info;
    d->guarded([&] {
        const RtAudio::DeviceInfo lib = d->rt->getDeviceInfo(id - 1);
        info.id = id;
        info.name = lib.name;
        info.outputChannels = lib.outputChannels;
        info.inputChannels = lib.inputChannels;
        info.duplexChannels = lib.duplexChannels;
        info.isDefaultOutput = lib.isDefaultOutput;
        info.isDefaultInput = lib.isDefaultInput;
        info.sampleRates = lib.sampleRates;
        info.preferredSampleRate = lib.preferredSampleRate;
        info.nativeFormats = lib.nativeFormats;
    });
    return info;
}

unsigned int RtAudioAdapter::getDefaultInputDevice()
{
    unsigned int id = 0;
    d->guarded([&] {
        if (d->rt->getDeviceCount() > 0)
            id = d->rt->getDefaultInputDevice() + 1;
    });
    return id;
}

unsigned int RtAudioAdapter::getDefaultOutputDevice()
{
    unsigned int id = 0;
    d->guarded([&] {
        if (d->rt->getDeviceCount() > 0)
            id = d->rt->getDefaultOutputDevice() + 1;
    });
    return id;
}

RtAudioErrorType RtAudioAdapter::openStream(const StreamParameters* output, const StreamParameters* input,
                                            unsigned long format, unsigned int sampleRate,
                                            unsigned int* bufferFrames, Callback callback, void* userData)
{
    for (const StreamParameters* p : {output, input}) {
        if (p && p->deviceId == 0) {
            const std::string text = "RtAudioAdapter::openStream: device id 0 is invalid";
            {
                std::lock_guard guard(d->textMutex);
                d->errorText = text;
            }
            if (d->errorCallback)
                d->errorCallback(RTAUDIO_INVALID_DEVICE, text);
            return RTAUDIO_INVALID_DEVICE;
        }
    }
    RtAudio::StreamParameters out, in;
    if (output)
        out = {output->deviceId - 1, output->nChannels, output->firstChannel};
    if (input)
        in = {input->deviceId - 1, input->nChannels, input->firstChannel};
    unsigned int frames = bufferFrames ? *bufferFrames : 0;
    const RtAudioErrorType result = d->guarded([&] {
        d->rt->openStream(output ? &out : nullptr, input ? &in : nullptr, format, sampleRate, &frames,
                          callback, userData, nullptr, &RtAudioAdapterDetail::libraryErrorCallback);
    });
    if (result > RTAUDIO_WARNING) {
        // Whatever the library left half open is of no use to the caller.
        if (d->rt && d->rt->isStreamOpen())
            closeStream();
        return result;
    }
    if (bufferFrames)
        *bufferFrames = frames;
    d->streamFailed.store(false, std::memory_order_release);
    d->streamUserData = userData;
    d->becomeStreamOwner(true);
    return RTAUDIO_NO_ERROR;
}

RtAudioErrorType RtAudioAdapter::startStream()
{
    return d->guarded([&] { d->rt->startStream(); });
}

RtAudioErrorType RtAudioAdapter::stopStream()
{
    return d->guarded([&] { d->rt->stopStream(); });
}

RtAudioErrorType RtAudioAdapter::abortStream()
{
    return d->guarded([&] { d->rt->abortStream(); });
}

void RtAudioAdapter::closeStream()
{
    if (!d->rt || !d->rt->isStreamOpen())
        return;
    d->guarded([&] { d->rt->closeStream(); });
    d->becomeStreamOwner(false);
    d->streamUserData = nullptr;
}

void* RtAudioAdapter::getStreamUserData() const
{
    return isStreamOpen() ? d->streamUserData : nullptr;
}

bool RtAudioAdapter::hasStreamFailed() const
{
    return d->streamFailed.load(std::memory_order_acquire);
}

bool RtAudioAdapter::isStreamOpen() const
{
    return d->rt && d->rt->isStreamOpen();
}

bool RtAudioAdapter::isStreamRunning() const
{
    return d->rt && d->rt->isStreamRunning();
}

double RtAudioAdapter::getStreamTime()
{
    if (!isStreamOpen())
        return 0.0;
    double time = 0.0;
    d->guarded([&] { time = d->rt->getStreamTime(); });
    return time;
}

std::string RtAudioAdapter::getErrorText() const
{
    std::lock_guard guard(d->textMutex);
    return d->errorText;
}
