#include "Engine/generator/PitchStepCurve.h"

#include "Engine/session/SliderData.h"
#include "core/CubicBezier.h"

#include <cmath>
#include <numbers>

namespace {

struct StepTable
{
    std::vector<double> intervals;
    int extraSlots;
    bool repeatTop;
};

bool tableFor(int type, double range, StepTable& table)
{
    switch (type) {
    case 1: table = {{range}, 0, false}; return true;
    case 2: table = {{200, 200, 100, 200, 200, 200, 100}, 2, true}; return true;
    case 3: table = {{200, 100, 200, 200, 100, 200, 200}, 2, true}; return true;
    case 4: table = {{400, 300, 500}, 1, false}; return true;
    case 5: table = {{300, 400, 500}, 1, false}; return true;
    case 8: table = {{700, 500}, 1, false}; return true;
    case 10: table = {{100}, 2, true}; return true;
    default: return false;
    }
}

double centsBetween(double from, double to)
{
    return 1200.0 / std::numbers::ln2 * std::log(to / from);
}

} // namespace

void PitchStepCurve::setTiming(double smoothness, int slotCount, bool doubleFirst)
{
    valueCount = static_cast<int>(values.size());
    stepLength = slotCount > 0 ? totalSamples / slotCount : 0;
    const double m = (smoothness - 50.0) * 0.015 + 0.75;
    const double mClamped = std::min(m, 1.0);
    transitionLength = std::max(0, static_cast<int>(stepLength * mClamped));
    holdLength = stepLength - transitionLength;
    firstHold = static_cast<int>(stepLength * (doubleFirst ? 2.0 : 1.0) - transitionLength / 2.0);
    stepTimes.assign(static_cast<size_t>(valueCount), 0.0);
    for (int i = 1; i < valueCount; ++i)
        stepTimes[static_cast<size_t>(i)] =
            totalSamples > 1 ? (firstHold + (i - 1.0) * stepLength) / (totalSamples - 1.0) : 0.0;
    double u = 0.2;
    if (m >= 1.0) {
        const double r = m - 1.0;
        u = r > 1.0 ? 0.8 : (std::max(r, 0.0) - 0.25) * 0.6 + 0.35;
    }
    CubicBezier ease;
    ease.init(1.0 - u, 0.0, u, 1.0);
    transitionCurve.assign(static_cast<size_t>(transitionLength), 1.0);
    for (int i = 0; i < transitionLength; ++i)
        transitionCurve[static_cast<size_t>(i)] = transitionLength > 1 ? ease.yAt(i / (transitionLength - 1.0)) : 1.0;
}

void PitchStepCurve::build(int total, bool returnToStart, int type, const SliderData* sliders, double from,
                           double to, double smoothness)
{
    totalSamples = std::max(total, 0);
    values.clear();
    startFrequency = from;
    const double c = std::round(centsBetween(from, to));
    const double range = std::fabs(c);
    const bool ascending = c >= 0 || type == 11;
    int extra = 1;
    bool doubleFirst = false;
    StepTable table;
    if (tableFor(type, range, table)) {
        extra = table.extraSlots;
        std::vector<double> intervals = table.intervals;
        if (!ascending)
            std::reverse(intervals.begin(), intervals.end());
        values.push_back(0.0);
        double sum = 0.0;
        size_t k = 0;
        size_t topInterval = 0;
        // A zero range still ends the walk: every interval is positive.
        while (true) {
            const double nextSum = sum + intervals[k % intervals.size()];
            if (nextSum > range || intervals[k % intervals.size()] <= 0.0)
                break;
            sum = nextSum;
            values.push_back(sum);
            topInterval = k;
            ++k;
        }
        if (returnToStart && values.size() > 1) {
            if (table.repeatTop) {
                values.push_back(sum);
                doubleFirst = true;
            }
            long long j = static_cast<long long>(topInterval);
            while (std::fabs(sum) > 1e-11) {
                sum -= intervals[static_cast<size_t>(j) % intervals.size()];
                values.push_back(sum);
                --j;
                if (j < 0)
                    j += static_cast<long long>(intervals.size());
            }
        }
        if (values.size() >= 2 && values[values.size() - 1] == values[values.size() - 2])
            values.pop_back();
    } else if (type == 9) {
        const double steps[] = {400, 300, 500, 400, 300, -200, -300, -300, -400, -200, -300, -200, 0};
        double sum = 0.0;
        for (double s : steps) {
            values.push_back(sum);
            sum += s;
        }
    } else if (type == 11 && sliders && sliders->sliders.size() >= 2) {
        const auto& notes = sliders->sliders;
        startFrequency = notes.front().fundamental;
        double sum = 0.0;
        values.push_back(0.0);
        for (size_t i = 1; i < notes.size(); ++i) {
            const float a = notes[i - 1].fundamental;
            const float b = notes[i].fundamental;
            const float interval = (a > 0.0f && b > 0.0f) ? 1200.0f / std::numbers::ln2_v<float> * std::log(b / a)
                                                          : 120000.0f;
            sum += interval;
            values.push_back(sum);
        }
    }
    if (!ascending && type != 11)
        for (double& v : values)
            v = -v;
    setTiming(smoothness, static_cast<int>(values.size()) + extra, doubleFirst);
}

