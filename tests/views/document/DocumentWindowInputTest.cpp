// Real mouse and wheel events on the shown GPU window reach the document view's states and,
// through them, the state machine of the pane under the pointer: the spectrogram sees a hover in
// its own coordinates, a press on the waveform keeps the waveform's until the release, the wheel
// reaches the waveform at the pointer, and a drag of the time ruler's splitter resizes it.
#include "DocumentOnScreen.h"
#include "SplitterPoint.h"

#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/session/ViewRange.h"
#include "views/wave/WaveViewBase.h"
#include "views/framework/GuiControllerQt.h"
#include "views/frequency/FrequencyViewInput.h"

#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <optional>

namespace DocumentWindowInputTests {

// Records what reaches a pane's input object: event types and positions in the pane.
struct InputSpy : QObject
{
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (auto* m = dynamic_cast<QSinglePointEvent*>(e))
            seen.push_back({e->type(), m->position().toPoint()});
        return false;
    }
    bool saw(QEvent::Type type, QPoint at) const
    {
        for (const auto& [t, p] : seen)
            if (t == type && (p - at).manhattanLength() <= 1)
                return true;
        return false;
    }
    std::vector<std::pair<QEvent::Type, QPoint>> seen;
};

unsigned indexOf(GuiControllerQt& c)
{
    for (unsigned i = 0; i < 32; ++i)
        if (c.stateAt(i) == c.currentState())
            return i;
    return 99u;
}

TEST(DocumentWindowInput, PointerAndWheelReachThePaneUnderThem)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();

    DocumentOnScreen doc;
    ASSERT_TRUE(doc.start());
    TarveloView& view = *doc.view;
    RhiMdiParentWindow* window = doc.window.get();
    auto state = [&view] { return indexOf(view.controller()); };

    // A hover over the spectrogram reaches its state machine in the pane's own coordinates.
    RhiChildWindow* spectrogram = view.primaryAnalyzer();
    auto* spectrogramInput = dynamic_cast<FrequencyViewInput*>(spectrogram->input());
    ASSERT_NE(spectrogramInput, nullptr);
    InputSpy spectrogramSpy;
    spectrogramInput->installEventFilter(&spectrogramSpy);
    const QPoint inSpectrogram = doc.logical(spectrogram, QPointF(0.5, 0.4));
    QTest::mouseMove(window, inSpectrogram - QPoint(7, 3));
    QTest::mouseMove(window, inSpectrogram);
    const QPoint local = inSpectrogram - spectrogram->geometry().topLeft();
    EXPECT_TRUE(spectrogramSpy.saw(QEvent::MouseMove, local));
    EXPECT_EQ(spectrogramInput->controller().lastMousePosition(), local);
    EXPECT_EQ(state(), 0u);

    // A press on the waveform belongs to it until the release: press, moves and release reach
    // the waveform's input in the waveform's coordinates, wherever the pointer goes meanwhile.
    RhiChildWindow* wave = view.paneOfItem(52);
    ASSERT_NE(wave, nullptr);
    InputSpy waveSpy;
    wave->input()->installEventFilter(&waveSpy);
    const QPoint origin = wave->geometry().topLeft();
    const QPoint from = doc.logical(wave, QPointF(0.45, 0.8));
    const QPoint to = doc.logical(spectrogram, QPointF(0.7, 0.5)); // over the spectrogram
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(state(), 2u) << "the press belongs to the waveform";
    EXPECT_TRUE(waveSpy.saw(QEvent::MouseButtonPress, from - origin));
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(state(), 0u);
    EXPECT_TRUE(waveSpy.saw(QEvent::MouseButtonRelease, to - origin)) << "released over the spectrogram";
    EXPECT_FALSE(spectrogramSpy.saw(QEvent::MouseButtonRelease, to - spectrogram->geometry().topLeft()));

    // The wheel over the waveform reaches the waveform at the pointer.
    const QPoint middle = doc.logical(wave, QPointF(0.5, 0.5));
    QWheelEvent wheel(QPointF(middle), QPointF(window->mapToGlobal(middle)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel);
    EXPECT_TRUE(waveSpy.saw(QEvent::Wheel, middle - wave->geometry().topLeft()));

    // Dragging the time ruler's splitter changes the ruler's share of the window.
    const std::optional<QPoint> handle = splitterPoint(view.layout(), 8);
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

    spectrogramInput->removeEventFilter(&spectrogramSpy);
}

