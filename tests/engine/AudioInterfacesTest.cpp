// The audio-data interfaces' defaults and the self-registration of the listener interfaces.

#include "AppEngineStateTestSupport.h"

#include "Engine/audio/AppEngineListener.h"
#include "Engine/audio/DeviceChangeListener.h"
#include "Engine/audio/FadeCurveTable.h"
#include "Engine/audio/OptionsChangeListener.h"
#include "Engine/audio/PlayerSource.h"
#include "Engine/audio/RecordingStatusListener.h"
#include "fakes/FakeRecordingDestination.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using AppEngineStateTestSupport::EngineUnderTest;

namespace AudioInterfacesTestSupport {

/// A source of `frames` frames that implements only what is pure.
class TenFrames : public PlaybackDataSource
{
public:
    bool ready = true;
    int getFrameCount() override { return 10; }
    int getSampleRate() override { return 8000; }
    bool isReady() override { return ready; }
    bool renderPlayback(float*, unsigned, int*) override { return false; }
};

/// A store whose open file has 44100 Hz and 2 channels.
class StereoFile : public FakeRecordingDestination
{
public:
    bool getFileInfo(int* sampleRate, int* channels, int* bitDepth, char* flag) override
    {
        *sampleRate = 44100;
        *channels = 2;
        if (bitDepth)
            *bitDepth = 16;
        if (flag)
            *flag = 0;
        return true;
    }
};

class SilentSource : public PlayerSource
{
public:
    bool render(float*, unsigned, unsigned) override { return false; }
    const WaveFormat* getFormat() override { return nullptr; }
    int getLatencyMs() override { return 20; }
};

struct EngineListener : AppEngineListener {};
struct StatusListener : RecordingStatusListener {
    void onRecordingStatusChanged(bool) override {}
};
struct DevicesListener : DeviceChangeListener {
    void onDeviceChange(int, int) override {}
};
struct OptionsListener : Options::OptionsChangeListener {
    void optionsChanged() override {}
};

/// One listener family: how to make a listener and where the engine keeps the family's list.
struct Family {
    const char* name;
    std::function<std::shared_ptr<void>()> make;
    std::function<std::vector<const void*>(AppEngineImplementation&)> list;
    std::function<void(AppEngineImplementation&, void*)> addAgain;
};

template <typename T, typename Base>
std::vector<const void*> asAddresses(const std::vector<Base*>& list)
{
    std::vector<const void*> out;
    for (Base* p : list)
        out.push_back(static_cast<const void*>(static_cast<T*>(p)));
    return out;
}

std::vector<Family> families()
{
    return {
        {"AppEngineListener", [] { return std::shared_ptr<void>(std::make_shared<EngineListener>()); },
         [](AppEngineImplementation& e) { return asAddresses<EngineListener>(e.appEngineListeners); },
         [](AppEngineImplementation& e, void* p) { e.addAppEngineListener(static_cast<EngineListener*>(p)); }},
        {"RecordingStatusListener", [] { return std::shared_ptr<void>(std::make_shared<StatusListener>()); },
         [](AppEngineImplementation& e) { return asAddresses<StatusListener>(e.recordingStatusListeners); },
         [](AppEngineImplementation& e, void* p) { e.addRecordingStatusListener(static_cast<StatusListener*>(p)); }},
        {"DeviceChangeListener", [] { return std::shared_ptr<void>(std::make_shared<DevicesListener>()); },
         [](AppEngineImplementation& e) { return asAddresses<DevicesListener>(e.deviceChangeListeners); },
         [](AppEngineImplementation& e, void* p) { e.addDeviceChangeListener(static_cast<DevicesListener*>(p)); }},
        {"OptionsChangeListener", [] { return std::shared_ptr<void>(std::make_shared<OptionsListener>()); },
         [](AppEngineImplementation& e) { return asAddresses<OptionsListener>(e.options.getOptionsChangeListeners()); },
         [](AppEngineImplementation& e, void* p) { e.options.addOptionsChangeListener(static_cast<OptionsListener*>(p)); }},
    };
}

} // namespace AudioInterfacesTestSupport


