#pragma once
// FormantPath: the tone generator's resonance path as timed, eased transitions, answering for any
// time fraction of the sound the resonance frequencies at that time. Frequencies move in cents
// (a straight line on a logarithmic axis), shaped in time by a cubic Bezier easing curve whose
// length and handles follow each node's smoothness (or its explicit duration).
//
// build() reads the options' enabled resonance filters (those of the default node) and the node
// list; applyAt() fills the current node, a copy of the default node's filters and lip diameter,
// with the frequencies at a time, ready to be copied back into the live options.
//
// A node may hold a resonance at 0 Hz or below (dragged to the chart's edge, or read so from a
// profile). No number of cents reaches 0 Hz, so a transition to or from such a resonance glides
// in cents to or from lowestGlideFrequency instead; the node itself keeps its value, and a flat
// stretch gives it unchanged.
//
// Threads: a plain value of its owner (the main thread).

#include "Engine/generator/FormantPathNode.h"

#include <QEasingCurve>

#include <vector>

namespace Options {
class ToneGeneratorOptions;
}

struct FormantPathSegment
{
    struct Step
    {
        double fromFrequency = 0.0; ///< Hz
        double cents = 0.0;         ///< to the node's frequency; 120000 when either is not above 0
        double toFrequency = 0.0;   ///< Hz, the node's
    };

    bool flat = true;
    double start = 0.0; ///< time fractions of the transition
    double end = 0.0;
    QEasingCurve curve{QEasingCurve::BezierSpline};
    double centre = 0.0;
    double inverseDuration = 0.0; ///< 0 for a transition of no length
    double duration = 0.0;
    double progressOffset = 0.5;
    std::vector<Step> steps; ///< one per tracked filter
};

class FormantPath
{
public:
    /// Hz: where a transition to or from a resonance at 0 Hz or below begins or ends.
    static constexpr double lowestGlideFrequency = 1.0;

    FormantPath() = default;

    void build(const Options::ToneGeneratorOptions& options);
    /// The current node with every tracked filter's frequency at time fraction t.
    const FormantPathNode& applyAt(double t);

    const std::vector<int>& getTracked() const { return tracked; }
    const std::vector<FormantPathSegment>& getSegments() const { return segments; }
    const FormantPathNode& getCurrent() const { return current; }

private:
    std::vector<int> tracked;
    std::vector<FormantPathSegment> segments;
    FormantPathNode current;
};
