// The output mixer of a mixer bus, with sources of known constant values: each source's fade-in
// and fade-out follow the curve table, mono and stereo sources map onto mono and stereo outputs,
// sources that end leave (and are told so), and wider sources are refused before they could
// render past the scratch buffer.
#include "Engine/audio/MasterOutputMixer.h"

#include "Engine/audio/PlayerListener.h"

#include <gtest/gtest.h>

#include <vector>

namespace MasterOutputMixerTests {

// Renders constant frames (one value per channel) until `framesLeft` runs out; then silence and
// false. Counts onStreamFinished calls.
class ConstantSource final : public PlayerSource
{
public:
    ConstantSource(std::vector<float> frame, long frames = -1)
        : values(std::move(frame)), format(static_cast<uint16_t>(values.size()), 48000, 32), framesLeft(frames)
    {
    }
    bool render(float* buffer, unsigned sampleCount, unsigned frameCount) override
    {
        ++renders;
        const unsigned channels = static_cast<unsigned>(values.size());
        EXPECT_EQ(sampleCount, frameCount * channels);
        for (unsigned j = 0; j < frameCount; ++j) {
            const bool playing = framesLeft != 0;
            if (framesLeft > 0)
                --framesLeft;
            for (unsigned c = 0; c < channels; ++c)
                buffer[j * channels + c] = playing ? values[c] : 0.0f;
        }
        return framesLeft != 0;
    }
    void onStreamFinished(int reason) override { finished.push_back(reason); }
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return 100; }

    std::vector<float> values;
    WaveFormat format;
    long framesLeft;
    int renders = 0;
    std::vector<int> finished;
};

WaveFormat stereo()
{
    return WaveFormat(2, 48000, 32);
}

// Renders `frames` frames of the mixer's output.
std::vector<float> renderFrames(MasterOutputMixer& mixer, unsigned frames)
{
    const unsigned channels = mixer.getFormat()->channels;
    std::vector<float> out(frames * channels, -99.0f); // the mixer zeroes first
    EXPECT_TRUE(mixer.render(out.data(), frames * channels, frames));
    return out;
}

TEST(MasterOutputMixer, RefusesNullAndWiderThanStereoSources)
{
    MasterOutputMixer mixer(stereo());
    EXPECT_EQ(mixer.addSource(nullptr, nullptr, nullptr, 1.0f), -1);
    ConstantSource surround(std::vector<float>(6, 0.1f));
    EXPECT_EQ(mixer.addSource(&surround, nullptr, nullptr, 1.0f), -1) << "six channels would overrun the scratch";
    EXPECT_EQ(mixer.activeCount(), 0);
    ConstantSource mono({0.5f});
    EXPECT_EQ(mixer.addSource(&mono, nullptr, nullptr, 1.0f), 0) << "ids start at 0";
    ConstantSource pair({0.5f, 0.5f});
    EXPECT_EQ(mixer.addSource(&pair, nullptr, nullptr, 1.0f), 1);
    EXPECT_EQ(mixer.activeCount(), 2);
    const std::vector<float> out = renderFrames(mixer, 8);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "without a fade both play at full gain at once";
    EXPECT_EQ(surround.renders, 0);
}

TEST(MasterOutputMixer, FadesInAndOutAlongTheCurveTable)
{
    for (const bool linear : {true, false}) {
        SCOPED_TRACE(linear ? "linear" : "raised cosine");
        MasterOutputMixer mixer(WaveFormat(1, 48000, 32));
        mixer.setFadeLength(16, linear);
        FadeCurveTable curve;
        curve.build(16, linear);
        ConstantSource source({0.5f});
        const int id = mixer.addSource(&source, nullptr, nullptr, 2.0f); // gain 2: full level 1.0
        std::vector<float> out = renderFrames(mixer, 10);
        std::vector<float> more = renderFrames(mixer, 10);
        out.insert(out.end(), more.begin(), more.end());
        for (int j = 0; j < 16; ++j)
            EXPECT_FLOAT_EQ(out[j], curve.values[16 + j]) << "fade-in frame " << j;
        for (int j = 16; j < 20; ++j)
            EXPECT_FLOAT_EQ(out[j], 1.0f) << "after the fade-in, frame " << j;

        mixer.removeSource(id, true);
        EXPECT_TRUE(mixer.isActive(id)) << "fading out";
        out = renderFrames(mixer, 24);
        for (int j = 0; j < 16; ++j)
            EXPECT_FLOAT_EQ(out[j], curve.values[j]) << "fade-out frame " << j;
        for (int j = 16; j < 24; ++j)
            EXPECT_EQ(out[j], 0.0f) << "after the fade-out nothing is mixed, frame " << j;
        EXPECT_FALSE(mixer.isActive(id));
        EXPECT_EQ(mixer.activeCount(), 0);
        EXPECT_TRUE(source.finished.empty()) << "a source its player removed is not told";
    }
}

