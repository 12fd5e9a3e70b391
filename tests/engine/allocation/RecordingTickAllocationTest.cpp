// The recording tick in steady operation allocates nothing: a sung tone with vibrato (so that the
// pitch line, its running mean and the vibrato cycles all grow with the take) is recorded block by
// block with the level meter on, and after a few seconds of warm-up the heap allocations of the
// whole process are counted over most of a minute of ticks. Every structure that grows with the
// take has to have its room before that, not at the doubling of its size somewhere in the middle.
// Built into its own executable: it replaces the process's allocation functions.
#include "AllocationCounter.h"
#include "engine/HandRecording.h"

#include "Engine/analysis/PitchCache.h"
#include "Engine/analysis/VibratoAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>

using namespace SessionTestSupport;

namespace RecordingTickAllocationTests {

constexpr int kRate = 48000;
constexpr int kFramesPerTick = kRate / 60;

class RecordingTickAllocations : public SessionFixture
{
protected:
    void SetUp() override
    {
        startEngine(false);
        hand = std::make_unique<HandRecording>(*engine);
        AppEngineImplementation* impl = hand->impl;
        impl->options.insertSilenceAfterTake = 0.0;
        impl->options.clearRecordingTimeS = 0;
        impl->options.enableLevelMeter = true;
    }

    void TearDown() override
    {
        hand->impl->stopAll(0, false);
        hand->impl->initialized = false;
        hand.reset();
        SessionFixture::TearDown();
    }

    /// One display frame of a 220 Hz tone with a vibrato of 5.5 Hz and 60 cents extent, then a
    /// tick on the display's clock.
    void tick()
    {
        for (short& v : hand->block) {
            const double cents = 60.0 * std::sin(2.0 * M_PI * 5.5 * double(frame) / kRate);
            phase += 2.0 * M_PI * 220.0 * std::exp2(cents / 1200.0) / kRate;
            if (phase > 2.0 * M_PI)
                phase -= 2.0 * M_PI;
            // A voice-like spectrum: five harmonics falling 6 dB per octave.
            double sample = 0.0;
            for (int h = 1; h <= 5; ++h)
                sample += std::sin(h * phase) / h;
            v = static_cast<short>(7000.0 * sample);
            ++frame;
        }
        hand->recorder->client->onRecordedData(reinterpret_cast<const char*>(hand->block.data()),
                                               static_cast<unsigned>(hand->block.size() * sizeof(short)), 0.0);
        now += 16'666'667;
        hand->state()->tick(now);
    }

    std::unique_ptr<HandRecording> hand;
    int64_t frame = 0;
    double phase = 0.0;
    int64_t now = 0;
};

TEST_F(RecordingTickAllocations, NoneAfterTheFirstSecondsOfATake)
{
    hand->block.resize(kFramesPerTick);
    engine->startRecording();
    ASSERT_TRUE(hand->recording());
    now = hand->impl->getElapsedNanoseconds();

    for (int i = 0; i < 60 * 5; ++i)
        tick();
    AllocationCounter::start();
    int ticks = 0;
    for (; ticks < 60 * 50 && hand->recording(); ++ticks)
        tick();
    const int64_t allocations = AllocationCounter::stop();
    const int64_t tickAllocations = AllocationCounter::ofThisThread();

    ASSERT_EQ(ticks, 60 * 50) << "the take ended early";
    EXPECT_EQ(tickAllocations, 0) << "over " << ticks << " ticks";
    std::cout << "allocations over " << ticks << " ticks: " << tickAllocations << " by the tick's thread, "
              << allocations << " in the whole process" << std::endl;
    // The signal really exercised the growing parts: a pitch line and vibrato cycles.
    FileSessionImplementation* document = hand->state()->getSession()->getImplementation();
    const VibratoAnalysis& vibrato = document->getPitchCache().getVibrato();
    EXPECT_GT(vibrato.getCycleRates().size(), 200u);
}

} // namespace RecordingTickAllocationTests
