// The capture rectangle of a window with and without the screen strip above the available area.
#include "widgets/ScreenFrameGeometry.h"


#include <gtest/gtest.h>

namespace ScreenFrameGeometryTests {

TEST(ScreenFrameGeometryTest, TopStripJoinsTheFrameOnlyWhenTheScreenHasOne)
{
    const QRect screen(0, 0, 1920, 1080);
    const QRect withBar(0, 28, 1920, 1052); // a 28-pixel menu-bar strip at the top
    const QRect frame(100, 200, 800, 600);  // right 899, bottom 799
    struct Case
    {
        const char* name;
        QRect available;
        QRect frame;
        bool includeTopStrip;
        QRect expected;
        QRect expectedStrip;
    };
    const Case cases[] = {
        {"no strip asked", withBar, frame, false, frame, QRect()},
        {"no strip on the screen", screen, frame, true, frame, QRect()},
        {"strip above a lower frame", withBar, frame, true, QRect(QPoint(100, 0), QPoint(899, 627)),
         QRect(QPoint(0, 0), QPoint(799, 27))},
        // A frame at the available top: the strip is not separate, the result still reaches up.
        {"frame at the available top", withBar, QRect(100, 28, 800, 600), true,
         QRect(QPoint(100, 0), QPoint(899, 627)), QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QRect strip(1, 2, 3, 4);
        EXPECT_EQ(screenFrameGeometryOf(screen, c.available, c.frame, c.includeTopStrip, &strip), c.expected);
        EXPECT_EQ(strip, c.expectedStrip);
        EXPECT_TRUE(strip.isNull() == c.expectedStrip.isNull());
    }
}

} // namespace ScreenFrameGeometryTests
