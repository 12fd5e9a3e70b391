// The spectrogram from a real WAV file to the painter: the file store reads it, the update thread
// steps the model with the real frequency analyzer page by page, and a painter stand-in takes the
// columns. Every column of a 1 kHz sine peaks at the 1 kHz row; a rising chirp's peak row never
// falls and climbs across the axis.
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/FreqViewSpectrogramUpdateThread.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/WindowFunction.h"
#include "Engine/audio/DeviceOptionsManagerBase.h"
#include "Engine/filestore/FileManager.h"

#include "common/TestMain.h"
#include "common/TestWav.h"
#include "fakes/PainterStandIn.h"
#include "fakes/SpectrogramRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace SpectrogramEndToEndTests {

constexpr int rate = 44100;
constexpr int points = 2048;
constexpr int hop = 441; // 10 ms
constexpr int rows = 500;

class Device : public DeviceOptionsManagerBase
{
public:
    bool isInputCoreAudioTap() const override { return false; }
    int getInputChannelFormat() const override { return 0; }
    int getInputBitDepthType() const override { return 0; }
    int getInputSamplingRate() const override { return rate; }
};

// A 16-bit mono WAV of `seconds` whose instantaneous frequency at time t is frequency(t).
std::string writeTone(const QString& folder, const char* name, double seconds, const std::function<double(double)>& frequency)
{
    const std::string path = (folder + "/" + name).toStdString();
    double phase = 0.0;
    EXPECT_TRUE(TestWav::write(path, {.rate = rate}, int(seconds * rate), [&](int i, int) {
        const double v = 0.5 * std::sin(phase);
        phase += 2.0 * M_PI * frequency(double(i) / rate) / rate;
        return v;
    }));
    return path;
}

class Owner : public FreqViewSpectrogramUpdateThread::Owner
{
public:
    void onSpectrogramUpdated(const FrameRange&) override {}
    void onEggHistoryUpdated(const FrameRange&) override {}
};

// The whole file through the update thread, one page of the view after the other; returns the
// row position of each column's loudest point.
std::vector<float> peakRows(const std::string& path)
{
    Device device;
    FileManager store(&device, nullptr);
    store.createTempFolder((TestEnv::makeTempDir("e2e-store") + "/tervane-hvk-Temp/").toStdString());
    EXPECT_TRUE(store.openForReading(path, true, nullptr, nullptr, nullptr, nullptr));

    SpectrogramRig rig(&store, points, rows, rate, hop);
    FreqViewModelSpectrogram& model = rig.model;
    FreqViewModelInput& input = rig.input;
    input.setTotalFrames(store.getFrameCount());
    const int width = 64;
    input.width = width;
    input.visibleColumns = width;

    Owner owner;
    FreqViewSpectrogramUpdateThread thread(&owner, &model);
    PainterStandIn painter(model.getColumnStore());
    for (int first = 0; first < input.totalColumns; first += width) {
        input.setColumnRange(FrameRange(first, first + width));
        input.applyPendingRange();
        thread.requestUpdate(input);
        input.clearDirty();
        const int last = std::min(first + width, input.totalColumns) - 1;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (painter.columns.count(last) == 0 && std::chrono::steady_clock::now() < limit) {
            painter.take();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    thread.stop();

    std::vector<float> peaks;
    FrequencyRowMap map;
    map.setup(rows, points / 2, rate, spectrogramTestAxis(rows), 0, 0);
    for (int c = 0; c < input.totalColumns; ++c) {
        const auto found = painter.columns.find(c);
        if (found == painter.columns.end()) {
            ADD_FAILURE() << "column " << c << " never reached the painter";
            return peaks;
        }
        const std::vector<float>& v = found->second;
        const auto loudest = std::max_element(v.begin(), v.end()) - v.begin();
        peaks.push_back(map.getPointPositions()[loudest]);
    }
    return peaks;
}

TEST(SpectrogramEndToEnd, EveryColumnOfASinePeaksAtItsRow)
{
    const QString folder = TestEnv::makeTempDir("e2e");
    const std::vector<float> peaks = peakRows(writeTone(folder, "sine.wav", 2.0, [](double) { return 1000.0; }));
    ASSERT_EQ(peaks.size(), std::size_t(2 * rate / hop));
    const LinLogConverter axis = spectrogramTestAxis(rows);
    const double expected = axis.frequencyToPixel(1000.0);
    // The peak lies on the bin nearest 1 kHz: within one bin (21.5 Hz) of it in rows.
    const double tolerance = axis.frequencyToPixel(1000.0 + double(rate) / points) - expected;
    for (std::size_t c = 0; c < peaks.size(); ++c)
        EXPECT_NEAR(peaks[c], expected, tolerance) << "column " << c;
}

TEST(SpectrogramEndToEnd, AChirpsPeakRowRisesMonotonically)
{
    const QString folder = TestEnv::makeTempDir("e2e");
    // 200 Hz to 4 kHz, exponential, over 4 s: a straight line on the logarithmic axis.
    const std::vector<float> peaks =
        peakRows(writeTone(folder, "chirp.wav", 4.0, [](double t) { return 200.0 * std::pow(20.0, t / 4.0); }));
    ASSERT_EQ(peaks.size(), std::size_t(4 * rate / hop));
    for (std::size_t c = 1; c < peaks.size(); ++c)
        EXPECT_GE(peaks[c], peaks[c - 1]) << "column " << c;
    const LinLogConverter axis = spectrogramTestAxis(rows);
    // From near 200 Hz to near 4 kHz: at least 90 % of the rows between the two.
    EXPECT_GT(peaks.back() - peaks.front(), 0.9 * (axis.frequencyToPixel(4000.0) - axis.frequencyToPixel(200.0)));
}

} // namespace SpectrogramEndToEndTests
