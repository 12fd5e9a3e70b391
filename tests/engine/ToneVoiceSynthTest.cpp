// The tone voice synthesizer: the envelope, mixing gains, glides and retriggers, the stereo sides
// and tones at or above half the sample rate. Tones of 0 Hz render the envelope itself (cos 0 = 1).
#include "Engine/generator/ToneVoiceSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ToneVoiceSynthTest {

constexpr int rate = 44100;

std::vector<float> renderMono(ToneVoiceSynth& synth, int frames)
{
    std::vector<float> out(static_cast<size_t>(frames), 99.0f);
    synth.render(out.data(), frames);
    return out;
}

double mean(const std::vector<float>& v, size_t from, size_t count)
{
    double sum = 0;
    for (size_t i = from; i < from + count; ++i)
        sum += v[i];
    return sum / static_cast<double>(count);
}

// Frequency (Hz) from the upward zero crossings of v[from, from + count).
double frequencyOf(const std::vector<float>& v, size_t from, size_t count)
{
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = from + 1; i < from + count; ++i) {
        if (v[i - 1] < 0 && v[i] >= 0) {
            const double t = double(i - 1) + v[i - 1] / double(v[i - 1] - v[i]);
            if (first < 0)
                first = t;
            last = t;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * rate / (last - first) : 0.0;
}

TEST(ToneVoiceSynth, EnvelopeRisesFallsSustainsAndReleases)
{
    ToneVoiceSynth synth;
    synth.setup(rate, false, 1.0f);
    EXPECT_EQ(synth.getAttackLength(), 8820 + 4410);
    EXPECT_EQ(synth.getReleaseLength(), 22050);

    synth.setTones({Tone(1, 0, 0.f)}, false);
    const std::vector<float> attack = renderMono(synth, rate / 2); // in pieces: longer than the scratch
    EXPECT_EQ(attack[0], 0.0f);
    EXPECT_NEAR(attack[4410], 0.5f, 1e-4f);   // half-way up at 0.1 s
    EXPECT_NEAR(attack[8819], 1.0f, 2e-4f);   // the peak at 0.2 s
    EXPECT_NEAR(attack[11025], 0.8f, 2e-4f);  // half-way down
    EXPECT_NEAR(attack[13229], 0.6f, 2e-4f);  // sustain from 0.3 s
    for (size_t i = 13230; i < attack.size(); ++i)
        ASSERT_FLOAT_EQ(attack[i], 0.6f) << i;
    for (size_t i = 1; i < 8820; ++i)
        ASSERT_GT(attack[i], attack[i - 1]) << "a steady rise";

    synth.stopAll(false);
    const std::vector<float> release = renderMono(synth, rate / 2);
    EXPECT_NEAR(release[0], 0.6f, 1e-4f);
    EXPECT_NEAR(release[6615], 0.3f, 2e-4f); // half-way at 0.15 s
    EXPECT_NEAR(release[13229], 0.0f, 2e-4f);
    for (size_t i = 13230; i < release.size(); ++i)
        ASSERT_EQ(release[i], 0.0f) << i;
    EXPECT_EQ(synth.voiceCount(), 0) << "the voice is gone once its release has run out";
    EXPECT_EQ(synth.getCurrentTones().size(), 1u) << "a fading stop keeps the list";
}

TEST(ToneVoiceSynth, VoicesShareTheOutputEqually)
{
    // Two tones at 0 Hz and one at a quarter of the rate (1, 0, -1, 0 ...): the mean of four
    // samples is the sum of the 0 Hz voices' shares.
    ToneVoiceSynth synth;
    synth.setup(rate, false, 1.0f);
    synth.setTones({Tone(1, 0, 0.f), Tone(3, 0, rate / 4.0f)}, false);
    std::vector<float> out = renderMono(synth, rate / 2);
    EXPECT_NEAR(mean(out, 20000, 400), 0.3, 1e-4) << "each of two voices at half";
    EXPECT_NEAR(*std::max_element(out.begin() + 20000, out.end()), 0.6f, 1e-4f);

    synth.setTones({Tone(1, 0, 0.f), Tone(2, 0, 0.f), Tone(3, 0, rate / 4.0f)}, false);
    out = renderMono(synth, rate);
    EXPECT_NEAR(mean(out, 40000, 400), 0.4, 1e-4) << "two of three voices at a third each";
    EXPECT_NEAR(*std::max_element(out.begin() + 40000, out.end()), 0.6f, 1e-4f);
}

TEST(ToneVoiceSynth, FrequencyChangeGlidesOrRetriggers)
{
    ToneVoiceSynth synth;
    synth.setup(rate, false, 1.0f);
    synth.setTones({Tone(4, 2, 1000.f)}, false);
    renderMono(synth, rate / 2); // at sustain

    synth.setTones({Tone(4, 2, 2000.f)}, true);
    const std::vector<float> glide = renderMono(synth, rate / 2);
    // Over 0.1 s (4410 samples) the frequency moves linearly from 1000 to 2000 Hz at the sustain
    // level; a 441-sample stretch averages the frequency over its middle (+-1 % for the crossings).
    for (int k = 0; k < 10; ++k) {
        const double expected = 1000.0 + 1000.0 * (k + 0.5) / 10.0;
        EXPECT_NEAR(frequencyOf(glide, static_cast<size_t>(k) * 441, 441), expected, expected * 0.02) << k;
    }
    EXPECT_NEAR(frequencyOf(glide, 5000, 10000), 2000.0, 5.0);
    const float peak = *std::max_element(glide.begin(), glide.end());
    EXPECT_NEAR(peak, 0.6f, 1e-3f) << "no new attack";
    EXPECT_EQ(synth.getCurrentTones()[0].frequency, 2000.f);

    // Without the flag the attack restarts from the level the voice has: no drop to silence.
    synth.setTones({Tone(5, 0, 0.001f)}, false); // a new key replaces it
    renderMono(synth, rate);
    synth.setTones({Tone(5, 0, 0.002f)}, false);
    const std::vector<float> again = renderMono(synth, rate / 2);
    EXPECT_NEAR(again[0], 0.6f, 1e-3f);
    EXPECT_GE(*std::min_element(again.begin(), again.begin() + 5000), 0.59f);
    EXPECT_NEAR(*std::max_element(again.begin(), again.end()), 1.0f, 1e-3f) << "then up to the peak again";
}

TEST(ToneVoiceSynth, StereoSidesFollowTheExtraValue)
{
    struct Case
    {
        int extra;
        bool right;
    };
    for (const Case c : {Case{1, false}, Case{0, true}, Case{2, true}}) {
        ToneVoiceSynth synth;
        synth.setup(rate, true, 1.0f);
        synth.setTones({Tone(1, c.extra, 0.f)}, false);
        std::vector<float> out(static_cast<size_t>(rate), 99.0f);
        synth.render(out.data(), rate / 2);
        const float left = out[2 * 20000], right = out[2 * 20000 + 1];
        EXPECT_FLOAT_EQ(c.right ? right : left, 0.6f) << c.extra;
        EXPECT_EQ(c.right ? left : right, 0.0f) << c.extra;
    }

    // Each side mixes its own voices.
    ToneVoiceSynth synth;
    synth.setup(rate, true, 1.0f);
    synth.setTones({Tone(1, 1, 0.f), Tone(2, 2, 0.f), Tone(3, 2, rate / 4.0f)}, false);
    std::vector<float> out(static_cast<size_t>(rate), 99.0f);
    synth.render(out.data(), rate / 2);
    EXPECT_FLOAT_EQ(out[2 * 20000], 0.6f) << "alone on the left";
    double right = 0;
    for (int i = 20000; i < 20004; ++i)
        right += out[static_cast<size_t>(2 * i + 1)] / 4.0;
    EXPECT_NEAR(right, 0.3, 1e-4) << "half of each on the right";
}

TEST(ToneVoiceSynth, TonesAtOrAboveHalfTheRateAreSilent)
{
    ToneVoiceSynth synth;
    synth.setup(rate, false, 1.0f);
    synth.setTones({Tone(1, 0, rate / 2.0f), Tone(2, 0, 30000.f)}, false);
    EXPECT_EQ(synth.voiceCount(), 0);
    std::vector<float> out = renderMono(synth, 4096);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    synth.playTone(Tone(3, 0, 25000.f));
    EXPECT_EQ(synth.voiceCount(), 0);

    // A sounding tone moved up there fades out where it was instead of aliasing.
    synth.setTones({Tone(1, 0, 440.f)}, false);
    renderMono(synth, rate / 2);
    synth.setTones({Tone(1, 0, 23000.f)}, false);
    ASSERT_EQ(synth.voiceCount(), 1);
    EXPECT_LT(synth.getVoices().front().envelopePosition, 0) << "releasing";
    EXPECT_FLOAT_EQ(synth.getVoices().front().relativeFrequency, 440.f / rate);
}

TEST(ToneVoiceSynth, ChordNotesAddedBeforeTheFirstBlockStartWithTheirAttack)
{
    // Three notes arrive within one audio block: each list keeps the earlier voices, which have
    // not sounded yet. They must still start from silence, not at the sustain level.
    ToneVoiceSynth synth;
    synth.setup(rate, false, 1.0f);
    synth.setTones({Tone(1, 0, 0.f)}, false);
    synth.setTones({Tone(1, 0, 0.f), Tone(2, 0, 0.f)}, false);
    synth.setTones({Tone(1, 0, 0.f), Tone(2, 0, 0.f), Tone(3, 0, 0.f)}, false);
    const std::vector<float> out = renderMono(synth, 100);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_LT(out[99], 0.02f);
}

} // namespace ToneVoiceSynthTest
