// Real mouse and wheel events on the shown GPU window reach the document view's states and,
// through them, the state machine of the pane under the pointer: the spectrogram's crosshair
// follows a hover, a drag on the waveform selects, the wheel over the waveform zooms the time
// axis, and a drag of the time ruler's splitter resizes it.
#include "DocumentOnScreen.h"

#include "Engine/session/FileSessionViewData.h"
#include "views/framework/GuiControllerQt.h"
#include "views/frequency/FrequencyViewRenderer.h"

#include <QTest>
#include <QWheelEvent>

#include <optional>

namespace DocumentWindowInputTests {

// A point (device pixels) that the view's hit test finds on the splitter.
std::optional<QPoint> onSplitter(const WindowLayoutManager& layout, int key)
{
    for (int i = 1; i < layout.entryCount(); ++i) {
        const WindowLayoutManager::SplitEntry& e = layout.entry(i);
        if (e.splitterKey != key)
            continue;
        QPoint p = e.kind == 1 ? e.rectA.center() : e.kind == 2 ? e.rectB.center() : e.rectA.united(e.rectB).center();
        if (e.kind == 0)
            (e.horizontalLine ? p.ry() : p.rx()) = e.splitPos;
        if (layout.splitterAt(p, nullptr) == key)
            return p;
    }
    return std::nullopt;
}

TEST(DocumentWindowInput, PointerAndWheelReachThePaneUnderThem)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();

    DocumentOnScreen doc;
    doc.engine.handle->getOptions().lockSelection2 = false; // a plain drag selects
    ASSERT_TRUE(doc.start());
    TarveloView& view = *doc.view;
    RhiMdiParentWindow* window = doc.window.get();
    auto state = [&view] {
        for (unsigned i = 0; i < 3; ++i)
            if (view.controller().stateAt(i) == view.controller().currentState())
                return i;
        return 99u;
    };

    // Hover over the spectrogram at 440 Hz: its crosshair reads that frequency.
    auto* spectrogram = dynamic_cast<FrequencyViewRenderer*>(view.primaryAnalyzer());
    ASSERT_NE(spectrogram, nullptr);
    const QRect primary = view.primaryAnalyzer()->geometry();
    const QPoint at440(primary.left() + primary.width() / 2,
                       primary.top() + int(std::lround(spectrogram->frequencyPixelOf(440.0))));
    QTest::mouseMove(window, at440 - QPoint(7, 3));
    QTest::mouseMove(window, at440);
    EXPECT_NEAR(spectrogram->cursorFrequency, 440.0, 440.0 * 0.03) << "the crosshair follows the pointer";
    EXPECT_EQ(state(), 0u);

    // A drag on the waveform selects the time between press and release.
    RhiChildWindow* wave = view.paneOfItem(52);
    ASSERT_NE(wave, nullptr);
    TimeSelectionModel& time = doc.session->getViewData().timeSelection;
    ASSERT_TRUE(time.selection.isEmpty());
    const QPoint from = doc.logical(wave, QPointF(0.2, 0.5));
    const QPoint to = doc.logical(wave, QPointF(0.6, 0.5));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(state(), 2u) << "the press belongs to the waveform";
    for (int x = from.x() + 5; x <= to.x(); x += 9)
        QTest::mouseMove(window, QPoint(x, from.y()));
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(state(), 0u);
    const FrameRange selected = time.selection;
    EXPECT_GT(selected.end - selected.start, 96000 / 5) << "about 40 % of the two seconds";
    EXPECT_LT(selected.end - selected.start, 96000 * 3 / 5);

    // The wheel over the waveform zooms the time axis in.
    const double before = doc.session->getViewData().freqViewInput.framesPerPixel;
    const QPoint middle = doc.logical(wave, QPointF(0.5, 0.5));
    QWheelEvent wheel(QPointF(middle), QPointF(window->mapToGlobal(middle)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel);
    doc.frames(3);
    EXPECT_LT(doc.session->getViewData().freqViewInput.framesPerPixel, before) << "zoomed in";

    // Dragging the time ruler's splitter changes the ruler's share of the window.
    const std::optional<QPoint> handle = onSplitter(view.layout(), 8);
    ASSERT_TRUE(handle);
    Options::WindowLayout& layout = doc.engine.handle->getOptions().windowLayout;
    const double share = layout.timeRulerHeight2;
    QTest::mouseMove(window, *handle);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, *handle);
    EXPECT_EQ(state(), 1u);
    for (int dy = 8; dy <= 64; dy += 8)
        QTest::mouseMove(window, *handle - QPoint(0, dy));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, *handle - QPoint(0, 64));
    EXPECT_EQ(state(), 0u);
    EXPECT_GT(layout.timeRulerHeight2, share) << "the ruler at the bottom grew upward";
}

} // namespace DocumentWindowInputTests
