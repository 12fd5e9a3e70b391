// The splitters of a document on the shown GPU window, dragged with the real pointer of a display
// of the test's own (xdotool through the X server, so the events take the window's own routing:
// the overlay first, then the document's states). In each of the four pane arrangements every
// splitter it has shows its split cursor under the pointer, a press on it starts a drag, and drags
// far past either end leave its layout setting inside the setting's limits, with the analyzer
// still at least 36 pixels both ways. A press on the waveform keeps every event until its
// release, also over another pane and outside the window, and a release there restores the arrow.
#include "DocumentOnScreen.h"
#include "SplitterPoint.h"

#include "app/PrivateDisplay.h"
#include "app/XdoTool.h"
#include "views/document/PaneLayouter.h"
#include "views/framework/GuiControllerQt.h"
#include "common/MissingService.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

namespace DocumentSplitterDragTests {

unsigned stateOf(GuiControllerQt& c)
{
    for (unsigned i = 0; i < 3; ++i)
        if (c.stateAt(i) == c.currentState())
            return i;
    return 99u;
}

Qt::CursorShape cursorShape()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c != nullptr ? c->shape() : Qt::ArrowCursor;
}

// Runs xdotool while this process keeps handling its events, so that each X event is seen when
// it comes, as from a hand.
bool xdo(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(XdoTool::tool(), arguments);
    if (!xdotool.waitForStarted(5000))
        return false;
    const bool finished = QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 30000);
    return finished && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

QStringList button(const char* action, int which = 1)
{
    return {QString::fromLatin1(action), QString::number(which), QStringLiteral("sleep"), QStringLiteral("0.05")};
}

struct Arrangement
{
    const char* name;
    bool spectrogramVertical;
    bool spectrumVertical;
    bool stackedBelow;
};

struct SplitterCase
{
    int id;
    Qt::CursorShape cursor;
    std::function<double(const Options::WindowLayout&)> value;
    double lowest, highest; // the setting's limits
};

// Shares of a proportional splitter stay within 10 % .. 90 % of what they divide, give or take the
// splitter's half gap.
constexpr double shareLow = 0.08;
constexpr double shareHigh = 0.92;

class SplitterDrag
{
public:
    explicit SplitterDrag(DocumentOnScreen& doc) : doc(doc), view(*doc.view) {}

    Options::WindowLayout& settings() { return doc.engine.handle->getOptions().windowLayout; }

    // Shows the arrangement with the voice-range chart and waits until the layout has the splitter.
    ::testing::AssertionResult arrange(const Arrangement& a, int splitter)
    {
        Options::WindowLayout& s = settings();
        s = Options::WindowLayout();
        s.windowVisibility.setBits(DocumentViewSetup::shownPanes | DocumentViewSetup::bitOf(1));
        s.spectrogramFrequencyVertical = a.spectrogramVertical;
        s.spectrumFrequencyVertical = a.spectrumVertical;
        s.horzSpectrumStacked = a.stackedBelow;
        doc.engine.handle->requestUpdate(3, false);
        if (!GpuScene::waitFor([&] { return splitterPoint(view.layout(), splitter).has_value(); }, 10000))
            return ::testing::AssertionFailure() << a.name << " has no splitter " << splitter;
        doc.frames(3);
        return ::testing::AssertionSuccess();
    }

    QPoint global(QPoint devicePixels) const
    {
        const double ratio = doc.window->devicePixelRatio();
        return doc.window->mapToGlobal(QPoint(int(devicePixels.x() / ratio), int(devicePixels.y() / ratio)));
    }

    // `devicePixels` in screen coordinates, held on the screen: the pointer cannot leave it, and
    // xdotool reads a negative x as an option and fails. Past the window's edge the pressed window
    // keeps the pointer grab, so the drag still goes on there.
    QPoint onScreen(QPoint devicePixels) const
    {
        const QRect screen = doc.window->screen()->geometry();
        const QPoint p = global(devicePixels);
        return QPoint(std::clamp(p.x(), screen.left(), screen.right()), std::clamp(p.y(), screen.top(), screen.bottom()));
    }

