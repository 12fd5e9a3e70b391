// The GPU window's placeholder: the window follows the placeholder's area in its container, a burst
// of resizes is forwarded once after the quiet period, and activation acts once per window.
#include "rhi/MdiParentWindow.h"
#include "widgets/MdiChildWidget.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace MdiChildWidgetTests {

class FakeGpuWindow : public MdiParentWindow
{
public:
    void update() override { ++updates; }
    void setGeometry(const QRect& rect) override { geometries.push_back(rect); }
    void setRenderingEnabled(bool enabled) override { renderingCalls.push_back(enabled); }
    int updates = 0;
    std::vector<QRect> geometries;
    std::vector<bool> renderingCalls;
};

// A container with a 30-pixel margin around the placeholder.
struct Host
{
    Host()
    {
        auto* layout = new QVBoxLayout(&container);
        layout->setContentsMargins(30, 20, 30, 20);
        child = new MdiChildWidget(&container);
        child->container = &container;
        layout->addWidget(child);
        container.resize(400, 300);
        container.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&container));
    }
    QWidget container;
    MdiChildWidget* child = nullptr;
    FakeGpuWindow window;
};

TEST(MdiChildWidget, ActivationPlacesTheWindowOnceAndAgainOnlyAfterANewWindow)
{
    Host host;
    host.child->setActive(true); // no window yet: nothing to place, but active
    host.child->setWindow(&host.window);
    EXPECT_FALSE(host.child->isActive()) << "a new window waits for activation";
    host.child->setActive(true);
    ASSERT_EQ(host.window.renderingCalls, std::vector<bool>{true});
    ASSERT_EQ(host.window.geometries.size(), 1u);
    EXPECT_EQ(host.window.geometries[0], QRect(30, 20, 340, 260)) << "the placeholder's area in its container";

    host.child->setActive(true);
    EXPECT_EQ(host.window.renderingCalls.size(), 1u) << "already active: nothing";
    EXPECT_EQ(host.window.geometries.size(), 1u);

    host.child->setWindow(&host.window);
    host.child->setActive(true);
    EXPECT_EQ(host.window.renderingCalls.size(), 2u);
    EXPECT_EQ(host.window.geometries.size(), 2u);

    host.child->updateWindow();
    EXPECT_EQ(host.window.updates, 1);
}

TEST(MdiChildWidget, ABurstOfResizesIsForwardedOnceAfterTheQuietPeriod)
{
    Host host;
    host.child->setWindow(&host.window);
    host.child->setActive(true);
    host.window.geometries.clear();
    for (int i = 1; i <= 10; ++i) {
        host.container.resize(400 + i, 300 + i);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(host.window.geometries.empty()) << "still inside the 100 ms quiet period";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.window.geometries.empty(); }, 2000));
    QTest::qWait(250);
    ASSERT_EQ(host.window.geometries.size(), 1u);
    EXPECT_EQ(host.window.geometries[0], QRect(30, 20, 350, 270));

    // While inactive the timer keeps running and nothing is pushed.
    host.child->setWindow(&host.window);
    host.container.resize(500, 400);
    QTest::qWait(250);
    EXPECT_EQ(host.window.geometries.size(), 1u);
    host.child->setActive(true);
    ASSERT_EQ(host.window.geometries.size(), 2u);
    EXPECT_EQ(host.window.geometries[1], QRect(30, 20, 440, 360));
}

} // namespace MdiChildWidgetTests
