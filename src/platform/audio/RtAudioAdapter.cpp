#include "platform/audio/RtAudioAdapter.h"

#include <chrono>
#include <climits>

#include "platform/audio/StreamCallWorker.h"

#include <rtaudio/RtAudio.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

// RtAudio's own stream, as the adapter calls it (ids are 1-based here, 0-based in the library).
class LibraryStream final : public RtAudioAdapter::Stream
{
public:
    explicit LibraryStream(RtAudio& rt) : m_rt(rt) {}

    void open(const RtAudioAdapter::StreamParameters* output, const RtAudioAdapter::StreamParameters* input,
              unsigned long format, unsigned int sampleRate, unsigned int* bufferFrames,
              RtAudioAdapter::Callback callback, void* userData) override
    {
        RtAudio::StreamParameters out, in;
        if (output)
            out = {output->deviceId - 1, output->nChannels, output->firstChannel};
        if (input)
            in = {input->deviceId - 1, input->nChannels, input->firstChannel};
        m_rt.openStream(output ? &out : nullptr, input ? &in : nullptr, format, sampleRate, bufferFrames, callback,
                        userData, nullptr, &libraryErrorCallback);
    }
    void start() override { m_rt.startStream(); }
    void stop() override { m_rt.stopStream(); }
    void abort() override { m_rt.abortStream(); }
    void close() override { m_rt.closeStream(); }
    bool isOpen() const override { return m_rt.isStreamOpen(); }
    bool isRunning() const override { return m_rt.isStreamRunning(); }
    double time() override { return m_rt.getStreamTime(); }

private:
    RtAudio& m_rt;
};