    // Presses on the splitter, drags towards `far` (device pixels, may lie outside the window and
    // the screen; the pointer stops at the screen's edge) and releases there; the laid-out result
    // is then current.
    ::testing::AssertionResult drag(int splitter, QPoint far)
    {
        const std::optional<QPoint> at = splitterPoint(view.layout(), splitter);
        if (!at)
            return ::testing::AssertionFailure() << "splitter " << splitter << " is gone";
        if (!xdo(XdoTool::moveTo(global(*at), "0.1") + button("mousedown")))
            return ::testing::AssertionFailure() << "xdotool failed";
        if (!GpuScene::waitFor([&] { return stateOf(view.controller()) == 1u; }, 5000))
            return ::testing::AssertionFailure() << "the press on splitter " << splitter << " started no drag";
        QStringList path;
        constexpr int steps = 16;
        for (int i = 1; i <= steps; ++i)
            path << XdoTool::moveTo(onScreen(*at + (far - *at) * i / steps));
        if (!xdo(path + button("mouseup")))
            return ::testing::AssertionFailure() << "xdotool failed";
        if (!GpuScene::waitFor([&] { return stateOf(view.controller()) == 0u; }, 5000))
            return ::testing::AssertionFailure() << "the release did not end the drag of " << splitter;
        doc.frames(3);
        return ::testing::AssertionSuccess();
    }

    DocumentOnScreen& doc;
    TarveloView& view;
};

TEST(DocumentSplitterDrag, EverySplitterDragsWithinItsLimits)
{
    if (!GpuScene::inChild()) {
        if (!XdoTool::available())
            SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "xdotool is missing";
        PrivateDisplay::ensure();
        return GpuScene::runOnOpenGL();
    }

    auto timeRuler = [](const Options::WindowLayout& s) { return s.timeRulerHeight2; };
    auto wave = [](const Options::WindowLayout& s) { return s.waveViewHeight2; };
    auto secondary = [](const Options::WindowLayout& s) { return s.secondarySpectrumWidth; };
    auto staves = [](const Options::WindowLayout& s) { return double(s.staveDistance); };
    auto staffWidth = [](const Options::WindowLayout& s) { return double(s.maxStaffWidth); };
    const Qt::CursorShape upDown = Qt::SplitVCursor;
    const Qt::CursorShape sideways = Qt::SplitHCursor;
    struct Case
    {
        Arrangement arrangement;
        SplitterCase splitter;
    };
    const Arrangement beside{"spectrum beside the spectrogram", true, true, true};
    const Arrangement across{"frequency across", false, false, true};
    const Arrangement stackedBeside{"spectrum across, beside", true, false, false};
    const Arrangement stackedBelow{"spectrum across, below", true, false, true};
    const Case cases[] = {
        {beside, {8, upDown, timeRuler, shareLow, shareHigh}},
        {beside, {6, upDown, wave, shareLow, shareHigh}},
        {beside, {9, sideways, secondary, shareLow, shareHigh}},
        {beside, {5, sideways, staffWidth, 5, 800}},
        {across, {4, upDown, staves, 1, 12}},
        {across, {11, upDown, secondary, shareLow, shareHigh}},
        {stackedBeside, {10, sideways, secondary, shareLow, shareHigh}},
        {stackedBelow, {12, upDown, secondary, shareLow, shareHigh}},
        {stackedBelow, {7, upDown, wave, shareLow, shareHigh}},
    };

    DocumentOnScreen doc;
    ASSERT_TRUE(doc.start(1000, 700));
    SplitterDrag drags(doc);
    const QRect area = QRect(QPoint(0, 0), doc.window->size() * doc.window->devicePixelRatio());

    for (const Case& c : cases) {
        const SplitterCase& s = c.splitter;
        SCOPED_TRACE(std::string(c.arrangement.name) + ", splitter " + std::to_string(s.id));
        ASSERT_TRUE(drags.arrange(c.arrangement, s.id));
        const double before = s.value(drags.settings());

        // The split cursor under the pointer.
        const QPoint at = *splitterPoint(doc.view->layout(), s.id);
        ASSERT_TRUE(xdo(XdoTool::moveTo(drags.global(at) + QPoint(0, 1), "0.05") + XdoTool::moveTo(drags.global(at))));
        EXPECT_TRUE(GpuScene::waitFor([&] { return cursorShape() == s.cursor; }, 5000))
            << "cursor " << cursorShape() << ", expected " << s.cursor;

        // Far past both ends of the region: the setting stops at its limits, the analyzer keeps
        // its room.
        const bool upAndDown = s.cursor == upDown;
        const QPoint farStart = upAndDown ? QPoint(at.x(), area.top() - 300) : QPoint(area.left() - 300, at.y());
        const QPoint farEnd = upAndDown ? QPoint(at.x(), area.bottom() + 300) : QPoint(area.right() + 300, at.y());
        double reached[2] = {0.0, 0.0};
        int i = 0;
        for (const QPoint far : {farStart, farEnd}) {
            ASSERT_TRUE(drags.drag(s.id, far));
            reached[i++] = s.value(drags.settings());
            const QRect analyzer = doc.view->layout().item(2).rect;
            EXPECT_GE(PaneLayouter::widthOf(analyzer), 36);
            EXPECT_GE(PaneLayouter::heightOf(analyzer), 36);
        }
        for (double v : reached) {
            EXPECT_GE(v, s.lowest);
            EXPECT_LE(v, s.highest);
        }
        EXPECT_NE(reached[0], reached[1]) << "from " << before << ": the drags changed nothing";
    }
}

