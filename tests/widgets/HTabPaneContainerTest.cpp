// The side-by-side tab strip: each tab bar lines up with its pane column, the gap is painted in
// the pane separator's colours, nothing moves outside side-by-side mode, and the tab bars survive
// the strip.
#include "Engine/session/MdiPaneManager.h"
#include "Engine/settings/ColorTable.h"
#include "widgets/HTabPaneContainer.h"

#include <QImage>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace HTabPaneContainerTests {

// A pane manager with two documents (no sessions behind them) side by side.
struct Strip
{
    explicit Strip(int width)
    {
        panes.addItem(1);
        panes.addItem(2);
        panes.setLayoutMode(MdiPaneManager::SideBySide);
        left->addTab(QStringLiteral("left"));
        right->addTab(QStringLiteral("right"));
        left->resize(100, 24);
        right->resize(100, 31); // its own height differs
        container = std::make_unique<HTabPaneContainer>(&panes, left.get(), right.get());
        container->resize(width, 24);
        container->show();
    }
    ~Strip()
    {
        container.reset();
    }

    MdiPaneManager panes{nullptr};
    std::unique_ptr<QTabBar> left = std::make_unique<QTabBar>();
    std::unique_ptr<QTabBar> right = std::make_unique<QTabBar>();
    std::unique_ptr<HTabPaneContainer> container;
};

TEST(HTabPaneContainer, TabBarsLineUpWithThePaneColumnsAndTheGapCarriesTheSeparator)
{
    struct Case
    {
        double scale;     // display scale: the separator is round(5 × scale) device pixels
        int leftWidth;    // (width − T) / 2
        int rightX;       // left width + T
        int rightWidth;   // width − T − left width
    };
    const Case cases[] = {
        {1.0, 497, 502, 498},
        {0.4, 499, 501, 499}, // a gap of two device pixels: only the two edge lines
    };
    for (const Case& c : cases) {
        ColorTable::setDisplayScaleFactor(c.scale);
        Strip strip(1000);
        strip.container->setSplit(true);
        EXPECT_EQ(strip.left->parentWidget(), strip.container.get());
        EXPECT_EQ(strip.container->height(), 24) << "fixed to the left tab bar's height";
        // The layout waits for the next turn of the event loop.
        ASSERT_TRUE(QTest::qWaitFor([&] { return strip.right->x() > 0; }, 2000));
        EXPECT_EQ(strip.left->geometry(), QRect(0, 0, c.leftWidth, 24)) << c.scale;
        EXPECT_EQ(strip.right->geometry(), QRect(c.rightX, 0, c.rightWidth, 24)) << "the left bar's height";

        const QImage image = strip.container->grab().toImage();
        const auto& colors = strip.panes.separatorColors();
        const int y = 12;
        EXPECT_EQ(image.pixel(c.leftWidth, y), colors[0] | 0xff000000u);
        EXPECT_EQ(image.pixel(c.rightX - 1, y), colors[2] | 0xff000000u);
        for (int x = c.leftWidth + 1; x < c.rightX - 1; ++x)
            EXPECT_EQ(image.pixel(x, y), colors[1] | 0xff000000u) << x;
    }
    ColorTable::setDisplayScaleFactor(1.0);
}

TEST(HTabPaneContainer, OutsideSideBySideNothingMovesAndTheTabBarsOutliveTheStrip)
{
    ColorTable::setDisplayScaleFactor(1.0);
    Strip strip(600);
    strip.container->setSplit(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip.right->x() > 0; }, 2000));
    const QRect leftBefore = strip.left->geometry();
    const QRect rightBefore = strip.right->geometry();

    strip.panes.setLayoutMode(MdiPaneManager::Single);
    strip.container->resize(900, 24);
    strip.container->relayout();
    EXPECT_EQ(strip.left->geometry(), leftBefore) << "the pane manager has no columns in single mode";
    EXPECT_EQ(strip.right->geometry(), rightBefore);

    strip.panes.addItem(3);
    strip.panes.setLayoutMode(MdiPaneManager::SideBySide);
    strip.container->setSplit(false);
    strip.container->relayout();
    EXPECT_EQ(strip.right->geometry(), rightBefore) << "switched off: relayout does nothing";

    strip.container->setSplit(true);
    QPointer<QTabBar> left(strip.left.get());
    QPointer<QTabBar> right(strip.right.get());
    strip.container.reset();
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());
    EXPECT_EQ(left->parentWidget(), nullptr);
    EXPECT_EQ(right->parentWidget(), nullptr);
}

} // namespace HTabPaneContainerTests
