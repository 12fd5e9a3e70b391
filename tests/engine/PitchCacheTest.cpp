// The pitch cache: its geometry at the default settings, whole and partial updates split among
// the workers and merged, how completion is told, and the queries (interpolation, discontinuities,
// medians).
#include "PitchCacheTestSupport.h"

#include "Engine/analysis/PitchCacheThread.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/VibratoDisplaySettings.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <cmath>

namespace PitchCacheTests {

using namespace PitchCacheTestSupport;

TEST(PitchCache, GeometryAtTheDefaultSettings)
{
    MemorySampleSource source(MemorySampleSource::sine(220.0, 1.0, rate), rate);
    PitchCache cache(&source, 3, nullptr);
    EXPECT_EQ(cache.getWorkerCount(), 3);
    EXPECT_EQ(cache.getTrack().size(), 0) << "nothing before the settings";

    Options::AnalyzerData settings;
    Options::VibratoDisplaySettings vibrato;
    EXPECT_TRUE(cache.setAnalyzerData(settings, vibrato, false));
    EXPECT_EQ(cache.getWindowLength(), window);
    EXPECT_EQ(cache.getHop(), hop);
    EXPECT_EQ(cache.getHalfWindowSlices(), 2); // 1024 / 441
    EXPECT_DOUBLE_EQ(cache.getSlicesPerSecond(), 100.0);
    EXPECT_EQ(cache.getPitchWindowSize(), 1024);
    EXPECT_EQ(cache.getTrack().size(), 101); // 44100 / 441 + 1
    EXPECT_FALSE(cache.setAnalyzerData(settings, vibrato, false)) << "nothing changed";
    EXPECT_TRUE(cache.setAnalyzerData(settings, vibrato, true)) << "forced";

    settings.vibratoTimeResolution = 200.0;
    EXPECT_TRUE(cache.setAnalyzerData(settings, vibrato, false));
    EXPECT_EQ(cache.getHop(), 221); // round(220.5), half away from zero
    vibrato.meanInterval = 0.3;
    EXPECT_TRUE(cache.setAnalyzerData(settings, vibrato, false)) << "a vibrato setting changed";

    MemorySampleSource empty({}, rate);
    PitchCache nothing(&empty, 1, nullptr);
    nothing.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
    EXPECT_EQ(nothing.getTrack().size(), 1) << "a source of 0 frames has one slice";
}

TEST(PitchCache, AWholeUpdateIsComputedMergedAndToldOnce)
{
    MemorySampleSource source(MemorySampleSource::harmonicTone(220.0, 1.0, rate), rate);
    CompletionClient client;
    PitchCache cache(&source, 4, &client);
    client.cache = &cache;
    int updates = 0;
    int started = 0;
    int finished = 0;
    QObject::connect(&cache, &PitchCache::updatedPitchCache, [&] { ++updates; });
    QObject::connect(&cache, &PitchCache::updateStarted, [&] { ++started; });
    QObject::connect(&cache, &PitchCache::updateFinished, [&] { ++finished; });

    cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
    cache.recompute(false);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(cache.isUpdateRunning());
    ASSERT_TRUE(runEventsUntil([&] { return finished == 1; }));

    EXPECT_EQ(client.completions, 1);
    EXPECT_TRUE(client.lockWasFree) << "the client is told outside the write lock";
    EXPECT_NEAR(client.pitchSeen, 220.0, 0.5) << "and sees the merged track";
    EXPECT_GE(updates, 4) << "one merge per final batch at least";
    EXPECT_EQ(cache.getPendingWorkers(), 0);

    const PitchTrack& track = cache.getTrack();
    ASSERT_EQ(track.size(), 101);
    // Slice i's pitch block is the middle of its window: frames [441 i - 1536, 441 i - 512).
    // Slices 4 .. 100 hold blocks entirely inside the tone.
    for (int i = 4; i < track.size(); ++i)
        EXPECT_NEAR(track.pitch[static_cast<size_t>(i)], 220.0f, 0.5f) << i;
    EXPECT_EQ(track.pitch[1], 0.0f) << "its block lies before the file";
    // The seams between the workers' ranges have their jumps from the slice before.
    for (const FrameRange& piece : cache.getWorkerRanges()) {
        if (piece.start > 4) {
            EXPECT_LT(track.centStep[static_cast<size_t>(piece.start)], 5.0f) << piece.start;
        }
    }
    EXPECT_NEAR(cache.getPitchAtFrame(rate / 2), 220.0, 0.5);
    EXPECT_NEAR(cache.getMedianPitch(FrameRange(0, rate)), 220.0, 0.5);
}

// On a loaded machine the finish timer can come due while the workers' last reports still wait in
// the queue: the workers have ended, their final batches are not merged yet. Whoever hears that the
// update finished reads the whole track all the same.
TEST(PitchCache, TheFinishIsToldOnlyOnceTheLastReportsAreMerged)
{
    MemorySampleSource source(MemorySampleSource::harmonicTone(220.0, 1.0, rate), rate);
    PitchCache cache(&source, 2, nullptr);
    int voicedWhenTold = -1;
    QObject::connect(&cache, &PitchCache::updateFinished, [&] {
        voicedWhenTold = 0;
        for (float f : cache.getTrack().pitch)
            voicedWhenTold += f > 0.0f ? 1 : 0;
    });
    cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
    cache.recompute(false);
    // The workers end without the owner's loop running: every report they made is queued.
    QElapsedTimer clock;
    clock.start();
    while (cache.isAnyWorkerRunning() && clock.elapsed() < 10000)
        QThread::msleep(10);
    ASSERT_FALSE(cache.isAnyWorkerRunning());
    // The timer's slot, as the timer calls it.
    ASSERT_TRUE(QMetaObject::invokeMethod(&cache, "checkUpdateFinished", Qt::DirectConnection));
    EXPECT_GE(voicedWhenTold, 96) << "slices 4 .. 100 are voiced when the finish is told";
    EXPECT_EQ(cache.getPendingWorkers(), 0);
}

TEST(PitchCache, UpdatesAreSplitAmongTheWorkers)
{
    struct Case
    {
        int workers, slices;
        std::vector<FrameRange> pieces;
    };
    const Case cases[] = {
        {4, 10, {{0, 2}, {2, 4}, {4, 6}, {6, 10}}},
        {8, 3, {{0, 1}, {1, 2}, {2, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {3, 1, {{0, 1}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        MemorySampleSource source(MemorySampleSource::sine(220.0, framesForSlices(c.slices) / double(rate), rate), rate);
        CompletionClient client;
        PitchCache cache(&source, c.workers, &client);
        cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
        ASSERT_EQ(cache.getTrack().size(), c.slices);
        cache.recompute(false);
        EXPECT_EQ(cache.getWorkerRanges(), c.pieces) << c.workers << " workers, " << c.slices << " slices";
        int nonEmpty = 0;
        for (const FrameRange& p : c.pieces)
            nonEmpty += p.isEmpty() ? 0 : 1;
        EXPECT_EQ(cache.getPendingWorkers(), nonEmpty);
        cache.waitForWorkers();
        EXPECT_EQ(cache.getPendingWorkers(), 0);
        EXPECT_EQ(client.completions, 1) << "completed after the last of the final batches";
    }
}

TEST(PitchCache, EditsRecomputeTheSlicesWhoseWindowsTheyTouch)
{
    MemorySampleSource source(MemorySampleSource::harmonicTone(220.0, 1.0, rate), rate);
    CompletionClient client;
    PitchCache cache(&source, 2, &client);
    cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
    cache.recompute(false);
    cache.waitForWorkers();
    ASSERT_EQ(client.completions, 1);

    struct Case
    {
        FrameRange frames;
        FrameRange slices;
    };
    // Slice i's window is [441 i - 2048, 441 i): it overlaps [a, b) for a / 441 < i < (2048 + b) / 441.
    const Case cases[] = {
        {{22050, 22051}, {51, 55}}, // 22050 = 50 * 441: slice 50's window ends there
        {{22000, 22100}, {50, 55}},
        {{-5000, 100}, {0, 5}},
        {{44000, 90000}, {100, 101}}, // clamped to the track
    };
    for (const Case& c : cases) {
        cache.dataChangedInRange(c.frames);
        const std::vector<FrameRange>& pieces = cache.getWorkerRanges();
        EXPECT_EQ(pieces.front().start, c.slices.start) << c.frames.toStdString();
        int end = 0;
        for (const FrameRange& p : pieces)
            end = std::max(end, p.end);
        EXPECT_EQ(end, c.slices.end) << c.frames.toStdString();
        cache.waitForWorkers();
    }
    EXPECT_EQ(client.completions, 1 + 4);
    EXPECT_NEAR(cache.getPitchAtFrame(22050), 220.0, 0.5) << "recomputed slices are back";

    // The file grew at its end: the slices from the change on.
    source.samples.resize(source.samples.size() + 4410, 0.0f);
    cache.dataChangedFrom(44100);
    EXPECT_EQ(cache.getTrack().size(), 111);
    EXPECT_EQ(cache.getWorkerRanges().front().start, 101);
    cache.waitForWorkers();
}

TEST(PitchCache, QueriesInterpolateWithinVoicedRunsOnly)
{
    // Slices: 0 1 | 2 3 4 5 6 7 8 9
    const std::vector<float> pitch = {220, 220, 100, 110, 120, 130, 0, 200, 1000, 1000};
    MemorySampleSource source(std::vector<float>(static_cast<size_t>(framesForSlices(10)), 0.0f), rate);
    PitchCache cache(&source, 1, nullptr);
    cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
    QTemporaryDir dir;
    const QString path = dir.filePath("q.pc.bin");
    writeAll(path, pitchFileWith(cache, pitch, dir.filePath("scratch.bin")));
    ASSERT_TRUE(cache.readFromFile(path.toUtf8().constData()));
    ASSERT_FALSE(cache.isUpdateRunning()) << "the file fits: no computation";

    struct Case
    {
        const char* name;
        double slice;
        double expected;
    };
    const Case cases[] = {
        {"before the half-window slices", 1.5, 0.0},
        {"Catmull-Rom inside a voiced run (linear data stays linear)", 3.5, 115.0},
        {"linear where the run ends two slices on", 4.5, 125.0},
        {"the voiced side before silence", 5.5, 130.0},
        {"the voiced side after silence", 6.5, 200.0},
        {"across a jump above 800 cents: the nearer slice", 7.3, 200.0},
        {"across a jump above 800 cents: the nearer slice", 7.7, 1000.0},
        {"the last slice", 9.5, 1000.0},
        {"past the track", 10.2, 0.0},
    };
    for (const Case& c : cases) {
        // Frames are whole: the slice position is off by up to 1/882, which moves a slope of
        // 10 Hz per slice by about 0.01 Hz.
        EXPECT_NEAR(cache.getPitchAtFrame(frameAtSlice(c.slice)), c.expected, 0.02) << c.name;
    }
    EXPECT_EQ(cache.getSlicePitchAtFrame(frameAtSlice(3.9)), 110.0);
    EXPECT_EQ(cache.getSlicePitchAtFrame(frameAtSlice(1.9)), 0.0);
}

TEST(PitchCache, MedianOfVoicedRuns)
{
    struct Case
    {
        const char* name;
        std::vector<float> pitch;
        double median;
    };
    const Case cases[] = {
        {"isolated voiced slices only", {0, 0, 0, 220, 0, 230, 0, 240, 0, 0}, 0.0},
        {"one run", {0, 0, 0, 200, 210, 220, 0, 240, 0, 0}, 210.0},
        {"two runs, an even count", {0, 0, 200, 202, 0, 0, 300, 310, 0, 0}, 251.0},
        {"a jump above 800 cents splits runs", {0, 0, 100, 100, 500, 0, 0, 0, 0, 0}, 100.0},
    };
    for (const Case& c : cases) {
        MemorySampleSource source(std::vector<float>(static_cast<size_t>(framesForSlices(10)), 0.0f), rate);
        PitchCache cache(&source, 1, nullptr);
        cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
        QTemporaryDir dir;
        const QString path = dir.filePath("m.pc.bin");
        writeAll(path, pitchFileWith(cache, c.pitch, dir.filePath("scratch.bin")));
        ASSERT_TRUE(cache.readFromFile(path.toUtf8().constData()));
        // The whole track: slices 0 .. 9 lie inside frames [-1024, 4000).
        EXPECT_DOUBLE_EQ(cache.getMedianPitch(FrameRange(-1024, 4000)), c.median) << c.name;
    }
}

TEST(PitchCache, ARecordingGrowsTheTrackSliceBySlice)
{
    // While recording, each block appended to the source gets its new slices at once; at the end
    // the track is the one a whole computation gives, and so is its vibrato analysis.
    const std::vector<float> take = MemorySampleSource::generate(3.0, rate, [](double t) {
        double x = 0.0;
        const double phase = 2.0 * M_PI * (220.0 * t - 220.0 * 0.03 / (2.0 * M_PI * 5.5) * std::cos(2.0 * M_PI * 5.5 * t));
        for (int k = 1; k <= 12; ++k)
            x += 0.3 / k * std::sin(k * phase);
        return x;
    });
    MemorySampleSource growing({}, rate);
    PitchCache recorder(&growing, 2, nullptr);
    recorder.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
    for (size_t at = 0; at < take.size(); at += 2205) {
        const size_t end = std::min(take.size(), at + 2205);
        growing.samples.insert(growing.samples.end(), take.begin() + static_cast<long>(at), take.begin() + static_cast<long>(end));
        recorder.appendRecordedData();
    }
    EXPECT_FALSE(recorder.isUpdateRunning()) << "no workers while recording";

    MemorySampleSource whole(take, rate);
    PitchCache computed(&whole, 2, nullptr);
    computed.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
    computed.recompute(false);
    computed.waitForWorkers();

    ASSERT_EQ(recorder.getTrack().size(), computed.getTrack().size());
    for (int i = 0; i < computed.getTrack().size(); ++i)
        ASSERT_NEAR(recorder.getTrack().pitch[static_cast<size_t>(i)], computed.getTrack().pitch[static_cast<size_t>(i)], 1e-3) << i;
    const VibratoAnalysis& live = recorder.getVibrato();
    const VibratoAnalysis& full = computed.getVibrato();
    ASSERT_FALSE(full.getCycleRates().empty());
    ASSERT_EQ(live.getCycleRates().size(), full.getCycleRates().size());
    for (size_t k = 0; k < full.getCycleRates().size(); ++k)
        EXPECT_NEAR(live.getCycleRates()[k], full.getCycleRates()[k], 1e-6) << k;

    // The pitch and mean at a frame come from the two slices around it.
    double pitch = 0.0;
    double mean = 0.0;
    ASSERT_TRUE(computed.getPitchAndMeanAtFrame(rate, &pitch, &mean));
    EXPECT_NEAR(pitch, 220.0, 220.0 * (std::exp2(60.0 / 1200.0) - 1.0)) << "within the vibrato's swing";
    EXPECT_NEAR(mean, 220.0, 2.0) << "the running mean follows the centre";
    double untouched = -1.0;
    EXPECT_FALSE(computed.getPitchAndMeanAtFrame(rate * 10, &untouched, &untouched));
    EXPECT_EQ(untouched, -1.0);
}

TEST(PitchCache, FrameRangesMappedToSlices)
{
    MemorySampleSource source(std::vector<float>(static_cast<size_t>(framesForSlices(101)), 0.0f), rate);
    PitchCache cache(&source, 1, nullptr);
    cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
    struct Case
    {
        FrameRange frames;
        int width;
        bool outer;
        int first, end, step;
    };
    // Slice positions f = (1024 + start) / 441 and g = (1024 + end) / 441; outer: [floor f,
    // ceil g + 1), inner: [ceil f, floor g + 1), clamped to the 101 slices.
    const Case cases[] = {
        {{0, 4410}, 1, false, 3, 13, 1},      // f = 2.32, g = 12.32
        {{0, 4410}, 1, true, 2, 14, 1},
        {{0, 44100}, 4410, true, 2, 101, 9},  // step: 4410 / 441 - 1
        {{-1024, 0}, 1, false, 0, 3, 1},      // f = 0, g = 2.32
    };
    for (const Case& c : cases) {
        PitchRangeMapping mapping;
        cache.mapFrameRange(c.frames, c.width, &mapping, c.outer);
        EXPECT_EQ(mapping.firstSlice, c.first) << c.frames.toStdString() << (c.outer ? " outer" : " inner");
        EXPECT_EQ(mapping.endSlice, c.end) << c.frames.toStdString();
        EXPECT_EQ(mapping.sliceStep, c.step) << c.frames.toStdString();
        EXPECT_DOUBLE_EQ(mapping.startSeconds, c.frames.start / 44100.0);
        EXPECT_NEAR(mapping.sliceSpan, c.frames.length() / 441.0, 1e-12);
    }
}

} // namespace PitchCacheTests
