// The RtAudio adapter: fixed API numbers over the installed library, error codes instead of
// exceptions, errors reported to the callback; and its stream calls with a stream whose calls
// hang as those of a sound server that stands still: the caller waits a bounded time, the stream
// is given up (closed once the late call returns, never destroyed while it runs), and no callback
// reaches the caller after that.
#include "platform/audio/RtAudioAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace RtAudioAdapterTest {

TEST(RtAudioAdapter, LinuxApisKeepTheirNumbers)
{
    const std::vector<int> compiled = RtAudioAdapter::getCompiledApis();
    for (int api : {RtAudioAdapter::LINUX_ALSA, RtAudioAdapter::LINUX_PULSE, RtAudioAdapter::UNIX_JACK})
        EXPECT_NE(std::find(compiled.begin(), compiled.end(), api), compiled.end()) << api;
    EXPECT_EQ(RtAudioAdapter::getApiDisplayName(2), "ALSA");
    EXPECT_EQ(RtAudioAdapter::getApiDisplayName(3), "Jack");
    EXPECT_EQ(RtAudioAdapter::getApiDisplayName(4), "Pulse");
    EXPECT_EQ(RtAudioAdapter::getApiDisplayName(42), "Unknown");

    RtAudioAdapter alsa(RtAudioAdapter::LINUX_ALSA);
    EXPECT_EQ(alsa.getCurrentApi(), RtAudioAdapter::LINUX_ALSA);
}

TEST(RtAudioAdapter, ErrorTypeNames)
{
    EXPECT_STREQ(rtAudioErrorTypeName(RTAUDIO_NO_ERROR), "NO_ERROR");
    EXPECT_STREQ(rtAudioErrorTypeName(RTAUDIO_DEVICE_DISCONNECT), "DEVICE_DISCONNECT");
    EXPECT_STREQ(rtAudioErrorTypeName(RTAUDIO_THREAD_ERROR), "THREAD_ERROR");
    EXPECT_STREQ(rtAudioErrorTypeName(12), "UNKNOWN_ERROR");
    EXPECT_STREQ(rtAudioErrorTypeName(-1), "UNKNOWN_ERROR");
}

// The library throws for these; the adapter must return a code and tell the callback instead.
TEST(RtAudioAdapter, FailedCallsReturnCodesAndReachTheCallback)
{
    std::vector<std::pair<RtAudioErrorType, std::string>> heard;
    RtAudioAdapter alsa(RtAudioAdapter::LINUX_ALSA,
                        [&](RtAudioErrorType type, const std::string& text) { heard.emplace_back(type, text); });
    auto noCallback = [](void*, void*, unsigned, double, unsigned, void*) { return 0; };
    RtAudioAdapter::StreamParameters input;
    input.nChannels = 1;

    input.deviceId = 0;
    unsigned frames = 256;
    EXPECT_EQ(alsa.openStream(nullptr, &input, RtAudioAdapter::FLOAT32, 48000, &frames, noCallback, nullptr),
              RTAUDIO_INVALID_DEVICE);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, RTAUDIO_INVALID_DEVICE);

    input.deviceId = 999;
    const RtAudioErrorType result =
        alsa.openStream(nullptr, &input, RtAudioAdapter::FLOAT32, 48000, &frames, noCallback, nullptr);
    EXPECT_GT(result, RTAUDIO_WARNING);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].first, result);
    EXPECT_FALSE(heard[1].second.empty());
    EXPECT_EQ(alsa.getErrorText(), heard[1].second);
    EXPECT_FALSE(alsa.isStreamOpen());
    EXPECT_FALSE(alsa.isStreamRunning());

    // Without a stream: errors, not exceptions; nothing to close.
    EXPECT_GT(alsa.startStream(), RTAUDIO_NO_ERROR);
    EXPECT_EQ(alsa.getStreamTime(), 0.0);
    alsa.closeStream();
    EXPECT_EQ(alsa.getDeviceInfo(0).id, 0u);
    EXPECT_EQ(alsa.getDeviceInfo(999).id, 0u);
}

// What the test and its stream share: the calls made so far, the calls held (they do not return
// until released), the stream's callback. It outlives the stream, which the adapter may keep on its
// worker after the test let go of the adapter.
struct StreamScript
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> calls;
    std::vector<std::string> held;
    bool open = false;
    bool running = false;
    bool destroyed = false;
    RtAudioAdapter::Callback callback = nullptr;
    void* userData = nullptr;

    void hold(const std::string& call)
    {
        std::lock_guard guard(mutex);
        held.push_back(call);
    }
    void release()
    {
        std::lock_guard guard(mutex);
        held.clear();
        changed.notify_all();
    }
    // Notes `call` and returns once it is not held.
    void enter(const std::string& call)
    {
        std::unique_lock lock(mutex);
        calls.push_back(call);
        changed.notify_all();
        changed.wait(lock, [&] { return std::find(held.begin(), held.end(), call) == held.end(); });
    }
    template <typename Predicate>
    bool waitFor(Predicate predicate, int ms = 20000)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return predicate(); });
    }
    std::vector<std::string> callsMade()
    {
        std::lock_guard guard(mutex);
        return calls;
    }
};

