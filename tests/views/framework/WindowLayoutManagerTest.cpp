// The pane layout solver: splits by size and by fraction, the splitter hit test with its grab
// distance, and the search for the outer size that gives chosen panes a wanted size.
#include "views/framework/WindowLayoutManager.h"

#include <gtest/gtest.h>

namespace WindowLayoutManagerTests {

// 1000 × 600 with exclusive right and bottom edges, as the document view lays out.
const QRect client(QPoint(0, 0), QPoint(1000, 600));

TEST(WindowLayout, SplitsCutFromEitherSideAndEmptyHalvesHaveNoSplitter)
{
    WindowLayoutManager layout(4);
    layout.reset(client, 4);
    QRect a, b;
    EXPECT_FALSE(layout.getWindowRects(7, &a, &b)) << "an id never split off";

    layout.splitOff(1, true, 200, 10, -1, false, 0, 1, 0); // a vertical line 200 pixels from the left
    ASSERT_TRUE(layout.getWindowRects(1, &a, &b));
    // Half A ends and half B starts at the line: the halves tile the region without a gap.
    EXPECT_EQ(a, QRect(QPoint(0, 0), QPoint(200, 600)));
    EXPECT_EQ(b, QRect(QPoint(200, 0), QPoint(1000, 600)));
    EXPECT_EQ(layout.item(1).rect, b);

    layout.splitOff(2, false, -100, 11, 1, true, 2, 3, 0); // half B of window 1, cut from the bottom
    ASSERT_TRUE(layout.getWindowRects(2, &a, &b));
    EXPECT_EQ(a.bottom(), b.top());
    EXPECT_EQ(b.top(), 500);
    EXPECT_EQ(b.bottom(), 600);
    EXPECT_EQ(b.left(), 200);
    EXPECT_EQ(layout.entry(1).nextB, 2) << "the parent knows who split its half further";

    layout.splitOff(3, true, 0, 12, -1, false, -1, -1, 0);
    ASSERT_TRUE(layout.getWindowRects(3, &a, &b));
    EXPECT_TRUE(a.isEmpty()) << "size 0 leaves half A empty";
    EXPECT_EQ(layout.entry(3).splitterKey, -1) << "and no splitter";

    layout.splitOff(4, true, 5000, 13, -1, false, -1, -1, 0);
    ASSERT_TRUE(layout.getWindowRects(4, &a, &b));
    EXPECT_TRUE(b.isEmpty()) << "a size beyond the region empties half B";
    EXPECT_EQ(layout.entry(4).splitterKey, -1);

    layout.splitOffProportional(5, false, 0.25, 14, -1, false, -1, -1, 0);
    EXPECT_EQ(layout.entry(5).splitPos, 150) << "a quarter of 600 (bottom - top)";
}

TEST(WindowLayout, ASplitterIsHitWithinTheGrabDistance)
{
    WindowLayoutManager layout(2);
    layout.reset(client, 2);
    layout.splitOff(1, true, 300, 42, -1, false, 0, 1, 0);
    int window = 0;
    EXPECT_EQ(layout.splitterAt(QPoint(300, 50), &window), 42);
    EXPECT_EQ(layout.splitterAt(QPoint(302, 50), &window), 42) << "2 pixels away";
    EXPECT_EQ(layout.splitterAt(QPoint(297, 50), &window), -1) << "3 pixels away";
    EXPECT_EQ(window, 0) << "missed: the pane under the point";
    EXPECT_EQ(layout.splitterAt(QPoint(303, 50), &window), -1);
    EXPECT_EQ(window, 1);
    EXPECT_EQ(layout.splitterAt(QPoint(300, 700), &window), -1) << "outside the client area";
    EXPECT_EQ(window, -1);
}

// A side panel of 50 pixels beside the pane of interest (item 1), a 30-pixel strip above it.
void sideBySide(WindowLayoutManager& m, int width, int height)
{
    m.reset(QRect(0, 0, width, height), 2);
    m.splitOff(1, true, 50, 1, -1, false, 0, 1, 0);
    m.splitOff(2, false, 30, 2, 1, true, -1, 1, 0);
}

TEST(WindowLayout, SolvesForTheOuterSizeThatGivesThePaneItsSize)
{
    int w = -1, h = -1;
    WindowLayoutManager::solveOuterSize(sideBySide, {1}, 300, 200, &w, &h);
    const QRect got = WindowLayoutManager::measureLayout(sideBySide, {1}, w, h);
    EXPECT_GE(got.width(), 300);
    EXPECT_GE(got.height(), 200);
    // The smallest such size: one pixel less falls short.
    EXPECT_LT(WindowLayoutManager::measureLayout(sideBySide, {1}, w - 1, h).width(), 300);
    EXPECT_LT(WindowLayoutManager::measureLayout(sideBySide, {1}, w, h - 1).height(), 200);

    WindowLayoutManager::solveOuterSize(sideBySide, {1}, 0, 0, &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);

    // A pane that never grows: the search stops after doubling past the limit and answers the
    // last size it tried.
    auto fixed = [](WindowLayoutManager& m, int, int) {
        m.reset(QRect(0, 0, 1000, 1000), 1);
        m.splitOff(1, true, 10, 1, -1, false, 0, -1, 0);
    };
    WindowLayoutManager::solveOuterSize(fixed, {0}, 100, 5, &w, &h);
    EXPECT_EQ(w, 100 << 17) << "100 doubled until it passed 8,388,608";
    EXPECT_EQ(h, 0) << "the pane is tall enough at any height";
}

} // namespace WindowLayoutManagerTests