void PitchStepCurve::buildEven(int total, bool returnToStart, int steps, double from, double to, double smoothness)
{
    totalSamples = std::max(total, 0);
    values.clear();
    const int s = std::max(steps, 1);
    for (int k = 0; k <= s; ++k)
        values.push_back(from + k * (to - from) / s);
    if (returnToStart)
        for (int k = s - 1; k >= 0; --k)
            values.push_back(from + k * (to - from) / s);
    if (values.size() >= 2 && values[values.size() - 1] == values[values.size() - 2])
        values.pop_back();
    setTiming(smoothness, static_cast<int>(values.size()), false);
}

double PitchStepCurve::next(Cursor& cursor) const
{
    if (values.empty())
        return 0.0;
    const int last = valueCount - 1;
    if (cursor.step >= last)
        return values[static_cast<size_t>(last)];
    if (cursor.transition < 0) {
        const int holdFor = cursor.step == 0 ? firstHold : holdLength;
        if (cursor.hold < holdFor) {
            ++cursor.hold;
            return values[static_cast<size_t>(cursor.step)];
        }
        cursor.transition = 0;
    }
    if (cursor.transition >= transitionLength) {
        ++cursor.step;
        cursor.transition = -1;
        cursor.hold = 0;
        return next(cursor);
    }
    const double a = values[static_cast<size_t>(cursor.step)];
    const double b = values[static_cast<size_t>(cursor.step + 1)];
    const double v = a + transitionCurve[static_cast<size_t>(cursor.transition)] * (b - a);
    ++cursor.transition;
    if (cursor.transition >= transitionLength) {
        ++cursor.step;
        cursor.transition = -1;
        cursor.hold = 0;
    }
    return v;
}

void PitchStepCurve::renderValues(std::vector<double>& out) const
{
    out.assign(static_cast<size_t>(totalSamples), 0.0);
    if (values.empty())
        return;
    Cursor cursor;
    for (double& v : out)
        v = next(cursor);
}

std::vector<PitchStepCurve::NoteSpan> PitchStepCurve::makeNotes(double start, double duration, double offset) const
{
    std::vector<NoteSpan> notes;
    const double half = totalSamples > 1 ? (transitionLength - 1.0) / (totalSamples - 1.0) / 2.0 : 0.0;
    for (int i = 0; i < valueCount; ++i) {
        const double b0 = i == 0 ? 0.0 : stepTimes[static_cast<size_t>(i)] + half;
        const double b1 = i + 1 >= valueCount ? 1.0 : stepTimes[static_cast<size_t>(i + 1)] + half;
        notes.push_back({static_cast<float>(start * std::exp2(values[static_cast<size_t>(i)] / 1200.0)),
                         static_cast<float>(b0 * duration + offset), static_cast<float>(b1 * duration + offset)});
    }
    return notes;
}

void PitchStepCurve::reserve(size_t valueCapacity, size_t sampleCapacity)
{
    values.reserve(valueCapacity);
    stepTimes.reserve(valueCapacity);
    transitionCurve.reserve(sampleCapacity);
}
