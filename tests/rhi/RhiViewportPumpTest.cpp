// The device-loss recovery pump of the viewport item, driven through the device-loss seam without
// a window: a lost synchronisation starts the pump once, ticks count attempts, the first good
// synchronisation settles for 12 ticks, 120 lost ticks give up; display probes; the effective
// continuous-update property and its change signal while the pump forces it.
#include "common/LogCapture.h"
#include "rhi/RhiDeviceLossSeam.h"
#include "rhi/RhiGraphicsGeneration.h"
#include "rhi/RhiViewport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>

namespace RhiViewportPumpTest_detail {

// Counts the emissions of one signal.
struct SignalCount
{
    template <typename Signal>
    SignalCount(RhiViewport* sender, Signal signal)
    {
        connection = QObject::connect(sender, signal, sender, [this] { ++n; });
    }
    ~SignalCount() { QObject::disconnect(connection); }
    int count() const { return n; }
    void clear() { n = 0; }
    int n = 0;
    QMetaObject::Connection connection;
};

class RhiViewportPump : public ::testing::Test
{
protected:
    void SetUp() override { RhiGraphicsGeneration::s_generation = 2; }

    // One render-thread synchronisation with the device lost or present, then the main thread
    // runs what it queued.
    void syncFrame(bool deviceLost)
    {
        lost = deviceLost;
        viewport.sync();
        QCoreApplication::sendPostedEvents(&viewport, QEvent::MetaCall);
    }

    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            viewport.onRecoveryTick();
    }

    int linesWith(const QString& text) const
    {
        int n = 0;
        for (const QString& line : log.lines("(Debug)"))
            n += line.contains(text) ? 1 : 0;
        return n;
    }

    LogCapture log{LogLevel::Debug};
    std::atomic<bool> lost{false};
    RhiDeviceLossSeam::Scope seam{[this](QRhi*) { return lost.load(); }};
    RhiViewport viewport;
    SignalCount changes{&viewport, &RhiViewport::enableContinuousUpdatesChanged};
};

TEST_F(RhiViewportPump, ConsecutiveLostFramesStartThePumpOnce)
{
    syncFrame(true);
    syncFrame(true);
    EXPECT_TRUE(viewport.isDeviceLost());
    EXPECT_TRUE(viewport.isRecoveryTimerRunning());
    EXPECT_TRUE(viewport.enableContinuousUpdates());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(linesWith("RHI: device-loss recovery pump started (continuous updates on, giving up after 120 x 250 ms)"),
              1);
    EXPECT_EQ(linesWith("RHI: RhiViewport::sync - device removed, skipping sync (nothing rebuilt)"), 2);
}

TEST_F(RhiViewportPump, ADeviceBackAfter40TicksSettlesFor12MoreTicks)
{
    syncFrame(true);
    ticks(40);
    EXPECT_EQ(viewport.recoveryAttempts(), 40);
    syncFrame(false);
    EXPECT_FALSE(viewport.isDeviceLost());
    EXPECT_EQ(linesWith("RHI: device-loss recovery: sync completed after 40 attempts - device is back, settling for 12 "
                        "more ticks"),
              1);
    ticks(11);
    EXPECT_TRUE(viewport.enableContinuousUpdates());
    EXPECT_TRUE(viewport.isRecoveryTimerRunning());
    EXPECT_EQ(linesWith("pump finished"), 0);
    ticks(1);
    EXPECT_FALSE(viewport.enableContinuousUpdates());
    EXPECT_FALSE(viewport.isRecoveryTimerRunning());
    EXPECT_EQ(linesWith("RHI: device-loss recovery pump finished - continuous updates released"), 1);
    EXPECT_EQ(changes.count(), 2); // forced on, released
}

TEST_F(RhiViewportPump, WithUpdatesRequestedTheEpisodeEmitsNoChange)
{
    viewport.setEnableContinuousUpdates(true);
    changes.clear();
    syncFrame(true);
    ticks(40);
    syncFrame(false);
    ticks(12);
    EXPECT_FALSE(viewport.isRecoveryTimerRunning());
    EXPECT_TRUE(viewport.enableContinuousUpdates());
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(RhiViewportPump, ADeviceThatNeverReturnsIsGivenUpOnThe121stTick)
{
    syncFrame(true);
    ticks(120);
    EXPECT_TRUE(viewport.isRecoveryTimerRunning());
    EXPECT_TRUE(viewport.enableContinuousUpdates());
    ticks(1);
    EXPECT_FALSE(viewport.isRecoveryTimerRunning());
    EXPECT_FALSE(viewport.enableContinuousUpdates());
    EXPECT_EQ(linesWith("RHI: device-loss recovery pump giving up after 120 attempts - no usable graphics device"), 1);

    // A later good synchronisation settles again.
    syncFrame(false);
    EXPECT_TRUE(viewport.isRecoveryTimerRunning());
    EXPECT_EQ(viewport.remainingSettleTicks(), 12);
    EXPECT_TRUE(viewport.enableContinuousUpdates());
}

TEST_F(RhiViewportPump, DisplayProbesSettleFor12TicksAndLeaveALostDeviceToThePump)
{
    syncFrame(true);
    viewport.probeDisplayChange();
    EXPECT_EQ(viewport.remainingSettleTicks(), 0) << "the pump is in charge";
    EXPECT_EQ(linesWith("display change probe"), 0);

    syncFrame(false); // settling
    ticks(5);
    EXPECT_EQ(viewport.remainingSettleTicks(), 7);
    RhiViewport::probeAllDisplayChanges();
    EXPECT_EQ(viewport.remainingSettleTicks(), 12);
    EXPECT_EQ(linesWith("display change probe"), 0) << "the timer already runs: no probe line";
    ticks(12);
    EXPECT_FALSE(viewport.isRecoveryTimerRunning());

    viewport.probeDisplayChange();
    EXPECT_TRUE(viewport.isRecoveryTimerRunning());
    EXPECT_TRUE(viewport.enableContinuousUpdates());
    EXPECT_EQ(linesWith("RHI: display change probe - continuous updates for 12 x 250 ms to detect a device transition"),
              1);
    ticks(12);
    EXPECT_FALSE(viewport.enableContinuousUpdates());
}

TEST_F(RhiViewportPump, WritingFalseWhileForcedKeepsThePropertyTrueAndEmitsNothing)
{
    syncFrame(true);
    changes.clear();
    viewport.setEnableContinuousUpdates(true);
    viewport.setEnableContinuousUpdates(false);
    EXPECT_TRUE(viewport.enableContinuousUpdates());
    EXPECT_EQ(changes.count(), 0);

    SignalCount frames(&viewport, &RhiViewport::frameCountChanged);
    viewport.setFrameCount(3);
    viewport.setFrameCount(3);
    EXPECT_EQ(viewport.frameCount(), 3);
    EXPECT_EQ(frames.count(), 1);
}

TEST(RhiViewportList, HoldsEveryLiveViewport)
{
    const std::size_t before = RhiViewport::s_viewports.size();
    {
        RhiViewport a, b;
        EXPECT_EQ(RhiViewport::s_viewports.size(), before + 2);
    }
    EXPECT_EQ(RhiViewport::s_viewports.size(), before);
}

} // namespace RhiViewportPumpTest_detail
