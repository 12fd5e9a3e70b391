// The pitch-step curve (melodies of the stepwise fundamentals, even steps, timing and eased
// transitions), the block renderers and the overtone spacing rules, on their documented examples.
#include "Engine/generator/GeneratorModifiers.h"
#include "Engine/generator/GeneratorRenderers.h"
#include "Engine/generator/ModifierStep.h"
#include "Engine/generator/PitchStepCurve.h"
#include "Engine/generator/SpacingPolicy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace PitchStepCurveTests {

using namespace SoundGeneratorPolicies;
using Values = std::vector<double>;

TEST(PitchStepCurve, MelodiesOfTheStepwiseTypes)
{
    struct Case
    {
        const char* name;
        int type;
        double from, to;
        bool back;
        Values expected;
    };
    const Case cases[] = {
        {"major up", 2, 220, 440, false, {0, 200, 400, 500, 700, 900, 1100, 1200}},
        {"major up and back", 2, 220, 440, true,
         {0, 200, 400, 500, 700, 900, 1100, 1200, 1200, 1100, 900, 700, 500, 400, 200, 0}},
        {"major down", 2, 440, 220, false, {0, -100, -300, -500, -700, -800, -1000, -1200}},
        {"minor up", 3, 220, 440, false, {0, 200, 300, 500, 700, 800, 1000, 1200}},
        {"single step", 1, 110, 220, false, {0, 1200}},
        {"single step back", 1, 110, 220, true, {0, 1200, 0}},
        {"major triad", 4, 110, 220, false, {0, 400, 700, 1200}},
        {"fifth + fourth over 1300 cents", 8, 100, 100 * std::exp2(1300.0 / 1200.0), false, {0, 700, 1200}},
        {"semitones over a third", 10, 100, 100 * std::exp2(300.0 / 1200.0), false, {0, 100, 200, 300}},
        {"intervals", 9, 220, 440, true, {0, 400, 700, 1200, 1600, 1900, 1700, 1400, 1100, 700, 500, 200, 0}},
        {"intervals down", 9, 220, 110, false,
         {0, -400, -700, -1200, -1600, -1900, -1700, -1400, -1100, -700, -500, -200, 0}},
    };
    for (const Case& c : cases) {
        PitchStepCurve curve;
        curve.build(100000, c.back, c.type, nullptr, c.from, c.to, 20.0);
        ASSERT_EQ(curve.values.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(curve.values[i], c.expected[i], 1e-9) << c.name << " value " << i;
    }
}

TEST(PitchStepCurve, TimingCentresTransitionsOnTheStepBoundaries)
{
    // Single step 110 -> 220 Hz: two values, two slots (no extra slot); smoothness 20 gives
    // transitions of 30 % of a step, so the change is centred on the middle of the sound.
    PitchStepCurve curve;
    curve.build(10000, false, 1, nullptr, 110, 220, 20.0);
    EXPECT_EQ(curve.stepLength, 5000);
    EXPECT_EQ(curve.transitionLength, 1500);
    EXPECT_EQ(curve.firstHold, 4250);
    std::vector<double> values;
    curve.renderValues(values);
    ASSERT_EQ(values.size(), 10000u);
    EXPECT_EQ(values[0], 0.0);
    EXPECT_EQ(values[4249], 0.0);
    EXPECT_EQ(values[4250], 0.0) << "the eased transition starts at 0";
    EXPECT_NEAR(values[5000], 600.0, 1.0) << "half way at the middle of the sound";
    EXPECT_NEAR(values[5749], 1200.0, 1e-9);
    EXPECT_EQ(values[9999], 1200.0);
    for (size_t i = 1; i < values.size(); ++i)
        ASSERT_GE(values[i], values[i - 1]) << i;

    // Smoothness 0: no transition, hard steps.
    PitchStepCurve hard;
    hard.build(10000, false, 1, nullptr, 110, 220, 0.0);
    EXPECT_EQ(hard.transitionLength, 0);
    hard.renderValues(values);
    EXPECT_EQ(values[4999], 0.0);
    EXPECT_EQ(values[5000], 1200.0);

    // A curve for 0 samples renders nothing.
    PitchStepCurve empty;
    empty.build(0, false, 2, nullptr, 220, 440, 20.0);
    empty.renderValues(values);
    EXPECT_TRUE(values.empty());
}

TEST(PitchStepCurve, ModifierStepRendersTheCurveInAnyBlocks)
{
    PitchStepCurve reference;
    reference.build(20000, true, 2, nullptr, 220, 440, 35.0);
    std::vector<double> whole;
    reference.renderValues(whole);

    ScratchPool pool;
    ModifierStep step(&pool);
    step.curve = reference;
    step.reset();
    std::vector<double> pieces(20000);
    unsigned done = 0;
    for (unsigned block : {1u, 4096u, 333u, 7000u, 8570u}) {
        step.render(pieces.data() + done, block);
        done += block;
    }
    ASSERT_EQ(done, 20000u);
    EXPECT_EQ(pieces, whole);
    step.disabled = true;
    step.render(pieces.data(), 10);
    EXPECT_EQ(pieces[3], 0.0);
}

TEST(PitchStepCurve, EvenStepsAndNotes)
{
    PitchStepCurve even;
    even.buildEven(900, true, 2, -42.0, 0.0, 20.0);
    EXPECT_EQ(even.values, (Values{-42, -21, 0, -21, -42}));
    EXPECT_EQ(even.stepLength, 180);

    PitchStepCurve up;
    up.build(44100, false, 4, nullptr, 220, 440, 20.0);
    const auto notes = up.makeNotes(220.0, 1.0, 2.0);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_NEAR(notes[1].frequency, 220.0 * std::exp2(400.0 / 1200.0), 1e-3);
    EXPECT_FLOAT_EQ(notes[0].begin, 2.0f);
    EXPECT_FLOAT_EQ(notes[3].end, 3.0f);
    for (size_t i = 1; i < notes.size(); ++i)
        EXPECT_FLOAT_EQ(notes[i].begin, notes[i - 1].end);
}

TEST(SoundRenderers, GradientsSinesAndCombinators)
{
    ScratchPool pool;
    std::vector<double> v(8);

    ModifierBellCurve2 bell(&pool, 0.0, 100.0, 5, true);
    bell.render(v.data(), 6);
    const Values bellExpected{0, 50, 100, 50, 0, 0};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(v[i], bellExpected[i], 1e-9) << i;

    ModifierLinearGradient line(&pool, 10.0, 20.0, 4);
    line.render(v.data(), 3);
    line.render(v.data() + 3, 3);
    const Values lineExpected{10, 12.5, 15, 17.5, 20, 20};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(v[i], lineExpected[i], 1e-12) << i;

    ModifierLinearGradientReturn back(&pool, 110.0, 220.0, 6);
    back.render(v.data(), 8);
    const Values backExpected{110, 146.667, 183.333, 220, 183.333, 146.667, 110, 110};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(v[i], backExpected[i], 1e-3) << i;

    ModifierLinearGradient none(&pool, 1.0, 2.0, 0);
    none.render(v.data(), 3);
    EXPECT_EQ(v[0], 2.0) << "a gradient over 0 samples gives its final value";

    // The simple sine starts at 0 and rises; a frequency at half the rate gives silence.
    GenerateSimpleSineWave sine(&pool, 2.0, 0.25);
    sine.render(v.data(), 8);
    const Values sineExpected{0, 2, 0, -2, 0, 2, 0, -2};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(v[i], sineExpected[i], 1e-12) << i;
    GenerateSimpleSineWave nyquist(&pool, 1.0, 0.5);
    nyquist.render(v.data(), 8);
    for (double x : v)
        EXPECT_EQ(x, 0.0);

    // A sum of one renderer is that renderer; cents multiply by 2^(c / 1200).
    SumCents single(&pool, std::make_unique<GenerateConstant>(&pool, 7.0));
    single.render(v.data(), 4);
    EXPECT_EQ(v[2], 7.0);
    auto two = std::make_unique<SumCents>(&pool, std::make_unique<GenerateConstant>(&pool, 700.0));
    two->add(std::make_unique<GenerateConstant>(&pool, 500.0));
    AddCentsToValue octave(&pool, std::move(two));
    std::fill(v.begin(), v.end(), 3.0);
    octave.apply(v.data(), 8);
    EXPECT_NEAR(v[5], 6.0, 1e-12);
    EXPECT_EQ(pool.getDepth(), 1) << "every scratch vector was given back";
}

TEST(SpacingPolicies, CountsAndFrequencies)
{
    std::vector<double> work(4, 0.1);
    SpacingPolicyDelta harmonic(work.data(), 1.0);
    EXPECT_EQ(harmonic.countHarmonics(100.0, 1000.0), 9) << "1000 Hz itself is excluded";
    EXPECT_EQ(harmonic.countHarmonics(55.0, 22050.0), 400);
    EXPECT_EQ(harmonic.countHarmonics(2000.0, 1000.0), 0);
    EXPECT_DOUBLE_EQ(harmonic.harmonicFrequency(3, 100.0), 300.0);
    SpacingPolicyLacunarity octaves(work.data(), 2.0);
    EXPECT_EQ(octaves.countHarmonics(100.0, 1600.0), 4) << "100, 200, 400, 800";
    EXPECT_EQ(octaves.countHarmonics(100.0, 1700.0), 5);
    EXPECT_DOUBLE_EQ(octaves.harmonicFrequency(4, 100.0), 800.0);
    SpacingPolicy alone(work.data());
    EXPECT_EQ(alone.countHarmonics(100.0, 1000.0), 1);

    // advance walks partial k to k + 1; computeHarmonic sets a range exactly.
    harmonic.prepare(4);
    harmonic.advance(4);
    harmonic.advance(2);
    EXPECT_NEAR(work[0], 0.3, 1e-15);
    EXPECT_NEAR(work[3], 0.2, 1e-15);
    harmonic.computeHarmonic(2, 2, 3);
    EXPECT_NEAR(work[3], 0.3, 1e-15);
}

} // namespace PitchStepCurveTests