// A press, a drag and a release on the waveform (the selection unlocked) select from the press
// toward the release.
TEST(DocumentWindowInput, ADragOnTheWaveformSelectsFromThePress)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();

    DocumentOnScreen doc;
    ASSERT_TRUE(doc.start());
    TarveloView& view = *doc.view;
    RhiMdiParentWindow* window = doc.window.get();
    auto* wave = dynamic_cast<WaveViewBase*>(view.paneOfItem(52));
    ASSERT_NE(wave, nullptr);
    const ViewRange& range = *wave->getViewRange();
    const double ratio = window->devicePixelRatio();
    const TimeSelectionModel& time = doc.session->getViewData().timeSelection;
    ASSERT_TRUE(time.selection.isEmpty());

    doc.engine.handle->getOptions().lockSelection2 = false;
    const QPoint from = doc.logical(wave, QPointF(0.2, 0.6));
    const QPoint to = doc.logical(wave, QPointF(0.55, 0.5));
    QTest::mouseMove(window, from);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(window, from + (to - from) * i / 8);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    doc.frames(2);

    const int left = wave->geometry().left();
    const int a = range.pixelToFrame(int(std::lround(from.x() * ratio)) - left);
    const int b = range.pixelToFrame(int(std::lround(to.x() * ratio)) - left);
    const double slack = 4.0 * range.framesPerPixel + 1.0;
    const FrameRange selected = time.selection;
    EXPECT_NEAR(selected.start, a, slack) << "the selection starts at the press";
    EXPECT_GT(selected.end, selected.start);
    EXPECT_LE(selected.end, b + slack);
}

// A drag across the waveform with real events, the modifiers held throughout as a hand holds
// them: the moves of the drag get as many frames as a person's drag does (the engine ticks in
// between), and the release comes at the last move's point.
void dragAcross(DocumentOnScreen& doc, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    RhiMdiParentWindow* window = doc.window.get();
    QTest::mouseEvent(QTest::MouseMove, window, Qt::NoButton, modifiers, from);
    QTest::mousePress(window, Qt::LeftButton, modifiers, from);
    constexpr int steps = 24;
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseEvent(QTest::MouseMove, window, Qt::NoButton, modifiers, from + (to - from) * i / steps);
        doc.frames(1);
    }
    QTest::mouseRelease(window, Qt::LeftButton, modifiers, to);
    doc.frames(2);
}

struct DragCase
{
    const char* name;
    bool locked;                     // lockSelection2: selecting needs Ctrl
    Qt::KeyboardModifiers modifiers; // held through the drag
    bool selects;
};

// A drag selects from the press to the release, across the whole waveform, when the selection is
// unlocked or Ctrl is held; with the selection locked a plain drag moves the cursor and leaves
// the selection alone. The selection ends at the time under the pointer at the release, within
// the two pixels the snap to 256 frames may move it.
TEST(DocumentWindowInput, ADragSelectsFromThePressToTheRelease)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();

    const DragCase cases[] = {
        {"unlocked, plain drag", false, Qt::NoModifier, true},
        {"locked, Ctrl-drag", true, Qt::ControlModifier, true},
        {"locked, plain drag", true, Qt::NoModifier, false},
    };
    DocumentOnScreen doc;
    ASSERT_TRUE(doc.start());
    auto* wave = dynamic_cast<WaveViewBase*>(doc.view->paneOfItem(52));
    ASSERT_NE(wave, nullptr);
    const ViewRange& range = *wave->getViewRange();
    const double ratio = doc.window->devicePixelRatio();
    const TimeSelectionModel& time = doc.session->getViewData().timeSelection;
    auto frameAt = [&](QPoint logical) {
        return range.pixelToFrame(int(std::lround(logical.x() * ratio)) - wave->geometry().left());
    };

    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        doc.engine.handle->clearSelection(true);
        ASSERT_TRUE(time.selection.isEmpty());
        doc.engine.handle->getOptions().lockSelection2 = c.locked;
        const QPoint from = doc.logical(wave, QPointF(0.02, 0.6));
        const QPoint to = doc.logical(wave, QPointF(0.97, 0.5));
        dragAcross(doc, from, to, c.modifiers);

        const double slack = 2.0 * range.framesPerPixel + 1.0;
        const FrameRange selected = time.selection;
        if (!c.selects) {
            EXPECT_TRUE(selected.isEmpty()) << selected.start << ".." << selected.end;
            EXPECT_NEAR(time.cursorFrame, frameAt(to), slack) << "the cursor followed the pointer";
            continue;
        }
        EXPECT_NEAR(selected.start, frameAt(from), slack) << "the selection starts at the press";
        EXPECT_NEAR(selected.end, frameAt(to), slack) << "the selection ends at the release";
        EXPECT_GT(frameAt(to), 0.8 * doc.session->getViewData().freqViewInput.totalFrames);
    }
}

// The selection survives a resize of the shown window: the layout pass that follows keeps the
// selection and the cursor.
TEST(DocumentWindowInput, TheSelectionSurvivesAResize)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();

    DocumentOnScreen doc;
    ASSERT_TRUE(doc.start());
    const TimeSelectionModel& time = doc.session->getViewData().timeSelection;
    doc.engine.handle->setCursorFrame(30000, false, true, false);
    doc.engine.handle->setSelection(24000, 72000, true);
    doc.frames(2);
    ASSERT_EQ(time.selection, FrameRange(24000, 72000));
    const int cursor = time.cursorFrame;

    auto* wave = doc.view->paneOfItem(52);
    ASSERT_NE(wave, nullptr);
    const QRect before = wave->geometry();
    doc.window->resize(820, 520);
    ASSERT_TRUE(GpuScene::waitFor([&] { return wave->geometry() != before; }, 5000)) << "no new layout";
    doc.frames(3);
    EXPECT_EQ(time.selection, FrameRange(24000, 72000));
    EXPECT_EQ(time.cursorFrame, cursor);
}

} // namespace DocumentWindowInputTests
