// Probing and repair of the chosen input format against a fake device that accepts a fixed set of
// (rate, channel format) pairs.
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceInfoSoundGenerator.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/InputFormats.h"
#include "Engine/audio/RecorderBase.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace InputFormatCapabilitiesTest {

using Accepted = std::set<std::pair<int, int>>;

class FakeDeviceRecorder : public RecorderBase
{
public:
    explicit FakeDeviceRecorder(std::set<std::pair<int, int>> accepted) : accepted(std::move(accepted)) {}
    bool testFormat(const FormatRequest& request) override
    {
        asked.push_back(request);
        return accepted.count({request.sampleRate, request.channelFormat}) > 0;
    }
    bool start() override { return false; }
    void stop(bool) override {}
    void setClient(RecorderClient*) override {}

    std::set<std::pair<int, int>> accepted;
    std::vector<FormatRequest> asked;
};

// Device options whose chosen input is one PortAudio entry with the given default rate.
struct Fixture
{
    explicit Fixture(int defaultRate)
    {
        options.inputDevices.push_back(new DeviceInfoPortAudio("Fake", 8, 0, defaultRate));
        options.selectedInput = 0;
    }
    DeviceOptionsManager options;
};

std::vector<int> askedRates(const FakeDeviceRecorder& recorder, size_t from = 0)
{
    std::vector<int> rates;
    for (size_t i = from; i < recorder.asked.size(); ++i)
        rates.push_back(recorder.asked[i].sampleRate);
    return rates;
}