class ScriptedStream : public RtAudioAdapter::Stream
{
public:
    explicit ScriptedStream(std::shared_ptr<StreamScript> script) : m_script(std::move(script)) {}
    ~ScriptedStream() override
    {
        std::lock_guard guard(m_script->mutex);
        m_script->destroyed = true;
        m_script->changed.notify_all();
    }
    void open(const RtAudioAdapter::StreamParameters*, const RtAudioAdapter::StreamParameters*, unsigned long,
              unsigned int, unsigned int*, RtAudioAdapter::Callback callback, void* userData) override
    {
        m_script->enter("open");
        set([&] {
            m_script->open = true;
            m_script->callback = callback;
            m_script->userData = userData;
        });
    }
    void start() override
    {
        m_script->enter("start");
        set([&] { m_script->running = true; });
    }
    void stop() override
    {
        m_script->enter("stop");
        set([&] { m_script->running = false; });
    }
    void abort() override { stop(); }
    void close() override
    {
        m_script->enter("close");
        set([&] { m_script->open = m_script->running = false; });
    }
    bool isOpen() const override
    {
        std::lock_guard guard(m_script->mutex);
        return m_script->open;
    }
    bool isRunning() const override
    {
        std::lock_guard guard(m_script->mutex);
        return m_script->running;
    }
    double time() override { return 0.0; }

private:
    template <typename Change>
    void set(Change change)
    {
        std::lock_guard guard(m_script->mutex);
        change();
        m_script->changed.notify_all();
    }

    std::shared_ptr<StreamScript> m_script;
};

// The error reports, heard on the caller's thread and on the worker's.
struct Heard
{
    std::mutex mutex;
    std::vector<std::pair<RtAudioErrorType, std::string>> reports;

    RtAudioAdapter::ErrorCallback callback()
    {
        return [this](RtAudioErrorType type, const std::string& text) {
            std::lock_guard guard(mutex);
            reports.emplace_back(type, text);
        };
    }
    size_t count(const std::string& part)
    {
        std::lock_guard guard(mutex);
        return size_t(std::count_if(reports.begin(), reports.end(),
                                    [&](const auto& report) { return report.second.find(part) != std::string::npos; }));
    }
};

// Counts the callbacks that reached the caller.
int countingCallback(void*, void*, unsigned int, double, unsigned int, void* userData)
{
    static_cast<std::atomic<int>*>(userData)->fetch_add(1);
    return 0;
}

RtAudioErrorType openInput(RtAudioAdapter& adapter, std::atomic<int>& delivered)
{
    RtAudioAdapter::StreamParameters input;
    input.deviceId = 1;
    input.nChannels = 1;
    unsigned int frames = 256;
    return adapter.openStream(nullptr, &input, RtAudioAdapter::FLOAT32, 48000, &frames, &countingCallback, &delivered);
}