TEST(AudioInterfaces, DataSourceDefaults)
{
    AudioInterfacesTestSupport::TenFrames source;
    EXPECT_EQ(source.getTotalFrameCount(), 10);
    EXPECT_EQ(source.translateFrame(-7), -7);
    EXPECT_EQ(source.getChannelCount(), 1);
    EXPECT_EQ(source.getReadChannelCount(), 1);
    EXPECT_EQ(source.getFormatCode(), 0);
    EXPECT_TRUE(source.isReadyForDisplay());
    source.ready = false;
    EXPECT_FALSE(source.isReadyForDisplay()) << "follows isReady of the implementation";

    int rate = -1, channels = -1, bits = -1;
    char flag = 'x';
    EXPECT_FALSE(source.getFileInfo(&rate, &channels, &bits, &flag));
    EXPECT_EQ(rate, -1) << "nothing is filled";

    float buffer[4] = {1, 2, 3, 4};
    source.readFrames(buffer, 0, 4, true, false);
    EXPECT_EQ(buffer[3], 4.0f) << "a playback source reads nothing by default";
    EXPECT_FALSE(source.processBuffer(buffer, 4));

    FakeRecordingDestination destination;
    EXPECT_FALSE(destination.matchesFormat(0, 0)) << "no file, no match";
    EXPECT_EQ(destination.getSampleRate(), 0);
    EXPECT_EQ(destination.getFormat(), nullptr);
    const float samples[2] = {0.5f, 0.5f};
    EXPECT_EQ(destination.appendFloatFrames(samples, 2, true), 0);

    AudioInterfacesTestSupport::SilentSource player;
    EXPECT_EQ(player.getLatency(), 0);
    EXPECT_EQ(player.getFramesPerBuffer(48000.0), 0);
}

TEST(AudioInterfaces, RecordingDestinationMatchesTheFormatOfItsOpenFile)
{
    AudioInterfacesTestSupport::StereoFile file;
    EXPECT_TRUE(file.matchesFormat(44100, 2));
    EXPECT_FALSE(file.matchesFormat(48000, 2));
    EXPECT_FALSE(file.matchesFormat(44100, 1));
}

// The fade curve multiplies the buffer from the given offset on; a fade job running past the
// table's end must not read beyond it (the frames there keep their value).
TEST(AudioInterfaces, FadeCurveIsAppliedFromItsOffsetAndNeverReadPastItsEnd)
{
    FadeCurveTable curve;
    curve.count = 2;
    curve.values = {1.0f, 0.5f, 0.25f, 0.125f};
    AudioInterfacesTestSupport::TenFrames source;

    struct Case {
        int frames;
        int offset;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {4, 0, {2, 1, 0.5f, 0.25f, 2, 2}},
        {2, 2, {0.5f, 0.25f, 2, 2, 2, 2}},
        {5, 1, {1, 0.5f, 0.25f, 2, 2, 2}},
        {3, 4, {2, 2, 2, 2, 2, 2}},
        {0, 0, {2, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames from " << c.offset);
        std::vector<float> buffer(6, 2.0f);
        source.applyFadeCurve(buffer.data(), c.frames, c.offset, &curve);
        EXPECT_EQ(buffer, c.expected);
    }
}

TEST(AudioInterfaces, ListenersRegisterOnceInOrderAndLeaveWhenDestroyed)
{
    for (const AudioInterfacesTestSupport::Family& family : AudioInterfacesTestSupport::families()) {
        SCOPED_TRACE(family.name);
        EngineUnderTest t;
        AppEngineImplementation& engine = *t.engine;
        const size_t before = family.list(engine).size();

        auto first = family.make();
        auto second = family.make();
        auto third = family.make();
        auto tail = [&] {
            auto all = family.list(engine);
            return std::vector<const void*>(all.begin() + static_cast<long>(before), all.end());
        };
        EXPECT_EQ(tail(), (std::vector<const void*>{first.get(), second.get(), third.get()}));

        family.addAgain(engine, second.get());
        EXPECT_EQ(tail(), (std::vector<const void*>{first.get(), second.get(), third.get()})) << "no duplicates";

        second.reset();
        EXPECT_EQ(tail(), (std::vector<const void*>{first.get(), third.get()})) << "later entries move down";
        first.reset();
        third.reset();
        EXPECT_EQ(family.list(engine).size(), before);
    }
}

TEST(AudioInterfaces, ListenersMadeWithoutAnEngineAreNeverRegistered)
{
    for (const AudioInterfacesTestSupport::Family& family : AudioInterfacesTestSupport::families()) {
        SCOPED_TRACE(family.name);
        // Neither a registered handle without an engine nor an engine behind an unregistered
        // handle takes listeners.
        std::shared_ptr<void> early;
        {
            std::unique_ptr<AppEngine> ownHandle;
            if (!AppEngine::getRegistered())
                ownHandle = std::make_unique<AppEngine>(false, true);
            ASSERT_FALSE(AppEngine::getRegistered()->hasImplementation());
            early = family.make();
        }
        AppEngine unregistered(false, static_cast<MarkerDB*>(nullptr));
        ASSERT_NE(AppEngine::getRegistered(), &unregistered);
        auto unseen = family.make();
        EXPECT_EQ(family.list(*unregistered.getImplementation()).size(), 0u);

        EngineUnderTest t;
        const auto registeredNow = family.list(*t.engine);
        EXPECT_EQ(std::count(registeredNow.begin(), registeredNow.end(), early.get()), 0);
        early.reset(); // its destructor must not touch the engine's list
        unseen.reset();
        EXPECT_EQ(family.list(*t.engine), registeredNow);
    }
}