TEST(InputFormatCapabilities, DeviceWithOnly48kStereoIsProbedAndRepaired)
{
    Fixture f(48000);
    FakeDeviceRecorder device(Accepted{{48000, 1}});
    f.options.enumerateValidSettings(device);
    EXPECT_EQ(f.options.inputSamplingRates, (std::vector<int>{48000}));
    EXPECT_EQ(f.options.inputChannelFormats, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(f.options.inputBitDepthTypes, (std::vector<int>{0, 1, 2}));
    // Each candidate is asked mono then stereo, both at 32-bit float.
    ASSERT_EQ(device.asked.size(), 8u);
    EXPECT_EQ(device.asked[0].sampleRate, 11025);
    EXPECT_EQ(device.asked[0].channelFormat, 0);
    EXPECT_EQ(device.asked[1].channelFormat, 1);
    EXPECT_EQ(device.asked[1].bitDepthType, 2);

    f.options.inputSamplingRate2 = 44100;
    f.options.inputChannelFormat3 = 0;
    f.options.inputBitDepthType = 1;
    f.options.applyRecorderFormats(device);
    EXPECT_EQ(f.options.inputSamplingRate2, 48000);
    EXPECT_EQ(f.options.inputChannelFormat3, 1);
    EXPECT_EQ(f.options.inputBitDepthType, 1);
}

TEST(InputFormatCapabilities, DefaultRateOfTheDeviceIsProbedLastAndTriedThirdOnRepair)
{
    Fixture f(96000);
    FakeDeviceRecorder device(Accepted{{96000, 0}, {96000, 1}, {44100, 1}});
    f.options.enumerateValidSettings(device);
    EXPECT_EQ(f.options.inputSamplingRates, (std::vector<int>{44100, 96000}));
    EXPECT_EQ(f.options.inputChannelFormats, (std::vector<int>{0, 1, 2, 3}));

    f.options.inputSamplingRate2 = 44100;
    f.options.inputChannelFormat3 = 0;
    device.accepted = {{11025, 0}};
    device.asked.clear();
    f.options.applyRecorderFormats(device);
    EXPECT_EQ(askedRates(device), (std::vector<int>{44100, 44100, 48000, 96000, 22050, 11025}));
    EXPECT_EQ(f.options.inputSamplingRate2, 11025);
    EXPECT_EQ(f.options.inputChannelFormat3, 0);
}

TEST(InputFormatCapabilities, DeviceThatAcceptsNothingLeavesSettingsAlone)
{
    Fixture f(44100);
    FakeDeviceRecorder device(Accepted{});
    f.options.inputSamplingRates = {1, 2};
    f.options.enumerateValidSettings(device);
    EXPECT_TRUE(f.options.inputSamplingRates.empty());
    EXPECT_TRUE(f.options.inputChannelFormats.empty());
    EXPECT_EQ(f.options.inputBitDepthTypes, (std::vector<int>{0, 1, 2}));

    f.options.inputSamplingRate2 = 22050;
    f.options.inputChannelFormat3 = 4;
    device.asked.clear();
    f.options.applyRecorderFormats(device);
    EXPECT_EQ(f.options.inputSamplingRate2, 22050);
    EXPECT_EQ(f.options.inputChannelFormat3, 4);
    // The current format, four fallbacks, then four with the swapped channel format (mono).
    ASSERT_EQ(device.asked.size(), 9u);
    EXPECT_EQ(device.asked[5].channelFormat, 0);
}

TEST(InputFormatCapabilities, AcceptedCurrentFormatIsKept)
{
    Fixture f(44100);
    FakeDeviceRecorder device(Accepted{{22050, 3}});
    f.options.inputSamplingRate2 = 22050;
    f.options.inputChannelFormat3 = 3;
    f.options.applyRecorderFormats(device);
    EXPECT_EQ(device.asked.size(), 1u);
    EXPECT_EQ(f.options.inputSamplingRate2, 22050);
    EXPECT_EQ(f.options.inputChannelFormat3, 3);
}

TEST(InputFormatCapabilities, ToneGeneratorRateMovesWithTheInputRate)
{
    DeviceOptionsManager options;
    options.inputDevices.push_back(new DeviceInfoSoundGenerator(&options));
    options.selectedInput = 0;
    options.waveGeneratorSamplingRate2 = 22050;
    FakeDeviceRecorder device(Accepted{});
    options.applyRecorderFormats(device);
    EXPECT_EQ(options.inputSamplingRate2, 22050);
    EXPECT_TRUE(device.asked.empty());

    options.setInputSamplingRate(48000);
    EXPECT_EQ(options.inputSamplingRate2, 48000);
    EXPECT_EQ(options.waveGeneratorSamplingRate2, 48000);

    options.inputSamplingRates = {11025, 22050};
    options.selectInputSamplingRate(7); // outside: the default rate, for both
    EXPECT_EQ(options.inputSamplingRate2, 44100);
    EXPECT_EQ(options.waveGeneratorSamplingRate2, 44100);
}

TEST(InputFormatCapabilities, IndexLookups)
{
    Fixture f(44100);
    f.options.inputSamplingRates = {22050, 48000};
    f.options.inputChannelFormats = {1, 2, 3};
    f.options.inputBitDepthTypes = {0, 1, 2};

    f.options.selectInputSamplingRate(-1);
    EXPECT_EQ(f.options.inputSamplingRate2, 44100);
    EXPECT_EQ(f.options.waveGeneratorSamplingRate2, 44100); // not the tone generator: unchanged
    EXPECT_EQ(f.options.getInputSamplingRateIndex(), 0);    // absent
    f.options.selectInputSamplingRate(1);
    EXPECT_EQ(f.options.inputSamplingRate2, 48000);
    EXPECT_EQ(f.options.getInputSamplingRateIndex(), 1);
    EXPECT_EQ(f.options.indexOfInputSamplingRate(22050), 0);
    EXPECT_TRUE(f.options.isInputSamplingRateSupported(48000));
    EXPECT_FALSE(f.options.isInputSamplingRateSupported(44100));

    f.options.inputChannelFormat3 = 3;
    EXPECT_EQ(f.options.getChannelFormatIndex(), 2);
    EXPECT_FALSE(f.options.isChannelFormatSupported(0));
    f.options.inputBitDepthType = 2;
    EXPECT_EQ(f.options.getBitDepthIndex(), 2);

    f.options.setWaveGeneratorSamplingRateIndex(1);
    EXPECT_EQ(f.options.waveGeneratorSamplingRate2, 22050);
    EXPECT_EQ(f.options.getWaveGeneratorSamplingRateIndex(), 1);
    f.options.setWaveGeneratorSamplingRateIndex(4);
    EXPECT_EQ(f.options.waveGeneratorSamplingRate2, 44100);
}

TEST(InputFormatCapabilities, ChannelFormatLists)
{
    struct Case
    {
        int channels, format;
        std::vector<int> formats;
        int index;
    };
    const Case cases[] = {
        {0, 1, {}, 0},        {1, 3, {0}, 0},        {2, 5, {1, 2, 3}, 2},
        {2, 4, {1, 2, 3}, 1}, {2, 1, {1, 2, 3}, 0},  {2, 0, {1, 2, 3}, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> formats{9};
        int index = -1;
        getChannelFormats(c.channels, c.format, formats, index);
        EXPECT_EQ(formats, c.formats) << c.channels << "/" << c.format;
        EXPECT_EQ(index, c.index) << c.channels << "/" << c.format;
    }
    EXPECT_EQ(getStandardSamplingRates(), (std::vector<int>{11025, 22050, 44100, 48000}));
    EXPECT_EQ(getDefaultSamplingRate(), 44100);
}

} // namespace InputFormatCapabilitiesTest
