// Two players on one mixer bus through the test sound server: each tone comes out at its level
// from the bus's one stream, the second joins and leaves with a fade (no jump in the sound that a
// click would be), and the bus's stream outlives its players until the registry is cleared.
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/MixerBusPlayer.h"
#include "Engine/audio/MixerBusRegistry.h"
#include "Engine/audio/PlayerSource.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/filestore/WaveFormat.h"
#include "LiveAudioSupport.h"
#include "common/MissingService.h"

#include <portaudio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstring>
#include <memory>
#include <thread>

namespace MixerBusLiveTest {

using namespace LiveAudioSupport;

// A sine on one or two channels (the same on both), for ever.
class SineSource final : public PlayerSource
{
public:
    SineSource(int channels, double frequency, double amplitude)
        : format(static_cast<uint16_t>(channels), kRate, 32), frequency(frequency), amplitude(amplitude)
    {
    }
    bool render(float* buffer, unsigned, unsigned frameCount) override
    {
        for (unsigned j = 0; j < frameCount; ++j, ++position) {
            const float x = static_cast<float>(amplitude * std::sin(2.0 * M_PI * frequency * double(position) / kRate));
            for (int c = 0; c < format.channels; ++c)
                buffer[j * format.channels + c] = x;
        }
        return true;
    }
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return 100; }

private:
    WaveFormat format;
    double frequency;
    double amplitude;
    long position = 0;
};

double amplitudeAt(const std::vector<float>& samples, size_t from, size_t count, double frequency)
{
    std::complex<double> sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += double(samples[from + i]) * std::polar(1.0, -2.0 * M_PI * frequency * double(i) / kRate);
    return 2.0 * std::abs(sum) / double(count);
}

// The median of amplitudeAt over `windows` quarter seconds from `from` (a dropout spoils one).
double medianLevel(const std::vector<float>& samples, size_t from, int windows, double frequency)
{
    constexpr size_t window = kRate / 4;
    std::vector<double> values;
    for (int w = 0; w < windows; ++w)
        values.push_back(amplitudeAt(samples, from + static_cast<size_t>(w) * window, window, frequency));
    std::nth_element(values.begin(), values.begin() + windows / 2, values.end());
    return values[static_cast<size_t>(windows / 2)];
}

// The largest step between neighbouring samples in [from, to), leaving out the edges of the
// server's dropouts (silence it inserts when a stream runs late on a loaded machine).
float largestStep(const std::vector<float>& samples, size_t from, size_t to)
{
    std::vector<bool> nearDropout(samples.size(), false);
    for (const auto& [begin, end] : silentStretches(samples, from, to)) {
        for (size_t i = begin > 2 ? begin - 2 : 0; i < std::min(end + 2, samples.size()); ++i)
            nearDropout[i] = true;
    }
    float largest = 0.0f;
    for (size_t i = from + 1; i < to; ++i) {
        if (!nearDropout[i] && !nearDropout[i - 1])
            largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    }
    return largest;
}

TEST(MixerBusLive, TwoTonesShareOneStreamAndComeAndGoWithoutAClick)
{
    if (!SoundServerTest::serverAnswers())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or pactl fails)";
    ensurePortAudio(false);
    DeviceOptionsManager options;
    for (int i = 0; i < Pa_GetDeviceCount(); ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info && std::strcmp(info->name, "pulse") == 0)
            options.outputDevices.push_back(new DeviceInfoPortAudio("pulse", 8, i, kRate));
    }
    if (options.outputDevices.empty())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "PortAudio lists no \"pulse\" device";
    options.selectedOutput = 0;
    options.waveGeneratorSamplingRate2 = kRate;
    options.mixerBusEnabled = true;

    QBasicMutex firstLock, secondLock;
    std::unique_ptr<PlayerBase> first(DeviceOptionsManager::createPlayer(&options, &firstLock, 1, 0));
    std::unique_ptr<PlayerBase> second(DeviceOptionsManager::createPlayer(&options, &secondLock, 1, 0));
    ASSERT_NE(dynamic_cast<MixerBusPlayer*>(first.get()), nullptr);
    SineSource low(1, 440.0, 0.2);   // mono: on both channels
    SineSource high(2, 660.0, 0.15); // stereo
    first->setSource(&low);
    second->setSource(&high);

    SinkCapture capture;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    first->start(true);
    PlayerBase* busPlayer = MixerBusRegistry::devicePlayer(0);
    ASSERT_NE(busPlayer, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    second->start(true);
    EXPECT_EQ(MixerBusRegistry::devicePlayer(0), busPlayer) << "one stream for both";
    EXPECT_EQ(MixerBusRegistry::users(0), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    second->stop(false); // fades out
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    first->stop(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(first->isActive(true));
    EXPECT_TRUE(busPlayer->isActive(true)) << "releasing the bus leaves its stream running";
    const std::vector<float> samples = capture.finish();
    MixerBusRegistry::clear();
    EXPECT_EQ(MixerBusRegistry::devicePlayer(0), nullptr);

    size_t onset = 0;
    while (onset < samples.size() && std::fabs(samples[onset]) < 0.02f)
        ++onset;
    ASSERT_LT(onset + 4 * kRate, samples.size()) << "the capture is too short";
    const auto at = [&](double seconds) { return onset + static_cast<size_t>(seconds * kRate); };
    // Alone: the low tone only. Together: both at their levels (the sink's 16-bit path and the
    // stream starts leave well under 1 % of full scale of error).
    EXPECT_NEAR(medianLevel(samples, at(0.3), 3, 440.0), 0.2, 0.01);
    EXPECT_LT(medianLevel(samples, at(0.3), 3, 660.0), 0.01);
    EXPECT_NEAR(medianLevel(samples, at(1.8), 4, 440.0), 0.2, 0.01);
    EXPECT_NEAR(medianLevel(samples, at(1.8), 4, 660.0), 0.15, 0.01);
    EXPECT_LT(medianLevel(samples, at(3.3), 2, 660.0), 0.01) << "the high tone left";

    // Two sines change by at most 2 pi (0.2 x 440 + 0.15 x 660) / 48000 = 0.024 from one sample
    // to the next; a source added or removed without a fade would jump by up to 0.15.
    EXPECT_LT(largestStep(samples, onset > 10 ? onset - 10 : 0, samples.size()), 0.04f);
}

} // namespace MixerBusLiveTest
