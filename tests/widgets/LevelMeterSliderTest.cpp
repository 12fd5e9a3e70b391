// The input level meter: the bar, band and peak marker drawn for known levels (read back from a
// rendered meter); repaints throttled by the time stamps while the values always follow; a call
// from another thread writes nothing and paints nothing until the GUI thread's event loop has it;
// the tooltip names the device as it stands; without a volume control the meter takes no input
// and hands wheel and right clicks to its parent.
#include "widgets/LevelMeterSlider.h"
#include "widgets/LevelMeterSliderAccessible.h"

#include "fakes/RegisteredEngine.h"

#include "Engine/audio/DeviceInfo.h"
#include "Engine/audio/DeviceOptionsManager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QTest>
#include <QThread>
#include <QWheelEvent>

#include "widgets/MenuCountingParent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace LevelMeterSliderTest_detail {

using ParentProbe = MenuCountingParent;

// Counts the paint events a widget gets and the threads they arrive on.
class PaintProbe : public QObject
{
public:
    std::vector<QThread*> threads;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            threads.push_back(QThread::currentThread());
        return QObject::eventFilter(watched, event);
    }
};

QImage rendered(LevelMeterSlider& meter, float level, float peak)
{
    meter.inputLevelChanged(-1, 0.0f, 0.0f);
    meter.inputLevelChanged(int64_t(1) << 40, level, peak);
    QImage image(meter.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    meter.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

bool isBand(QRgb pixel)
{
    return qRed(pixel) == 224 && qGreen(pixel) == 224 && qBlue(pixel) == 224;
}
bool isGreen(QRgb pixel)
{
    return qGreen(pixel) > 180 && qGreen(pixel) > qRed(pixel) + 60 && qGreen(pixel) > qBlue(pixel) + 60;
}
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

TEST(LevelMeterSlider, DrawsBarAndPeakMarkerForKnownLevels)
{
    RegisteredEngine engine;
    LevelMeterSlider meter;
    meter.setOrientation(Qt::Horizontal);
    QPalette light = meter.palette();
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    light.setColor(QPalette::Base, Qt::white);
    meter.setPalette(light);
    // 201 x 24: meter length L = 199 from x = 1; the band is rows 4..16 (height 13).
    meter.resize(201, 24);
    const int row = 10;

    struct Case
    {
        const char* name;
        float level;
        float peak;
        std::vector<int> bar;  ///< columns filled by the gradient
        std::vector<int> band; ///< columns showing the empty band
        std::vector<int> red;  ///< columns of a red peak marker
    };
    const Case cases[] = {
        // -60 dB and silence draw only the outline-wide stub.
        {"silence", 0.0f, 0.0f, {}, {3, 100, 198}, {}},
        // -20 dB: 2/3 of L, ends near x = 133.7.
        {"-20 dB", 0.1f, 0.1f, {40, 60, 128}, {140, 198}, {}},
        // A full-scale peak puts a red 3-pixel marker at the meter's right end: x 197..199.
        {"-20 dB with full-scale peak", 0.1f, 1.0f, {60}, {140, 190, 195}, {197, 198, 199}},
        // Full scale fills the meter to its right end, red at the end.
        {"full scale", 1.0f, 1.0f, {40, 60}, {}, {197, 199}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = rendered(meter, c.level, c.peak);
        EXPECT_FLOAT_EQ(meter.currentLevel(), c.level);
        for (int x : c.bar)
            EXPECT_TRUE(isGreen(image.pixel(x, row))) << "bar at " << x << " " << std::hex << image.pixel(x, row);
        for (int x : c.band)
            EXPECT_TRUE(isBand(image.pixel(x, row))) << "band at " << x << " " << std::hex << image.pixel(x, row);
        for (int x : c.red)
            EXPECT_TRUE(isRed(image.pixel(x, row))) << "red at " << x << " " << std::hex << image.pixel(x, row);
    }
    // Above and below the band the track shows the base colour.
    const QImage image = rendered(meter, 1.0f, 1.0f);
    EXPECT_EQ(image.pixel(100, 3), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(100, 18), QColor(Qt::white).rgb());
}

TEST(LevelMeterSlider, RepaintsAreThrottledButValuesFollowEveryCall)
{
    RegisteredEngine engine;
    engine.options().levelMeterUpdateFreq = 10; // at most one repaint per 100 ms
    LevelMeterSlider meter;
    meter.resize(120, 20);
    meter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&meter));
    PaintProbe probe;
    meter.installEventFilter(&probe);
    QApplication::processEvents();

    auto paintsAfter = [&](int64_t ms, float level) {
        probe.threads.clear();
        meter.inputLevelChanged(ms * 1000000, level, level);
        QApplication::processEvents();
        EXPECT_FLOAT_EQ(meter.currentLevel(), level);
        return !probe.threads.empty();
    };
    EXPECT_TRUE(paintsAfter(1000, 0.1f));
    EXPECT_FALSE(paintsAfter(1050, 0.2f));
    EXPECT_TRUE(paintsAfter(1100, 0.3f));
    EXPECT_FALSE(paintsAfter(1150, 0.4f));
    EXPECT_TRUE(paintsAfter(1200, 0.5f));
    // A time stamp older than the last repaint restarts the clock and skips; the next call paints.
    EXPECT_FALSE(paintsAfter(500, 0.6f));
    EXPECT_TRUE(paintsAfter(520, 0.7f));
    // The input stopped: the meter empties at once.
    probe.threads.clear();
    meter.inputLevelChanged(-1, 0.9f, 0.9f);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(meter.currentLevel(), 0.0f);
    EXPECT_FLOAT_EQ(meter.currentPeak(), 0.0f);
    EXPECT_FALSE(probe.threads.empty());
}

// Whether the input delivers, as screen readers and the whole-program tests read it: stopped until
// the first level, listening from it, stopped again once the input stopped, listening with the next.
TEST(LevelMeterSlider, ItsAccessibleDescriptionSaysWhetherTheInputDelivers)
{
    RegisteredEngine engine;
    LevelMeterSlider meter;
    const auto input = [&] { return LevelMeterSliderAccessible::facts(meter).section(QStringLiteral("; "), 0, 0); };
    EXPECT_EQ(input(), QStringLiteral("input: stopped"));
    const struct
    {
        int64_t timeStamp;
        const char* told;
    } calls[] = {{0, "input: listening"}, {5000000, "input: listening"}, {-1, "input: stopped"}, {-1, "input: stopped"},
                 {0, "input: listening"}};
    for (const auto& call : calls) {
        meter.inputLevelChanged(call.timeStamp, 0.1f, 0.1f);
        EXPECT_EQ(input(), QString::fromLatin1(call.told)) << call.timeStamp;
    }
}

TEST(LevelMeterSlider, CallsFromAnotherThreadAreHandedToTheGuiThread)
{
    RegisteredEngine engine;
    LevelMeterSlider meter;
    meter.resize(120, 20);
    meter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&meter));
    PaintProbe probe;
    meter.installEventFilter(&probe);
    QApplication::processEvents();
    probe.threads.clear();

    std::thread audio([&meter] {
        for (int i = 1; i <= 50; ++i)
            meter.inputLevelChanged(int64_t(i) * 200'000'000, 0.01f * i, 0.02f * i); // 200 ms apart
    });
    audio.join();
    // Nothing was written or painted on the audio thread.
    EXPECT_FLOAT_EQ(meter.currentLevel(), 0.0f);
    EXPECT_TRUE(probe.threads.empty());

    // The handed-over calls run, then the repaint they asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !probe.threads.empty(); })) << "the meter repaints";
    EXPECT_FLOAT_EQ(meter.currentLevel(), 0.5f) << "the last call wins";
    EXPECT_FLOAT_EQ(meter.currentPeak(), 1.0f);
    ASSERT_FALSE(probe.threads.empty());
    for (QThread* thread : probe.threads)
        EXPECT_EQ(thread, QApplication::instance()->thread());
}

