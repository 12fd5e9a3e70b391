// The live spectrogram of a take recorded from the test sound server: the PortAudio recorder
// captures a 1 kHz tone fed into the test microphone, the recorded floats grow the model's audio,
// and every update interval (100 ms, the main window's update timer) the time model follows the
// recording's end and requests an update, while a painter stand-in takes columns at the display
// rate. Each requested newest column reaches the painter after one step, its content peaks at
// the tone's row, and how far the painter's newest column trails the recording at the end of each
// interval is printed.
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/FreqViewSpectrogramUpdateThread.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/WindowFunction.h"
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/audio/PortAudioRecorder.h"
#include "LiveAudioSupport.h"
#include "PulsePortAudio.h"
#include "fakes/SpectrogramRig.h"

#include "fakes/FakeSampleSource.h"
#include "fakes/PainterStandIn.h"
#include "common/MissingService.h"

#include <portaudio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace SpectrogramLiveTest {

using namespace LiveAudioSupport;
using namespace std::chrono_literals;

constexpr int points = 2048;
constexpr int hop = 480; // 10 ms
constexpr int rows = 500;
constexpr auto updateInterval = 100ms;


// Appends what the recorder delivers (mono floats) to the model's audio.
class GrowingTake : public RecorderClient
{
public:
    GrowingTake() : format(floatFormat(0)) { source.reserve(std::size_t(kRate) * 20); }
    void onRecordedData(const char* bytes, unsigned byteCount, double) override
    {
        source.append(reinterpret_cast<const float*>(bytes), byteCount / sizeof(float));
    }
    RecordingFormat* getRecordingFormat() override { return &format; }

    RecordingFormat format;
    FakeSampleSource source{kRate, 1};
};

class Owner : public FreqViewSpectrogramUpdateThread::Owner
{
public:
    void onSpectrogramUpdated(const FrameRange&) override { ++steps; }
    void onEggHistoryUpdated(const FrameRange&) override {}
    std::atomic<int> steps{0};
};


TEST(SpectrogramLive, NewestColumnFollowsARecordedTake)
{
    std::string why;
    const int device = PulsePortAudio::findDevice(&why);
    if (device < 0)
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << why;
    DeviceOptionsManager options;
    PulsePortAudio::select(options, device, PulsePortAudio::input, kRate);

    GrowingTake take;
    SpectrogramRig rig(&take.source, points, rows, kRate, hop);
    FreqViewModelSpectrogram& model = rig.model;
    FreqViewModelInput& input = rig.input;
    input.width = 300;
    input.visibleColumns = 300;
    input.setColumnRange(FrameRange(0, 300));
    input.applyPendingRange();
    input.setIsRecording(true);

    Owner owner;
    FreqViewSpectrogramUpdateThread thread(&owner, &model);
    PainterStandIn painter(model.getColumnStore());

    // Far longer than the take lasts, also on a loaded machine where its steps run late.
    ToneFeed feed(1000.0, 0.5, 30.0);
    PortAudioRecorder recorder(&options);
    recorder.setClient(&take);
    ASSERT_TRUE(recorder.start());

    std::vector<int> requested;  // the newest column of each tick's request
    std::vector<int> trailing;   // columns the painter's newest trails that request one interval later
    for (int tick = 0; tick < 30; ++tick) {
        const int frames = take.source.getFrameCount();
        input.setTotalFrames(frames);
        input.syncReticuleFrame(frames);
        input.applyPendingRange();
        const int newest = std::min(input.totalColumns, input.visibleColumnRange.end) - 1;
        const int stepsBefore = owner.steps;
        thread.requestUpdate(input);
        input.clearDirty();
        const auto next = std::chrono::steady_clock::now() + updateInterval;
        while (std::chrono::steady_clock::now() < next) {
            painter.take(); // the display's frames
            std::this_thread::sleep_for(16ms);
        }
        if (newest >= 0) {
            trailing.push_back(std::max(0, newest - painter.newest));
            // One step after the request is enough: the column is there once the step ran.
            const auto limit = std::chrono::steady_clock::now() + 10s;
            while ((owner.steps <= stepsBefore || painter.columns.count(newest) == 0)
                   && std::chrono::steady_clock::now() < limit) {
                painter.take();
                std::this_thread::sleep_for(1ms);
            }
            requested.push_back(newest);
        }
    }
    recorder.stop(false);
    thread.stop();

    ASSERT_GE(requested.size(), 20u) << "the recorder delivered too little audio";
    for (int column : requested)
        EXPECT_EQ(painter.columns.count(column), 1u) << "column " << column << " never reached the painter";

    // The last second of the take holds the tone: its columns peak within one bin of 1 kHz. The
    // feed plays from the server's memory, so no moment of it is silent however late the loaded
    // machine runs the test.
    FrequencyRowMap map;
    map.setup(rows, points / 2, kRate, spectrogramTestAxis(rows), 0, 0);
    const LinLogConverter axis = spectrogramTestAxis(rows);
    const double expected = axis.frequencyToPixel(1000.0);
    const double tolerance = axis.frequencyToPixel(1000.0 + double(kRate) / points) - expected;
    for (int c = requested.back() - 100; c <= requested.back(); ++c) {
        const std::vector<float>& v = painter.columns[c];
        ASSERT_FALSE(v.empty()) << c;
        const auto loudest = std::max_element(v.begin(), v.end()) - v.begin();
        EXPECT_NEAR(map.getPointPositions()[loudest], expected, tolerance) << "column " << c;
    }

    int late = 0;
    int worst = 0;
    for (int t : trailing) {
        late += t > 0 ? 1 : 0;
        worst = std::max(worst, t);
    }
    std::printf("live spectrogram: %zu intervals of %lld ms, newest column late at the interval's end in %d, "
                "by at most %d columns\n",
                trailing.size(), static_cast<long long>(updateInterval.count()), late, worst);
}

} // namespace SpectrogramLiveTest
