// Scale panes in the GPU window on the test display, driven by pointer events that come through
// the window system: a drag of the amplitude scale and of a frequency scale, wheel zoom of the
// frequency scale, and the amplitude scale's context menu opening under the pointer.
#include "rhi/GpuScene.h"

#include "ScalePaneRouter.h"
#include "ScaleWindowTestSupport.h"
#include "views/scales/AmplitudeScale.h"
#include "views/scales/FreqViewFrequencyScale.h"

#include <QTest>
#include <qpa/qwindowsysteminterface.h>

namespace ScaleWindowInputTests {

void wheelAt(QWindow* window, QPoint at, int delta)
{
    QWindowSystemInterface::handleWheelEvent(window, QPointF(at), QPointF(window->mapToGlobal(at)), QPoint(),
                                             QPoint(0, delta));
    QCoreApplication::processEvents();
}

struct Panes
{
    GpuScene scene{480, 260};
    Options::SkarnelOptions& options = scene.engine.handle->getOptions();
    LinLogConverter& converter = scene.session->getLinLogConverter(0);
    FreqViewFrequencyScale* frequency = nullptr;
    AmplitudeScale* amplitude = nullptr;
    std::unique_ptr<ScalePaneRouter> router;

    Panes()
    {
        options.windowLayout.waveformUseDB = false;
        options.windowLayout.symmetricWaveform = false;
        options.maxAmplitude = 0.5;
        converter.setCountFromEnd(true);
        converter.setNumPixels(200);
        converter.setScaleMode(LinLogConverter::logarithmicMode, false);
        converter.setRange(false, 100.0, 1600.0);
        frequency = new FreqViewFrequencyScale(scene.session, 0, scene.document.get(), 12);
        frequency->setGeometry(QRect(0, 40, 70, 200));
        frequency->syncRangeFromConverter(200);
        amplitude = new AmplitudeScale(scene.session, scene.document.get(), 48);
        amplitude->setGeometry(QRect(420, 40, 50, 200));
        amplitude->extentOverride = 200;
        router = std::make_unique<ScalePaneRouter>(scene.window.get(), scene.document.get());
    }
    // One frame, so that the scales' value maps come from a real repaint.
    void frame()
    {
        frequency->requestUpdate();
        amplitude->requestUpdate();
        scene.grab();
    }
};

TEST(ScaleWindowInput, DragsAndTheWheelThroughTheWindowSystem)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();
    Panes panes;
    ASSERT_NO_FATAL_FAILURE(panes.scene.show());
    panes.frame();
    QWindow* window = panes.scene.window.get();

    // The amplitude scale: 50 pixels down of its 200 from a maximum of 0.5.
    QTest::mouseMove(window, QPoint(440, 90));
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(440, 90));
    QTest::mouseMove(window, QPoint(440, 115));
    QTest::mouseMove(window, QPoint(440, 140));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(440, 140));
    EXPECT_DOUBLE_EQ(panes.options.maxAmplitude, 0.625);

    // The frequency scale: the frequency under the press follows the pointer 30 pixels up.
    const double pressed = panes.frequency->frequencyAt(100);
    QTest::mouseMove(window, QPoint(30, 140));
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(30, 140));
    QTest::mouseMove(window, QPoint(30, 125));
    QTest::mouseMove(window, QPoint(30, 110));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(30, 110));
    EXPECT_NEAR(panes.frequency->frequencyAt(70), pressed, 1e-9);

    // Two wheel notches over it zoom by 1.1 twice around the pointer.
    panes.frame();
    const double octaves = panes.converter.getValueSpan();
    QTest::mouseMove(window, QPoint(30, 160));
    wheelAt(window, QPoint(30, 160), 120);
    wheelAt(window, QPoint(30, 160), 120);
    EXPECT_NEAR(panes.converter.getValueSpan(), octaves / (1.1 * 1.1), 1e-9);
}

TEST(ScaleWindowInput, TheAmplitudeMenuOpensUnderThePointer)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();
    Panes panes;
    ScaleWindowTestSupport::MenuRecorder app;
    panes.scene.engine.handle->setMainApp(&app);
    ASSERT_NO_FATAL_FAILURE(panes.scene.show());
    panes.frame();
    QWindow* window = panes.scene.window.get();

    const QPoint at(430, 190); // pane pixel (10, 150): axis pixel 49 of 200 over 0 .. 0.5
    QTest::mouseMove(window, at);
    QTest::mouseClick(window, Qt::RightButton, {}, at);
    ASSERT_EQ(app.shown, 1);
    EXPECT_EQ(app.id, AmplitudeScale::menuId);
    EXPECT_EQ(app.pane, panes.amplitude);
    EXPECT_EQ(panes.scene.document->mapToGlobal(app.at, true), window->mapToGlobal(at))
        << "the menu opens where the pointer is on the screen";
    EXPECT_DOUBLE_EQ(panes.amplitude->menuAmplitude, static_cast<double>(static_cast<float>(49.0 / 200.0 * 0.5)));
    panes.scene.engine.handle->setMainApp(nullptr);
}

} // namespace ScaleWindowInputTests