TEST(LevelMeterSlider, CallsQueuedForADestroyedMeterAreDropped)
{
    RegisteredEngine engine;
    // A meter that stays gets the same call: its delivery shows that the queue was run.
    LevelMeterSlider survivor;
    auto* meter = new LevelMeterSlider;
    std::thread audio([meter, &survivor] {
        meter->inputLevelChanged(0, 0.5f, 0.5f);
        survivor.inputLevelChanged(0, 0.5f, 0.5f);
    });
    audio.join();
    const QObject* destroyed = meter;
    delete meter;
    // Records which objects queued calls are delivered to. A call that outlived the widget would
    // run on freed memory, which the sanitizer build reports.
    struct DeliveryProbe : QObject {
        std::vector<const QObject*> receivers;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::MetaCall)
                receivers.push_back(watched);
            return false;
        }
    } deliveries;
    QApplication::instance()->installEventFilter(&deliveries);
    ASSERT_TRUE(QTest::qWaitFor([&] { return survivor.currentLevel() == 0.5f; })) << "the queued calls ran";
    QApplication::instance()->removeEventFilter(&deliveries);
    EXPECT_NE(std::find(deliveries.receivers.begin(), deliveries.receivers.end(), &survivor), deliveries.receivers.end());
    EXPECT_EQ(std::find(deliveries.receivers.begin(), deliveries.receivers.end(), destroyed), deliveries.receivers.end())
        << "no call reached the destroyed meter";
}

