// The pitch layer's geometry: the curve breaks at unvoiced slices and at jumps of 800 cents or
// more (a lone voiced slice draws nothing), zoomed out every stride-th voiced slice becomes a
// point, and slices are placed along the time axis and at their pitch's pixel; an Out that asks
// hears each point's slice and pitch.
#include "views/painters/PitchTrackGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Records what a LineNormalSinkWithBreaks would be given: one polyline per break.
struct Recorder
{
    void breakLine() { lines.emplace_back(); }
    void addPoint(float x, float y)
    {
        if (lines.empty())
            lines.emplace_back();
        lines.back().push_back({x, y});
    }
    std::vector<std::vector<std::pair<float, float>>> lines;
};

// Also hears the slice and the pitch of each point.
struct SliceRecorder : Recorder
{
    void addSlice(int slice, float hz)
    {
        slices.push_back(slice);
        hertz.push_back(hz);
    }
    std::vector<int> slices;
    std::vector<float> hertz;
};

PitchRangeMapping window(int first, int end, int step)
{
    PitchRangeMapping m;
    m.firstSlice = first;
    m.endSlice = end;
    m.sliceStep = step;
    m.sliceCentre = 5.0;
    m.sliceSpan = 10.0;
    m.twoOverSpan = 0.2;
    m.zero = 0.0;
    return m;
}

LinLogConverter logAxis(int pixels)
{
    LinLogConverter axis(1.0);
    axis.setScaleMode(LinLogConverter::logarithmicMode, false);
    axis.setRange(false, 100.0, 400.0);
    axis.setNumPixels(pixels);
    return axis;
}

// Slices 0..9; slice 6 jumps 900 cents from slice 5.
const std::vector<float> kPitch = {0.0f, 200.0f, 210.0f, 0.0f, 220.0f, 230.0f, 240.0f, 250.0f, 0.5f, 260.0f};
const std::vector<float> kJumps = {0, 0, 0, 0, 0, 0, 900.0f, 0, 0, 0};
} // namespace

TEST(PitchTrackGeometry, CurveBreaksAtUnvoicedSlicesAndJumps)
{
    const PitchRangeMapping range = window(0, 10, 1);
    const LinLogConverter axis = logAxis(200);
    const PitchTrackGeometry geometry(range, axis, true, 300, 200);
    Recorder out;
    EXPECT_EQ(geometry.curve(kPitch, kJumps, out), 6);
    // Polylines over slices 1-2, 4-5 and 6-7; slice 9 stands alone and is not drawn.
    ASSERT_EQ(out.lines.size(), 3u);
    const int expected[3][2] = {{1, 2}, {4, 5}, {6, 7}};
    for (int l = 0; l < 3; ++l) {
        ASSERT_EQ(out.lines[std::size_t(l)].size(), 2u) << "line " << l;
        for (int k = 0; k < 2; ++k) {
            const int slice = expected[l][k];
            const auto [x, y] = out.lines[std::size_t(l)][std::size_t(k)];
            EXPECT_FLOAT_EQ(x, float((slice - 5.0) * 0.2)) << "slice " << slice;
            const double p = axis.frequencyToPixel(kPitch[std::size_t(slice)]);
            EXPECT_FLOAT_EQ(y, float((p + 0.5) * (2.0 / 200.0) - 1.0)) << "slice " << slice;
        }
    }

    // The slices drawn are told with their pitch.
    SliceRecorder told;
    geometry.curve(kPitch, kJumps, told);
    EXPECT_EQ(told.slices, (std::vector<int>{1, 2, 4, 5, 6, 7}));
    EXPECT_EQ(told.hertz, (std::vector<float>{200.0f, 210.0f, 220.0f, 230.0f, 240.0f, 250.0f}));

    // A window starting in the middle of a voiced run starts there.
    Recorder late;
    EXPECT_EQ(PitchTrackGeometry(window(5, 8, 1), axis, true, 300, 200).curve(kPitch, kJumps, late), 2);
    ASSERT_EQ(late.lines.size(), 1u);

    // Slices that do not cover the window, or jumps that do not match them: nothing.
    const struct
    {
        const char* what;
        std::vector<float> pitch;
        std::vector<float> jumps;
    } missing[] = {
        {"fewer slices than the window", {200.0f, 210.0f, 220.0f}, {0, 0, 0}},
        {"jumps shorter than the slices", kPitch, {0, 0, 0}},
        {"no voiced slice", std::vector<float>(10, 0.0f), std::vector<float>(10, 0.0f)},
    };
    for (const auto& m : missing) {
        Recorder none;
        EXPECT_EQ(geometry.curve(m.pitch, m.jumps, none), 0) << m.what;
        EXPECT_TRUE(none.lines.empty()) << m.what;
    }
}

TEST(PitchTrackGeometry, ZoomedOutEveryStrideThVoicedSliceIsAPoint)
{
    const LinLogConverter axis = logAxis(300);
    // Three slices per column: stride 2, from the first slice rounded down to the stride.
    const PitchRangeMapping range = window(1, 10, 2);
    Recorder out;
    EXPECT_EQ(PitchTrackGeometry(range, axis, true, 300, 200).points(kPitch, out), 3); // slices 2, 4, 6
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_FLOAT_EQ(out.lines[0][0].first, float((2 - 5.0) * 0.2));
    EXPECT_FLOAT_EQ(out.lines[0][2].first, float((6 - 5.0) * 0.2));
    SliceRecorder told;
    PitchTrackGeometry(range, axis, true, 300, 200).points(kPitch, told);
    EXPECT_EQ(told.slices, (std::vector<int>{2, 4, 6}));
    // Jumps do not matter for points.
    Recorder none;
    EXPECT_EQ(PitchTrackGeometry(window(0, 11, 1), axis, true, 300, 200).points(kPitch, none), 0)
        << "fewer slices than the window";

    // A horizontal frequency axis: x from the pitch over the width, time downwards.
    Recorder across;
    PitchTrackGeometry(window(4, 5, 1), axis, false, 300, 200).points(kPitch, across);
    ASSERT_EQ(across.lines.size(), 1u);
    const double p = axis.frequencyToPixel(220.0);
    EXPECT_FLOAT_EQ(across.lines[0][0].first, float((p + 0.5) * (2.0 / 300.0) - 1.0));
    EXPECT_FLOAT_EQ(across.lines[0][0].second, float((4 - 5.0) * (-2.0 / 10.0)));
}