TEST(DocumentSplitterDrag, APressStaysWithItsPaneUntilTheRelease)
{
    if (!GpuScene::inChild()) {
        if (!XdoTool::available())
            SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "xdotool is missing";
        PrivateDisplay::ensure();
        return GpuScene::runOnOpenGL();
    }

    DocumentOnScreen doc;
    ASSERT_TRUE(doc.start());
    SplitterDrag drags(doc);
    TarveloView& view = *doc.view;
    RhiChildWindow* wave = view.paneOfItem(52);
    RhiChildWindow* spectrogram = view.primaryAnalyzer();
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(spectrogram, nullptr);

    // Counts what reaches a pane's input object.
    struct Seen : QObject
    {
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonPress)
                ++presses;
            else if (e->type() == QEvent::MouseButtonRelease)
                ++releases;
            else if (e->type() == QEvent::MouseMove) {
                ++moves;
                lastMove = static_cast<QMouseEvent*>(e)->position().toPoint();
            }
            return false;
        }
        int presses = 0, releases = 0, moves = 0;
        QPoint lastMove;
    } waveSeen, spectrogramSeen;
    view.inputOf(wave)->installEventFilter(&waveSeen);
    view.inputOf(spectrogram)->installEventFilter(&spectrogramSeen);

    const QPoint inWave = wave->geometry().center();
    const QPoint overSpectrogram = spectrogram->geometry().center();
    const QPoint outside = QPoint(doc.window->width(), doc.window->height()) * doc.window->devicePixelRatio() +
                           QPoint(120, 120);
    ASSERT_TRUE(xdo(XdoTool::moveTo(drags.global(inWave), "0.1") + button("mousedown")));
    ASSERT_TRUE(GpuScene::waitFor([&] { return stateOf(view.controller()) == 2u; }, 5000)) << "the waveform took no press";
    EXPECT_EQ(waveSeen.presses, 1);

    const int spectrogramMoves = spectrogramSeen.moves;
    ASSERT_TRUE(xdo(XdoTool::moveTo(drags.global(overSpectrogram), "0.1") + XdoTool::moveTo(drags.global(outside), "0.1")));
    const QPoint outsideInWave = outside - wave->geometry().topLeft();
    ASSERT_TRUE(GpuScene::waitFor([&] { return (waveSeen.lastMove - outsideInWave).manhattanLength() <= 1; }, 5000))
        << "the move outside the window did not reach the waveform";
    EXPECT_EQ(stateOf(view.controller()), 2u) << "still the waveform's";
    EXPECT_EQ(spectrogramSeen.moves, spectrogramMoves) << "the spectrogram saw moves of the waveform's press";

    ASSERT_TRUE(xdo(button("mouseup")));
    ASSERT_TRUE(GpuScene::waitFor([&] { return stateOf(view.controller()) == 0u; }, 5000));
    EXPECT_EQ(waveSeen.releases, 1) << "released outside the window, the release is the waveform's";
    EXPECT_EQ(spectrogramSeen.presses + spectrogramSeen.releases, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "released outside, the arrow is back";

    // The next move over the spectrogram is its own again.
    ASSERT_TRUE(xdo(XdoTool::moveTo(drags.global(overSpectrogram + QPoint(5, 5)), "0.1")));
    EXPECT_TRUE(GpuScene::waitFor([&] { return spectrogramSeen.moves > spectrogramMoves; }, 5000));

    view.inputOf(wave)->removeEventFilter(&waveSeen);
    view.inputOf(spectrogram)->removeEventFilter(&spectrogramSeen);
}

} // namespace DocumentSplitterDragTests
