// The resonance path between nodes: which transition a time falls in, the transition's length
// from the smoothness or the duration, the eased move in cents, and the filters it leaves alone.
#include "Engine/generator/FormantPath.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
    // Node 1's third filter has no frequency: the step is marked 120000 cents rather than a
    // logarithm of 0 (what the glide makes of it: the test below).
    FormantPath path;
    path.build(twoNodes(50.0));
    EXPECT_EQ(path.getSegments()[1].steps[1].cents, 120000.0);
    EXPECT_NEAR(path.getSegments()[1].steps[0].cents, 1200.0, 1e-9);
    EXPECT_TRUE(std::isfinite(path.applyAt(1.0).filters[2].frequency));
}

// A resonance at 0 Hz or below in a node (a profile may hold one): every transition to or from it
// stays between the nodes' resonances and arrives at the next one. Read by the cents of the step,
// a way down to 0 Hz rose 100 octaves (500 Hz towards 6e32 Hz) and a way up from 0 Hz stayed at 0,
// so the path never reached the node after it.
TEST(FormantPath, AResonanceAtZeroHertzGlidesWithinTheNodesResonances)
{
    struct Case
    {
        const char* what;
        std::vector<double> f1; // one node each, at times 0, 1/n, 2/n ...
    };
    const Case cases[] = {
        {"down to 0 Hz", {500.0, 0.0}},
        {"up from 0 Hz", {0.0, 600.0}},
        {"through 0 Hz", {500.0, 0.0, 600.0}},
        {"up from below 0 Hz", {-100.0, 600.0}},
        {"0 Hz twice", {0.0, 0.0, 700.0}},
    };
    for (const Case& c : cases) {
        Options::ToneGeneratorOptions o;
        o.DefaultNode.filters = {filter(111, true)};
        for (size_t i = 0; i < c.f1.size(); ++i) {
            FormantPathNode n;
            n.timeFraction = double(i) / double(c.f1.size());
            n.smoothness = 50.0;
            n.filters = {filter(c.f1[i], true)};
            o.Nodes.push_back(n);
        }
        const double highest = *std::max_element(c.f1.begin(), c.f1.end());
        const double lowest = std::min(0.0, *std::min_element(c.f1.begin(), c.f1.end()));
        FormantPath path;
        path.build(o);
        for (int k = 0; k <= 1000; ++k) {
            const double f = path.applyAt(k / 1000.0).filters[0].frequency;
            ASSERT_TRUE(f >= lowest && f <= highest * (1.0 + 1e-12)) << c.what << ": " << f << " Hz at " << k / 1000.0;
        }
        // Each transition ends at its node: the last one at the sound's end, the others where the
        // next node starts.
        for (size_t i = 1; i < c.f1.size(); ++i) {
            const double end = i + 1 < c.f1.size() ? o.Nodes[i + 1].timeFraction : 1.0;
            const double f = path.applyAt(end).filters[0].frequency;
            if (c.f1[i] > 0.0)
                EXPECT_NEAR(f, c.f1[i], 1e-9) << c.what << ", node " << i;
            else
                EXPECT_NEAR(f, FormantPath::lowestGlideFrequency, 1e-9) << c.what << ", node " << i;
        }
    }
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
