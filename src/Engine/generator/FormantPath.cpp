#include "Engine/generator/FormantPath.h"

#include "Engine/generator/TransitionShape.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A node with fewer filters than the default node has no frequency for the missing ones.
double frequencyOf(const FormantPathNode& node, int filter)
{
    return filter < int(node.filters.size()) ? node.filters[size_t(filter)].frequency : 0.0;
}

// Cents per natural-log unit, and back.
constexpr double centsPerLn = 1200.0 / std::numbers::ln2;
constexpr double lnPerCent = std::numbers::ln2 / 1200.0;

// The frequency an eased share of the way through a step. The step's 120000 cents, marking an end
// at 0 Hz or below, would take the resonance 100 octaves up (or leave it at 0 Hz) instead of to the
// node: such an end counts as lowestGlideFrequency.
double glide(const FormantPathSegment::Step& step, double eased)
{
    if (step.fromFrequency > 0.0 && step.toFrequency > 0.0)
        return step.fromFrequency * std::exp(step.cents * eased * lnPerCent);
    const double from = std::max(step.fromFrequency, FormantPath::lowestGlideFrequency);
    const double to = std::max(step.toFrequency, FormantPath::lowestGlideFrequency);
    return from * std::exp(std::log(to / from) * eased);
}

} // namespace

void FormantPath::build(const Options::ToneGeneratorOptions& options)
{
    const std::vector<Options::FilterParam>& filters = options.DefaultNode.filters;
    tracked.clear();
    for (size_t i = 0; i < filters.size(); ++i) {
        if (filters[i].enabled)
            tracked.push_back(int(i));
    }
    const std::vector<FormantPathNode>& nodes = options.Nodes;
    const size_t n = nodes.size();
    segments.assign(n, FormantPathSegment());
    if (n > 0) {
        FormantPathSegment& first = segments[0];
        first.steps.resize(tracked.size());
        for (size_t i = 0; i < tracked.size(); ++i)
            first.steps[i].fromFrequency = frequencyOf(nodes[0], tracked[i]);
    }
    for (size_t k = 1; k < n; ++k) {
        const FormantPathNode& previous = nodes[k - 1];
        const FormantPathNode& node = nodes[k];
        const double t = node.timeFraction;
        const double next = k + 1 < n ? nodes[k + 1].timeFraction : 1.0;
        FormantPathSegment& s = segments[k];
        s.flat = false;
        s.start = t;
        const TransitionShape shape = transitionShape(node.smoothness, 0.2, 0.5);
        s.end = node.duration != 0.0 ? t + node.duration : t + (next - t) * shape.fraction;
        const double control = shape.handle;
        s.curve = QEasingCurve(QEasingCurve::BezierSpline);
        s.curve.addCubicBezierSegment(QPointF(1.0 - control, 0.0), QPointF(control, 1.0), QPointF(1.0, 1.0));
        s.centre = (s.start + s.end) / 2.0;
        s.duration = s.end - s.start;
        s.inverseDuration = s.duration != 0.0 ? 1.0 / s.duration : 0.0;
        s.progressOffset = 0.5;
        s.steps.resize(tracked.size());
        for (size_t i = 0; i < tracked.size(); ++i) {
            const double from = frequencyOf(previous, tracked[i]);
            const double to = frequencyOf(node, tracked[i]);
            s.steps[i].fromFrequency = from;
            s.steps[i].toFrequency = to;
            s.steps[i].cents = from > 0.0 && to > 0.0 ? centsPerLn * std::log(to / from) : 120000.0;
        }
    }
    if (&current.filters != &filters)
        current.filters = filters;
    current.lipdiameter = options.DefaultNode.lipdiameter;
}

const FormantPathNode& FormantPath::applyAt(double t)
{
    if (segments.empty())
        return current;
    // The segment before the first one (from 1 on) whose start is not below t; the last one
    // when t lies beyond every start.
    size_t index = segments.size() - 1;
    for (size_t k = 1; k < segments.size(); ++k) {
        if (!(segments[k].start < t)) {
            index = k - 1;
            break;
        }
    }
    const FormantPathSegment& s = segments[index];
    double eased = 0.0;
    if (!s.flat) {
        const double progress = (t - s.centre) * s.inverseDuration + s.progressOffset;
        eased = s.curve.valueForProgress(progress);
    }
    for (size_t i = 0; i < tracked.size() && i < s.steps.size(); ++i) {
        const size_t filter = size_t(tracked[i]);
        if (filter >= current.filters.size())
            continue;
        current.filters[filter].frequency = s.flat ? s.steps[i].fromFrequency : glide(s.steps[i], eased);
    }
    return current;
}