TEST(MasterOutputMixer, WithoutAFadeASourcePlaysAtOnceAndLeavesAtTheNextRender)
{
    MasterOutputMixer mixer(stereo());
    mixer.setFadeLength(0, false);
    ConstantSource source({0.25f, -0.25f});
    const int id = mixer.addSource(&source, nullptr, nullptr, 1.0f);
    std::vector<float> out = renderFrames(mixer, 4);
    EXPECT_EQ(out, std::vector<float>({0.25f, -0.25f, 0.25f, -0.25f, 0.25f, -0.25f, 0.25f, -0.25f}));
    mixer.removeSource(id, true);
    EXPECT_FALSE(mixer.isActive(id));
    const int renders = source.renders;
    out = renderFrames(mixer, 4);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
    EXPECT_EQ(source.renders, renders) << "a finished entry is not rendered";
    EXPECT_EQ(mixer.activeCount(), 0);
}

TEST(MasterOutputMixer, MapsMonoAndStereoSourcesOntoTheOutputsChannels)
{
    const struct
    {
        int outputChannels;
        std::vector<float> sourceFrame;
        std::vector<float> outputFrame;
    } cases[] = {
        {1, {0.4f}, {0.4f}},
        {1, {0.6f, 0.2f}, {0.4f}},            // the mean of the two channels
        {2, {0.4f}, {0.4f, 0.4f}},            // the one channel on both sides
        {2, {0.6f, 0.2f}, {0.6f, 0.2f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceFrame.size() << " onto " << c.outputChannels);
        MasterOutputMixer mixer(WaveFormat(static_cast<uint16_t>(c.outputChannels), 48000, 32));
        ConstantSource source(c.sourceFrame);
        ConstantSource second({0.1f}); // sums with the first
        mixer.addSource(&source, nullptr, nullptr, 1.0f);
        mixer.addSource(&second, nullptr, nullptr, 1.0f);
        const std::vector<float> out = renderFrames(mixer, 3);
        for (int j = 0; j < 3; ++j)
            for (int ch = 0; ch < c.outputChannels; ++ch)
                EXPECT_FLOAT_EQ(out[j * c.outputChannels + ch], c.outputFrame[ch] + 0.1f);
    }
}

TEST(MasterOutputMixer, ASourceThatEndsLeavesAndIsToldOnce)
{
    MasterOutputMixer mixer(stereo());
    mixer.setFadeLength(4, true);
    ConstantSource ending({0.5f}, 6);
    ConstantSource staying({0.25f});
    const int endingId = mixer.addSource(&ending, nullptr, nullptr, 1.0f);
    const int stayingId = mixer.addSource(&staying, nullptr, nullptr, 1.0f);
    renderFrames(mixer, 8); // the source's end comes inside this buffer
    EXPECT_FALSE(mixer.isActive(endingId));
    EXPECT_EQ(ending.finished, std::vector<int>({0}));
    renderFrames(mixer, 8);
    EXPECT_EQ(ending.finished.size(), 1u) << "told once, as it is removed";
    EXPECT_TRUE(mixer.isActive(stayingId)) << "the other entry plays on";
    EXPECT_EQ(mixer.activeCount(), 1);
    EXPECT_TRUE(staying.finished.empty());
}

TEST(MasterOutputMixer, TheListenerSeesTheSourceBeforeFadeAndGain)
{
    struct Listener final : PlayerListener
    {
        void onPlayerData(PlayerBase* player, float* buffer, int sampleCount, int frameCount) override
        {
            owners.push_back(player);
            seen.assign(buffer, buffer + sampleCount);
            frames = frameCount;
        }
        bool isListening() override { return listening; }
        bool listening = true;
        std::vector<PlayerBase*> owners;
        std::vector<float> seen;
        int frames = 0;
    } listener;
    MasterOutputMixer mixer(stereo());
    mixer.setFadeLength(256, false);
    ConstantSource source({0.5f});
    auto* owner = reinterpret_cast<PlayerBase*>(&mixer); // any distinct address stands for the player
    mixer.addSource(&source, &listener, owner, 0.1f);
    const std::vector<float> out = renderFrames(mixer, 5);
    EXPECT_EQ(listener.owners, std::vector<PlayerBase*>({owner}));
    EXPECT_EQ(listener.seen, std::vector<float>(5, 0.5f));
    EXPECT_EQ(listener.frames, 5);
    EXPECT_LT(out[8], 0.01f) << "the output itself is faded in and scaled";
    listener.listening = false;
    renderFrames(mixer, 5);
    EXPECT_EQ(listener.owners.size(), 1u) << "a listener that does not listen is not called";
}

} // namespace MasterOutputMixerTests
