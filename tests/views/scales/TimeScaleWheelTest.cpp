// The wheel over a time scale, through real wheel events on a shown window: without Ctrl the
// frequency views' hop changes around the pointer and steps back return exactly; with Ctrl the
// visible span scales by 1.1 a notch around the time under the pointer.
#include "views/wave/WavePaneRig.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "rhi/RhiChildWindowInput.h"
#include "views/scales/WaveViewTimeScale.h"
#include "views/wave/TimeRulerView.h"

#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>

namespace TimeScaleWheelTests {

// The pane fills the window: the window's pointer events go to the pane's input as they are.
class Router : public QObject
{
public:
    explicit Router(RhiChildWindow* pane_) : pane(pane_) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseMove && e->type() != QEvent::Wheel)
            return false;
        QCoreApplication::sendEvent(pane->input(), e);
        return true;
    }
    RhiChildWindow* pane;
};

// Five seconds of a sine at 48 kHz; the frequency views show 400 columns; a 400 x 30 time scale.
struct TimeScaleWheel : ::testing::Test
{
    TimeScaleWheel() : doc(240000) {}
    void SetUp() override
    {
        ASSERT_TRUE(doc.ok);
        TimeRulerView::initMetrics();
        doc.view().timeSelection.setDisplayMode(2);
        doc.layout(400);
        input().setFrameRange(0, 400 * input().hop);
        doc.update();
        scale = std::make_unique<WaveViewTimeScale>(doc.session, nullptr, nullptr, 22);
        scale->setGeometry(QRect(0, 0, 400, 30));
        scale->paintBitmap();
        router = std::make_unique<Router>(scale.get());
        window.resize(400, 30);
        window.installEventFilter(router.get());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers)
    {
        QTest::mouseMove(&window, at);
        QWheelEvent e(at, window.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &e);
    }
    FreqViewModelInput& input() { return doc.view().freqViewInput; }

    WavePaneRig::Document doc;
    std::unique_ptr<WaveViewTimeScale> scale;
    std::unique_ptr<Router> router;
    QWindow window;
};

TEST_F(TimeScaleWheel, WithoutCtrlTheHopZoomsAndReturnsExactly)
{
    const int hop = input().getHop();
    const FrameRange before = input().getFrameRange();
    const QPoint at(120, 15);
    for (int i = 0; i < 4; ++i)
        wheel(at, 120, Qt::NoModifier);
    EXPECT_LT(input().getHop(), hop) << "zoomed in by the hop";
    EXPECT_EQ(input().getVisibleColumns(), 400) << "the view keeps its columns";
    for (int i = 0; i < 4; ++i)
        wheel(at, -120, Qt::NoModifier);
    EXPECT_EQ(input().getHop(), hop);
    EXPECT_EQ(input().getFrameRange(), before);
}

TEST_F(TimeScaleWheel, WithCtrlTheSpanScalesAroundThePointer)
{
    const FrameRange before = input().getFrameRange();
    const QPoint at(100, 15);
    const double seconds = scale->valueAtPixel(at.x());
    const int anchor = static_cast<int>(std::lround(seconds / doc.view().timeSelection.getSecondsPerFrame()));
    wheel(at, 240, Qt::ControlModifier);
    const FrameRange after = input().getFrameRange();
    EXPECT_NEAR(after.length(), before.length() / (1.1 * 1.1), 2.0 * input().getHop());
    const double share = double(anchor - before.start) / before.length();
    EXPECT_NEAR(after.start + share * after.length(), anchor, 2.0 * input().getHop())
        << "the time under the pointer keeps its place";
}

} // namespace TimeScaleWheelTests
