// Whether a window's spectrum analysis still has work in flight, as the document's accessible
// facts say "analysis: running": from the request until the thread has worked through it AND its
// result, queued to the main thread, has reached the views there; a request the thread drops
// (stopped, or a pane without rows) is no work in flight.
#include "../fakes/MemorySampleSource.h"
#include "Engine/analysis/FreqViewModelSpectrum.h"
#include "Engine/analysis/FreqViewSpectrumUpdateThread.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/viewmodel/SpectrumUpdateManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace AnalysisInFlightTest_detail {

constexpr int rate = 44100;

// Reports as the window's event manager does: through the relay, queued to the main thread.
class RelayOwner : public FreqViewSpectrumUpdateThread::Owner
{
public:
    explicit RelayOwner(SpectrumUpdateManager& relay) : relay(relay) {}
    void onSpectrumUpdated() override { relay.post(); }
    SpectrumUpdateManager& relay;
};

struct Rig
{
    explicit Rig(int rows) : source(MemorySampleSource::harmonicTone(220.0, 2.0, rate), rate), relay(&model)
    {
        analyzer.configure(Options::AnalyzerData(), 1, rate);
        model.setup(&source, &analyzer, nullptr, true, 60.0, 0.2, 100.0, true);
        SpectrogramColumnSettings settings;
        settings.pixelRows = rows;
        settings.bins = 4096;
        settings.sampleRate = rate;
        settings.axis.setNumPixels(std::max(rows, 1));
        model.setColumnSettings(settings);
    }
    bool inFlight() { return !thread.isIdle() || relay.hasUndelivered(); }

    MemorySampleSource source;
    FrequencyAnalyzer analyzer;
    FreqViewModelSpectrum model;
    SpectrumUpdateManager relay;
    RelayOwner owner{relay};
    FreqViewSpectrumUpdateThread thread{&owner, &model};
};

// Polls without running the main thread's event loop (bounded at 10 s for a hung test).
bool waitWithoutEvents(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10000)
        QThread::msleep(1);
    return condition();
}

TEST(AnalysisInFlight, ARequestIsInFlightUntilItsResultReachedTheMainThread)
{
    Rig rig(200);
    rig.thread.requestSpectrum(30000, rig.source.getFrameCount(), false, true);
    EXPECT_TRUE(rig.inFlight()) << "asked for";
    // The thread finishes while the main thread does not run its events: the result waits in the
    // queue, and the analysis still counts as running.
    ASSERT_TRUE(waitWithoutEvents([&] { return rig.thread.isIdle(); }));
    EXPECT_TRUE(rig.relay.hasUndelivered());
    EXPECT_TRUE(rig.inFlight()) << "a result queued to the main thread is still in flight";
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.relay.hasUndelivered());
    EXPECT_FALSE(rig.inFlight()) << "the views have it";
}

TEST(AnalysisInFlight, ADroppedRequestIsNoWorkInFlight)
{
    {
        // A pane without rows: the thread ends by itself, having nothing to show.
        Rig rig(0);
        rig.thread.requestSpectrum(30000, rig.source.getFrameCount(), false, true);
        ASSERT_TRUE(waitWithoutEvents([&] { return rig.thread.isIdle(); }));
        EXPECT_TRUE(rig.thread.wait(10000));
        QCoreApplication::processEvents();
        EXPECT_FALSE(rig.inFlight());
    }
    {
        // Stopped before or after its work: whoever stopped it asks again for what it wants shown.
        Rig rig(200);
        rig.thread.requestSpectrum(30000, rig.source.getFrameCount(), false, true);
        rig.thread.stop();
        QCoreApplication::processEvents();
        EXPECT_FALSE(rig.inFlight());
        // And the next request is in flight again.
        rig.thread.requestSpectrum(40000, rig.source.getFrameCount(), false, true);
        EXPECT_TRUE(rig.inFlight());
        ASSERT_TRUE(waitWithoutEvents([&] { return rig.thread.isIdle(); }));
        QCoreApplication::processEvents();
        EXPECT_FALSE(rig.inFlight());
    }
}

} // namespace AnalysisInFlightTest_detail
