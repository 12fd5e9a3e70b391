// The spectrogram pipeline under load from all its threads at once (run under ThreadSanitizer by
// scripts/tsan.sh): a recorder thread appends audio, the main thread requests updates as the view
// scrolls and follows the recording and now and then changes the column settings or the frequency
// axis, the update thread steps the model, and a painter thread takes the columns. No column the
// painter reads is torn (each holds its own index throughout), and the ring offset it gets is
// always inside the ring.
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/FreqViewSpectrogramUpdateThread.h"

#include "fakes/FakeColumnAnalyzer.h"
#include "fakes/FakeSampleSource.h"
#include "fakes/PainterStandIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace SpectrogramConcurrencyTests {

class Owner : public FreqViewSpectrogramUpdateThread::Owner
{
public:
    void onSpectrogramUpdated(const FrameRange&) override { ++steps; }
    void onEggHistoryUpdated(const FrameRange&) override {}
    std::atomic<int> steps{0};
};

SpectrogramColumnSettings settingsWithRows(int rows)
{
    SpectrogramColumnSettings s;
    s.pixelRows = rows;
    s.bins = 256;
    s.sampleRate = 44100.0;
    s.axis.setNumPixels(rows);
    return s;
}

TEST(SpectrogramConcurrency, WriterUpdateThreadAndPainterTogether)
{
    constexpr int hop = 128;
    constexpr int width = 40;
    constexpr int requests = 1500;

    FakeSampleSource source;
    FakeColumnAnalyzer analyzer;
    FreqViewModelSpectrogram model;
    model.analyzer = &analyzer;
    model.setDataSource(&source);
    model.setColumnSettings(settingsWithRows(30), true);
    analyzer.watch(&model.getSamples(), 512);
    source.watch(&model.getSamples());
    LinLogConverter axis(1.0);
    axis.setNumPixels(30);

    Owner owner;
    FreqViewSpectrogramUpdateThread thread(&owner, &model);
    thread.setAxisSource(&axis);

    std::atomic<bool> done{false};
    std::atomic<int> recorded{0};
    std::thread recorder([&] {
        const std::vector<float> block(hop * 3, 0.1f);
        while (!done) {
            source.append(block);
            recorded += int(block.size());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    PainterStandIn painter(model.getColumnStore(), true);
    painter.keep = false;
    painter.holdFor = std::chrono::microseconds(200);
    std::thread painting([&] {
        while (!done) {
            painter.take();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        painter.take();
    });

    FreqViewModelInput input;
    input.setDisplayMode(2, 0);
    input.setWindow(512, 256);
    input.setHop(hop);
    input.width = width;
    input.visibleColumns = width;
    input.setColumnRange(FrameRange(0, width));
    input.applyPendingRange();
    input.setIsRecording(true);
    for (int i = 0; i < requests; ++i) {
        input.setTotalFrames(recorded.load());
        if (i % 3 == 0)
            input.syncReticuleFrame(input.totalFrames); // follow the recording's end
        else
            input.scrollByTenths((i % 2 == 0) ? 2.5 : -1.0); // the user scrolls meanwhile
        if (i % 20 == 10)
            model.setColumnSettings(settingsWithRows(30 + i % 7), true);
        if (i % 50 == 25)
            input.markDirty(0); // a new frequency axis
        input.applyPendingRange();
        thread.requestUpdate(input);
        input.clearDirty();
        std::this_thread::sleep_for(std::chrono::microseconds(150));
    }
    thread.stop();
    done = true;
    recorder.join();
    painting.join();

    EXPECT_GT(owner.steps, 0);
    EXPECT_GT(painter.newest, 0);
    EXPECT_EQ(painter.torn, 0);
    EXPECT_TRUE(painter.ringOffsetInRange);
    EXPECT_EQ(analyzer.outOfBounds, 0);
    EXPECT_EQ(source.outOfBounds, 0);
}

} // namespace SpectrogramConcurrencyTests
