// The resonance path between nodes: which transition a time falls in, the transition's length
// from the smoothness or the duration, the eased move in cents, and the filters it leaves alone.
#include "Engine/generator/FormantPath.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace FormantPathTests {

Options::FilterParam filter(double frequency, bool enabled)
{
    Options::FilterParam f;
    f.frequency = frequency;
    f.enabled = enabled;
    return f;
}

FormantPathNode node(double time, double f1, double f2, double f3, double smoothness = 50.0, double duration = 0.0)
{
    FormantPathNode n;
    n.timeFraction = time;
    n.smoothness = smoothness;
    n.duration = duration;
    n.filters = {filter(f1, true), filter(f2, false), filter(f3, true)};
    return n;
}

Options::ToneGeneratorOptions twoNodes(double smoothness, double duration = 0.0)
{
    Options::ToneGeneratorOptions o;
    o.DefaultNode.filters = {filter(111, true), filter(222, false), filter(333, true)};
    o.DefaultNode.lipdiameter = 2.5;
    o.Nodes = {node(0.0, 500, 900, 2000), node(0.5, 1000, 1800, 0, smoothness, duration)};
    return o;
}

TEST(FormantPath, TimesBeforeAndAtTheTransitionStartHoldTheFirstNode)
{
    FormantPath path;
    path.build(twoNodes(50.0));
    ASSERT_EQ(path.getTracked(), (std::vector<int>{0, 2})) << "the enabled filters only";
    for (double t : {0.0, 0.25, 0.5}) {
        const FormantPathNode& n = path.applyAt(t);
        EXPECT_EQ(n.filters[0].frequency, 500.0) << t;
        EXPECT_EQ(n.filters[1].frequency, 222.0) << t << ": a disabled filter keeps the default node's value";
        EXPECT_EQ(n.filters[2].frequency, 2000.0) << t;
    }
    EXPECT_EQ(path.getCurrent().lipdiameter, 2.5);
}

TEST(FormantPath, TransitionLengthEasingAndCents)
{
    struct Case
    {
        const char* what;
        double smoothness, duration;
        double end;     // time fraction where the transition ends
        double control; // the Bezier handle
    };
    const Case cases[] = {
        {"smoothness 50: three quarters of the way to the end", 50.0, 0.0, 0.5 + 0.5 * 0.75, 0.2},
        {"smoothness 20: fraction 0.3", 20.0, 0.0, 0.5 + 0.5 * 0.3, 0.2},
        {"smoothness 100: the whole way, handle 0.5", 100.0, 0.0, 1.0, 0.35 + 0.6 * 0.25},
        {"an explicit duration", 50.0, 0.1, 0.6, 0.2},
    };
    for (const Case& c : cases) {
        FormantPath path;
        path.build(twoNodes(c.smoothness, c.duration));
        const FormantPathSegment& s = path.getSegments()[1];
        EXPECT_NEAR(s.end, c.end, 1e-12) << c.what;
        QEasingCurve expected(QEasingCurve::BezierSpline);
        expected.addCubicBezierSegment(QPointF(1.0 - c.control, 0.0), QPointF(c.control, 1.0), QPointF(1.0, 1.0));
        // A quarter into the transition: the eased share of the 1200 cents from 500 to 1000 Hz.
        const double t = 0.5 + (c.end - 0.5) * 0.25;
        const double p = expected.valueForProgress(0.25);
        EXPECT_NEAR(path.applyAt(t).filters[0].frequency, 500.0 * std::pow(2.0, p), 1e-9) << c.what;
        // The middle: half the cents, the geometric mean.
        EXPECT_NEAR(path.applyAt((0.5 + c.end) / 2).filters[0].frequency, std::sqrt(500.0 * 1000.0), 1e-3) << c.what;
        // At and past the end: the node's frequency.
        EXPECT_NEAR(path.applyAt(1.0).filters[0].frequency, 1000.0, 1e-9) << c.what;
    }
}

TEST(FormantPath, AFrequencyOfZeroIsNotTakenTheLogarithmOf)
{
    // Node 1's third filter has no frequency: the step is marked 120000 cents (out of any
    // audible range) rather than a logarithm of 0.
    FormantPath path;
    path.build(twoNodes(50.0));
    EXPECT_EQ(path.getSegments()[1].steps[1].cents, 120000.0);
    EXPECT_NEAR(path.getSegments()[1].steps[0].cents, 1200.0, 1e-9);
    EXPECT_TRUE(std::isfinite(path.applyAt(1.0).filters[2].frequency));
}

TEST(FormantPath, NoNodesChangeNothing)
{
    Options::ToneGeneratorOptions o = twoNodes(50.0);
    o.Nodes.clear();
    FormantPath path;
    path.build(o);
    EXPECT_TRUE(path.getSegments().empty());
    EXPECT_EQ(path.applyAt(0.5).filters[0].frequency, 111.0);
}

} // namespace FormantPathTests