// Until the adapter no longer counts as stalled (its worker has done what it had to do).
bool waitUntilAnswering(const RtAudioAdapter& adapter)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (adapter.isStalled()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Each stream call in turn does not return: the caller gets an error after the call's limit, the
// stream counts as closed at once, further calls fail at once without reaching the stream, and
// once the late call returns the worker closes the stream and the adapter opens streams again.
TEST(RtAudioAdapterStall, ACallThatDoesNotReturnGivesTheStreamUpAfterItsLimit)
{
    struct Case
    {
        const char* hangs;
        int limitMs;
    };
    for (const Case& c : {Case{"open", RtAudioAdapter::openLimitMs}, Case{"start", RtAudioAdapter::callLimitMs},
                          Case{"stop", RtAudioAdapter::callLimitMs}, Case{"close", RtAudioAdapter::callLimitMs}}) {
        SCOPED_TRACE(c.hangs);
        const std::string hangs = c.hangs;
        auto script = std::make_shared<StreamScript>();
        Heard heard;
        RtAudioAdapter adapter(std::make_unique<ScriptedStream>(script), heard.callback());
        std::atomic<int> delivered{0};
        script->hold(hangs);

        const auto before = std::chrono::steady_clock::now();
        RtAudioErrorType result = openInput(adapter, delivered);
        if (hangs != "open") {
            ASSERT_EQ(result, RTAUDIO_NO_ERROR);
            EXPECT_EQ(adapter.getStreamUserData(), &delivered);
            result = adapter.startStream();
        }
        if (hangs == "stop" || hangs == "close") {
            ASSERT_EQ(result, RTAUDIO_NO_ERROR);
            EXPECT_TRUE(adapter.isStreamRunning());
            if (hangs == "stop")
                result = adapter.stopStream();
            else
                adapter.closeStream();
        }
        const auto waited = std::chrono::steady_clock::now() - before;
        if (hangs != "close") {
            EXPECT_EQ(result, RTAUDIO_SYSTEM_ERROR);
        }
        // The limit, and no more than a loaded machine adds to it.
        EXPECT_GE(waited, std::chrono::milliseconds(c.limitMs));
        EXPECT_LT(waited, std::chrono::milliseconds(c.limitMs + 3000));
        EXPECT_EQ(heard.count("the sound server does not answer"), 1u);
        EXPECT_TRUE(adapter.isStalled());
        EXPECT_FALSE(adapter.isStreamOpen());
        EXPECT_FALSE(adapter.isStreamRunning());
        EXPECT_EQ(adapter.getStreamUserData(), nullptr);

        const size_t callsBefore = script->callsMade().size();
        EXPECT_EQ(openInput(adapter, delivered), RTAUDIO_SYSTEM_ERROR);
        EXPECT_EQ(adapter.startStream(), RTAUDIO_SYSTEM_ERROR);
        EXPECT_EQ(adapter.stopStream(), RTAUDIO_SYSTEM_ERROR);
        adapter.closeStream();
        EXPECT_EQ(script->callsMade().size(), callsBefore) << "refused without reaching the stream";
        EXPECT_EQ(heard.count("an earlier stream call has not returned yet"), 3u);

        script->release();
        ASSERT_TRUE(script->waitFor([&] { return !script->open && !script->calls.empty() && script->calls.back() == "close"; }))
            << "the worker closes the stream once the late call returns";
        ASSERT_TRUE(waitUntilAnswering(adapter));
        EXPECT_EQ(openInput(adapter, delivered), RTAUDIO_NO_ERROR) << "the next stream opens";
        EXPECT_TRUE(adapter.isStreamOpen());
        adapter.closeStream();
        EXPECT_FALSE(script->destroyed);
    }
}

// The stream's callbacks (on an audio thread of the test's) reach the caller until its stop is
// given up, then never again, while the audio thread goes on calling.
TEST(RtAudioAdapterStall, NoCallbackReachesTheCallerOnceItsStreamIsGivenUp)
{
    auto script = std::make_shared<StreamScript>();
    Heard heard;
    RtAudioAdapter adapter(std::make_unique<ScriptedStream>(script), heard.callback());
    std::atomic<int> delivered{0};
    ASSERT_EQ(openInput(adapter, delivered), RTAUDIO_NO_ERROR);
    ASSERT_EQ(adapter.startStream(), RTAUDIO_NO_ERROR);
    std::atomic<bool> ending{false};
    std::atomic<int> calls{0};
    std::thread audio([&] {
        std::vector<float> input(256);
        while (!ending.load()) {
            script->callback(nullptr, input.data(), 256, 0.0, 0, script->userData);
            calls.fetch_add(1);
        }
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (delivered.load() < 10 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    EXPECT_GE(delivered.load(), 10);

    script->hold("stop");
    EXPECT_EQ(adapter.stopStream(), RTAUDIO_SYSTEM_ERROR);
    const int deliveredWhenGivenUp = delivered.load();
    const int callsWhenGivenUp = calls.load();
    while (calls.load() < callsWhenGivenUp + 1000 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    EXPECT_GE(calls.load(), callsWhenGivenUp + 1000) << "the audio thread goes on calling";
    EXPECT_EQ(delivered.load(), deliveredWhenGivenUp);
    ending.store(true);
    audio.join();
    script->release();
    EXPECT_TRUE(waitUntilAnswering(adapter));
}

// The adapter goes (the engine's shutdown) while a stop hangs: it does not wait for it, and the
// stream object lives on with the worker until the late stop has returned and the stream is closed.
TEST(RtAudioAdapterStall, DestroyedWhileAStopHangsItLeavesTheStreamToTheWorker)
{
    auto script = std::make_shared<StreamScript>();
    Heard heard;
    auto adapter = std::make_unique<RtAudioAdapter>(std::make_unique<ScriptedStream>(script), heard.callback());
    std::atomic<int> delivered{0};
    ASSERT_EQ(openInput(*adapter, delivered), RTAUDIO_NO_ERROR);
    ASSERT_EQ(adapter->startStream(), RTAUDIO_NO_ERROR);
    script->hold("stop");
    EXPECT_EQ(adapter->stopStream(), RTAUDIO_SYSTEM_ERROR);

    const auto before = std::chrono::steady_clock::now();
    adapter.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(RtAudioAdapter::callLimitMs))
        << "the destruction does not wait for the stop";
    EXPECT_FALSE(script->destroyed) << "the worker still uses the stream";

    script->release();
    EXPECT_TRUE(script->waitFor([&] { return script->destroyed; })) << "destroyed once the worker is done with it";
    EXPECT_EQ(script->callsMade(), (std::vector<std::string>{"open", "start", "stop", "close"}));
}

} // namespace RtAudioAdapterTest