unsigned sampleBytes(unsigned long format)
{
    switch (format) {
    case RtAudioAdapter::SINT8: return 1;
    case RtAudioAdapter::SINT16: return 2;
    case RtAudioAdapter::SINT24: return 3;
    case RtAudioAdapter::SINT32:
    case RtAudioAdapter::FLOAT32: return 4;
    case RtAudioAdapter::FLOAT64: return 8;
    }
    return 0;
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
    std::unique_ptr<RtAudio> rt;  // null when no API could be opened, or for a stream of a test's
    std::unique_ptr<Stream> stream; // rt's, or the one given; null when there is neither
    ErrorCallback errorCallback;
    std::string errorText;
    mutable std::mutex textMutex;
    std::atomic<bool> streamFailed{false};
    std::atomic<bool> stalled{false}; // a stream call was given up (isStalled also asks the worker)
    void* streamUserData = nullptr;   // of the open stream; owner thread

    // The caller's callback behind forward: set by the owner before the stream opens (no stream
    // callback runs then), read on the audio thread.
    Callback userCallback = nullptr;
    void* userData = nullptr;
    size_t outputBytesPerFrame = 0;
    // Bit 0: the stream was given up, its callbacks no longer reach the caller. The other bits
    // count the callbacks in progress (2 each).
    std::atomic<unsigned> gate{0};
    // When the library last called the stream's callback (steady clock, ns; 0: never): a stream
    // whose callbacks still come has a server that answers.
    std::atomic<int64_t> lastCallbackNs{0};

    static int64_t nowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Milliseconds since the last callback; very large when there was none.
    int64_t msSinceCallback() const
    {
        const int64_t last = lastCallbackNs.load(std::memory_order_acquire);
        return last == 0 ? INT64_MAX : (nowNs() - last) / 1000000;
    }

    // Installed as the library's callback of every stream.
    static int forward(void* output, void* input, unsigned int frames, double streamTime, unsigned int status,
                       void* self)
    {
        auto* impl = static_cast<Impl*>(self);
        impl->lastCallbackNs.store(nowNs(), std::memory_order_release);
        int result = 0;
        if ((impl->gate.fetch_add(2u, std::memory_order_acq_rel) & 1u) == 0)
            result = impl->userCallback(output, input, frames, streamTime, status, impl->userData);
        else if (output)
            std::memset(output, 0, frames * impl->outputBytesPerFrame);
        impl->gate.fetch_sub(2u, std::memory_order_release);
        return result;
    }

    // After this no callback reaches the caller: one in progress has returned (callbacks never
    // wait), later ones see the bit.
    void shutGate()
    {
        gate.fetch_or(1u, std::memory_order_acq_rel);
        while (gate.load(std::memory_order_acquire) > 1u)
            std::this_thread::yield();
    }

    // Runs fn with the library's exceptions and callback reports turned into a returned code;
    // `available` false reports that there is no library instead.
    template <typename Fn>
    RtAudioErrorType guarded(bool available, Fn&& fn)
    {
        RtAudioAdapterDetail::CallRecord record;
        RtAudioAdapterDetail::CallRecord* outerCall = std::exchange(RtAudioAdapterDetail::t_call, &record);
        ErrorCallback* outerCallback = std::exchange(RtAudioAdapterDetail::t_callback, &errorCallback);
        std::string text;
        std::string* outerText = std::exchange(RtAudioAdapterDetail::t_errorText, &text);
        try {
            if (!available)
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

    template <typename Fn>
    RtAudioErrorType guardedLibrary(Fn&& fn) { return guarded(rt != nullptr, std::forward<Fn>(fn)); }
    template <typename Fn>
    RtAudioErrorType guardedStream(Fn&& fn) { return guarded(stream != nullptr, std::forward<Fn>(fn)); }

    // An error found by the adapter itself, on the calling thread.
    RtAudioErrorType reportHere(RtAudioErrorType type, const std::string& text)
    {
        {
            std::lock_guard guard(textMutex);
            errorText = text;
        }
        if (errorCallback)
            errorCallback(type, text);
        return type;
    }

    // Every stream call while an earlier one has not returned fails at once.
    RtAudioErrorType refuseWhileStalled(const char* name)
    {
        return reportHere(RTAUDIO_SYSTEM_ERROR, std::string("RtAudioAdapter::") + name +
                                                    ": the sound server does not answer (an earlier stream call has "
                                                    "not returned yet)");
    }

    // Closes whatever stream is open (on the worker).
    RtAudioErrorType closeOpenStream()
    {
        const RtAudioErrorType result = guardedStream([&] {
            if (stream->isOpen())
                stream->close();
        });
        becomeStreamOwner(false);
        return result;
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
    : d(std::make_shared<Impl>()), m_worker(std::make_unique<StreamCallWorker>())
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
    if (d->rt)
        d->stream = std::make_unique<RtAudioAdapterDetail::LibraryStream>(*d->rt);
}

RtAudioAdapter::RtAudioAdapter(std::unique_ptr<Stream> stream, ErrorCallback errorCallback)
    : d(std::make_shared<Impl>()), m_worker(std::make_unique<StreamCallWorker>())
{
    d->errorCallback = std::move(errorCallback);
    d->stream = std::move(stream);
}

RtAudioAdapter::~RtAudioAdapter()
{
    // A stalled stream is closed by the worker once its late call returns; the library object
    // goes with the worker's last reference to it, not here.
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
    d->guardedLibrary([&] {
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
    d->guardedLibrary([&] {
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
    d->guardedLibrary([&] {
        if (d->rt->getDeviceCount() > 0)
            id = d->rt->getDefaultInputDevice() + 1;
    });
    return id;
}

unsigned int RtAudioAdapter::getDefaultOutputDevice()
{
    unsigned int id = 0;
    d->guardedLibrary([&] {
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
        if (p && p->deviceId == 0)
            return d->reportHere(RTAUDIO_INVALID_DEVICE, "RtAudioAdapter::openStream: device id 0 is invalid");
    }
    if (isStreamOpen())
        return d->reportHere(RTAUDIO_INVALID_USE, "RtAudioAdapter::openStream: a stream is already open");
    if (isStalled())
        return d->refuseWhileStalled("openStream");
    // No stream is open and the worker is idle: no callback runs while these are set.
    d->userCallback = callback;
    d->userData = userData;
    d->outputBytesPerFrame = output ? output->nChannels * RtAudioAdapterDetail::sampleBytes(format) : 0;
    d->gate.store(0, std::memory_order_release);
    const std::optional<StreamParameters> out = output ? std::optional<StreamParameters>(*output) : std::nullopt;
    const std::optional<StreamParameters> in = input ? std::optional<StreamParameters>(*input) : std::nullopt;
    auto frames = std::make_shared<unsigned int>(bufferFrames ? *bufferFrames : 0);
    const RtAudioErrorType result = streamCall("openStream", openLimitMs, [=](Impl& impl) {
        const RtAudioErrorType opened = impl.guardedStream([&] {
            impl.stream->open(out ? &*out : nullptr, in ? &*in : nullptr, format, sampleRate, frames.get(),
                              &Impl::forward, &impl);
        });
        if (opened > RTAUDIO_WARNING) {
            // Whatever the library left half open is of no use to the caller.
            impl.closeOpenStream();
            return opened;
        }
        impl.streamFailed.store(false, std::memory_order_release);
        impl.becomeStreamOwner(true);
        return RTAUDIO_NO_ERROR;
    });
    if (result != RTAUDIO_NO_ERROR)
        return result;
    if (bufferFrames)
        *bufferFrames = *frames;
    d->streamUserData = userData;
    return RTAUDIO_NO_ERROR;
}

RtAudioErrorType RtAudioAdapter::startStream()
{
    return streamCall("startStream", callLimitMs, [](Impl& impl) { return impl.guardedStream([&] { impl.stream->start(); }); });
}

RtAudioErrorType RtAudioAdapter::stopStream()
{
    return streamCall("stopStream", callLimitMs, [](Impl& impl) { return impl.guardedStream([&] { impl.stream->stop(); }); });
}

RtAudioErrorType RtAudioAdapter::abortStream()
{
    return streamCall("abortStream", callLimitMs, [](Impl& impl) { return impl.guardedStream([&] { impl.stream->abort(); }); });
}

void RtAudioAdapter::closeStream()
{
    if (!isStreamOpen())
        return; // also a stream given up: the worker closes it
    streamCall("closeStream", callLimitMs, [](Impl& impl) { return impl.closeOpenStream(); });
    d->streamUserData = nullptr;
}

RtAudioErrorType RtAudioAdapter::streamCall(const char* name, int limitMs, std::function<RtAudioErrorType(Impl&)> call)
{
    if (isStalled())
        return d->refuseWhileStalled(name);
    d->stalled.store(false, std::memory_order_release);
    // Written on the worker before its call returns; read here only when it returned in time.
    auto result = std::make_shared<RtAudioErrorType>(RTAUDIO_NO_ERROR);
    const StreamCallWorker::Outcome outcome = m_worker->run(
        [core = d, result, call = std::move(call)] { *result = call(*core); }, std::chrono::milliseconds(limitMs));
    if (outcome == StreamCallWorker::Outcome::Returned)
        return *result;
    // A stop waits for the read in progress, and a source that delivers in large blocks (the sound
    // server's sine source: more than a second) takes that long. While the stream's callbacks
    // still come the server answers: the call is waited for, up to a hard bound. A server that
    // stands still has sent nothing for longer than aliveWindowMs by now, and is given up.
    if (outcome == StreamCallWorker::Outcome::TimedOut) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(aliveWaitMs);
        while (d->msSinceCallback() < aliveWindowMs && std::chrono::steady_clock::now() < deadline)
            if (m_worker->waitUntilIdle(std::chrono::milliseconds(50)))
                return *result;
    }
    giveUpStream(name, limitMs);
    return RTAUDIO_SYSTEM_ERROR;
}

void RtAudioAdapter::giveUpStream(const char* name, int limitMs)
{
    d->stalled.store(true, std::memory_order_release);
    d->shutGate();
    d->streamUserData = nullptr;
    // Behind the late call: whatever it leaves open is closed once it returns.
    m_worker->post([core = d] { core->closeOpenStream(); });
    d->reportHere(RTAUDIO_SYSTEM_ERROR, std::string("RtAudioAdapter::") + name +
                                            ": the sound server does not answer: no return within " +
                                            std::to_string(limitMs) +
                                            " ms; the stream is given up and closed once the call returns");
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
    return !isStalled() && d->stream && d->stream->isOpen();
}

bool RtAudioAdapter::isStreamRunning() const
{
    return !isStalled() && d->stream && d->stream->isRunning();
}

bool RtAudioAdapter::isStalled() const
{
    return d->stalled.load(std::memory_order_acquire) && m_worker->isBusy();
}

double RtAudioAdapter::getStreamTime()
{
    if (!isStreamOpen())
        return 0.0;
    double time = 0.0;
    d->guardedStream([&] { time = d->stream->time(); });
    return time;
}

std::string RtAudioAdapter::getErrorText() const
{
    std::lock_guard guard(d->textMutex);
    return d->errorText;
}
