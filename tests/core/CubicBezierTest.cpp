#include "core/CubicBezier.h"

#include <gtest/gtest.h>

TEST(CubicBezier, EndsMiddleAndLinearCurve)
{
    CubicBezier ease;
    ease.init(0.25, 0.1, 0.25, 1.0);
    EXPECT_DOUBLE_EQ(ease.yAt(0.0), 0.0);
    EXPECT_DOUBLE_EQ(ease.yAt(1.0), 1.0);
    // At t = 0.5 the cubic Bernstein weights are 1/8, 3/8, 3/8, 1/8.
    EXPECT_DOUBLE_EQ(ease.yAt(0.5), (0.0 + 3 * 0.1 + 3 * 1.0 + 1.0) / 8);
    const QPointF mid = ease.pointAt(0.5);
    EXPECT_DOUBLE_EQ(mid.x(), (0.0 + 3 * 0.25 + 3 * 0.25 + 1.0) / 8);
    EXPECT_DOUBLE_EQ(mid.y(), ease.yAt(0.5));

    // Control points on the diagonal at thirds make y equal the parameter: no solving for x.
    CubicBezier linear;
    linear.init(1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3);
    for (double t : {0.1, 0.37, 0.8})
        EXPECT_NEAR(linear.yAt(t), t, 1e-12);
}