TEST(LevelMeterSlider, TooltipNamesTheDeviceAsItStands)
{
    RegisteredEngine engine;
    DeviceOptionsManager& devices = engine.handle->getDeviceOptionsManager();
    devices.inputDevices.push_back(new DeviceInfo(0, QStringLiteral("USB 100%% Mic %1"), 0, 0, 48000));
    devices.selectInputDevice(static_cast<int>(devices.inputDevices.size()) - 1);
    LevelMeterSlider meter;
    QApplication::processEvents(); // the deferred first reading
    meter.setRange(0, 100);
    meter.setValue(37);
    meter.updateToolTip();
    EXPECT_EQ(meter.toolTip(), QStringLiteral("Input Volume for 'USB 100%% Mic %1': 37%"));
    EXPECT_EQ(meter.valueLabel().text(), meter.toolTip());
}

TEST(LevelMeterSlider, WithoutVolumeControlInputGoesNowhereOrToTheParent)
{
    RegisteredEngine engine;
    ParentProbe parent;
    auto* meter = new LevelMeterSlider(&parent);
    meter->setOrientation(Qt::Horizontal);
    meter->setGeometry(0, 0, 150, 20);
    QApplication::processEvents();
    ASSERT_FALSE(meter->hasVolumeControl());
    meter->setRange(0, 100);

    QTest::mouseClick(meter, Qt::LeftButton, Qt::NoModifier, QPoint(140, 10));
    EXPECT_EQ(meter->value(), 0);

    QWheelEvent wheel(QPointF(20, 10), QPointF(20, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    wheel.setAccepted(true);
    QCoreApplication::sendEvent(meter, &wheel);
    EXPECT_EQ(meter->value(), 0);
    // Ignored, so a wheel from the window system goes on to the parent (Qt does not pass on
    // synthesised wheel events).
    EXPECT_FALSE(wheel.isAccepted());

    QTest::keyClick(meter, Qt::Key_Right);
    EXPECT_EQ(meter->value(), 0);

    meter->menuEnabled = false;
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QCoreApplication::sendEvent(meter, &click);
    EXPECT_EQ(parent.menus, 1) << "with its menu off the meter hands the right click on";
}

} // namespace LevelMeterSliderTest_detail
