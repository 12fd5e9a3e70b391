#pragma once
// PitchTrackGeometry: the points of the pitch track in a spectrogram pane, in NDC, for the pitch
// curve (a polyline broken at unvoiced slices and at jumps) and the pitch points (zoomed out).
//
// Slices: pitch in Hz per pitch slice (1 Hz or less is unvoiced), with the jump to the previous
// slice in cents (PitchCache::kJumpLimit or more breaks the curve). The window of slices is a
// PitchRangeMapping: firstSlice .. endSlice, every sliceStep-th, slice i at the time coordinate
// (i - sliceCentre) * twoOverSpan + zero.
// Axes: with the frequency axis vertical, x is the slice's time coordinate and y the pitch's pixel
// centre ((p + 0.5) * 2 / height - 1); otherwise x is the pitch's pixel centre over the width and
// y = -(i - sliceCentre) * 2 / span (0 when the span is 0). The pixel of a pitch comes from the
// pane's frequency axis (0 for a pitch that is not positive).
//
// Out: any type with addPoint(float x, float y) and breakLine() (a new polyline starts at the
// next point), as LineNormalSinkWithBreaks offers with addPoint and endStrip. An Out that also has
// addSlice(int slice, float hz) hears the slice and the pitch of each point after its addPoint.
// Threads: none (plain computation).

#include "Engine/analysis/PitchCache.h"
#include "Engine/analysis/PitchRangeMapping.h"
#include "Engine/settings/LinLogConverter.h"

#include <cstddef>
#include <vector>

class PitchTrackGeometry
{
public:
    PitchTrackGeometry(const PitchRangeMapping& range, const LinLogConverter& axis, bool frequencyVertical, int width,
                       int height)
        : m_range(range), m_axis(axis), m_frequencyVertical(frequencyVertical), m_width(width), m_height(height)
    {
    }

    /// The NDC point of slice i with pitch f.
    void point(int i, float f, float& x, float& y) const
    {
        const double p = f > 0.0f ? m_axis.frequencyToPixel(double(f)) : 0.0;
        if (m_frequencyVertical) {
            x = float((double(i) - m_range.sliceCentre) * m_range.twoOverSpan + m_range.zero);
            y = m_height > 0 ? float((p + 0.5) * (2.0 / m_height) - 1.0) : 0.0f;
        } else {
            x = m_width > 0 ? float((p + 0.5) * (2.0 / m_width) - 1.0) : 0.0f;
            y = m_range.sliceSpan != 0.0 ? float((double(i) - m_range.sliceCentre) * (-2.0 / m_range.sliceSpan)) : 0.0f;
        }
    }

    /// The curve: nothing when the slices do not cover the window or the jumps do not match the
    /// slices. Returns the number of points added.
    template <typename Out>
    int curve(const std::vector<float>& pitch, const std::vector<float>& jumps, Out& out) const
    {
        const int end = m_range.endSlice;
        if (int(pitch.size()) < end || jumps.size() != pitch.size())
            return 0;
        const int stride = m_range.sliceStep > 0 ? m_range.sliceStep : 1;
        int start = m_range.firstSlice < 0 ? 0 : m_range.firstSlice;
        while (start < end && !(pitch[std::size_t(start)] >= 1.0f))
            ++start;
        if (start >= end)
            return 0;
        int added = 0;
        int pending = start;
        float previous = pitch[std::size_t(start)];
        for (int i = start + 1; i < end; i += stride) {
            const float b = pitch[std::size_t(i)];
            const bool connected = b > 1.0f && previous > 1.0f && jumps[std::size_t(i)] < PitchCache::kJumpLimit;
            if (connected) {
                if (pending >= 0) {
                    out.breakLine();
                    add(pending, pitch[std::size_t(pending)], out);
                    ++added;
                    pending = -1;
                }
                add(i, b, out);
                ++added;
            } else {
                pending = b > 1.0f ? i : -1;
            }
            previous = b;
        }
        return added;
    }

    /// The points: every voiced slice of every stride-th index from the window's first (rounded
    /// down to the stride) to its end. Out needs addPoint only. Returns the number of points.
    template <typename Out>
    int points(const std::vector<float>& pitch, Out& out) const
    {
        const int end = m_range.endSlice;
        if (int(pitch.size()) < end)
            return 0;
        const int stride = m_range.sliceStep > 0 ? m_range.sliceStep : 1;
        const int first = m_range.firstSlice < 0 ? 0 : m_range.firstSlice;
        const int last = end < int(pitch.size()) ? end : int(pitch.size()) - 1;
        int added = 0;
        for (int i = first - first % stride; i <= last; i += stride) {
            const float f = pitch[std::size_t(i)];
            if (f > 1.0f) {
                add(i, f, out);
                ++added;
            }
        }
        return added;
    }

    /// The time of slice i in the recording, seconds, as the window places it along the time axis.
    double seconds(int i) const
    {
        return m_range.centreSeconds + (double(i) - m_range.sliceCentre) * m_range.secondsPerSlice;
    }

private:
    template <typename Out>
    void add(int i, float f, Out& out) const
    {
        float x = 0.0f;
        float y = 0.0f;
        point(i, f, x, y);
        out.addPoint(x, y);
        if constexpr (requires { out.addSlice(i, f); })
            out.addSlice(i, f);
    }

    const PitchRangeMapping& m_range;
    const LinLogConverter& m_axis;
    bool m_frequencyVertical;
    int m_width;
    int m_height;
};
