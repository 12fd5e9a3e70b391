#pragma once
// Reading a scale pane back from a grab of the GPU window: where labels were drawn along the
// axis, and whether every labelled tick has its own label there and no two labels ran into each
// other.

#include "ScaleTestSupport.h"
#include "views/scales/ScaleWindow.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ScalePanePixels {

struct Run
{
    int start; // along the axis, pane pixels, inclusive
    int end;
};

inline bool differs(QRgb p, QColor bg)
{
    return std::abs(qRed(p) - bg.red()) > 40 || std::abs(qGreen(p) - bg.green()) > 40 ||
           std::abs(qBlue(p) - bg.blue()) > 40;
}

// Runs of pixels that differ from the background, along the axis, inside the band across it
// [from, to) (pane pixels); gaps of up to five pixels (between glyphs) do not end a run.
inline std::vector<Run> litRuns(const QImage& grab, const QRect& pane, bool horizontal, int from, int to, QColor bg)
{
    const int length = horizontal ? pane.width() : pane.height();
    std::vector<Run> runs;
    int lastLit = -100;
    for (int a = 0; a < length; ++a) {
        bool lit = false;
        for (int c = from; c < to && !lit; ++c) {
            const QPoint p = horizontal ? QPoint(pane.left() + a, pane.top() + c) : QPoint(pane.left() + c, pane.top() + a);
            lit = differs(grab.pixel(p), bg);
        }
        if (!lit)
            continue;
        if (a - lastLit <= 6 && !runs.empty())
            runs.back().end = a;
        else
            runs.push_back({a, a});
        lastLit = a;
    }
    return runs;
}

// The along-axis pixels of the ticks that carry a label in the scale's last drawing.
inline std::vector<int> labelledTicks(const ScaleWindow& scale)
{
    std::vector<int> ticks;
    for (const ScaleTestSupport::DrawnTick& t : ScaleTestSupport::ticksOf(scale.scalePainter, scale.horizontal))
        if (t.length == scale.scalePainter.majorTickLength)
            ticks.push_back(t.along);
    std::sort(ticks.begin(), ticks.end());
    return ticks;
}

// The band across the axis where labels stand: below the ticks of a horizontal scale, left of
// those of a vertical one.
inline std::pair<int, int> labelBand(const ScaleWindow& scale)
{
    const std::vector<QLine>& lines = scale.scalePainter.tickLines;
    if (scale.horizontal) {
        int lowest = 0;
        for (size_t i = 1; i < lines.size(); ++i)
            lowest = std::max({lowest, lines[i].y1(), lines[i].y2()});
        return {lowest + 1, scale.geometry().height()};
    }
    int leftmost = scale.geometry().width();
    for (size_t i = 1; i < lines.size(); ++i)
        leftmost = std::min({leftmost, lines[i].x1(), lines[i].x2()});
    return {0, leftmost - 1};
}

// Every labelled tick has a label run over it (centred within 3 pixels), every run holds at most
// one labelled tick, and a run without a tick is the caption: after the last label of a
// horizontal scale, before the first of a vertical one.
inline void expectLabelsAtTicks(const QImage& grab, const ScaleWindow& scale, QColor bg, const char* what)
{
    const std::vector<int> ticks = labelledTicks(scale);
    ASSERT_GE(ticks.size(), 2u) << what << ": too few labelled ticks to tell anything";
    const auto [from, to] = labelBand(scale);
    const std::vector<Run> runs = litRuns(grab, scale.geometry(), scale.horizontal, from, to, bg);
    for (int t : ticks) {
        bool found = false;
        for (const Run& r : runs)
            if (r.start - 1 <= t && t <= r.end + 1) {
                found = true;
                EXPECT_LE(std::abs((r.start + r.end) / 2 - t), 3) << what << ": label off its tick at " << t;
            }
        EXPECT_TRUE(found) << what << ": no label at the tick at " << t;
    }
    for (const Run& r : runs) {
        const auto held = std::count_if(ticks.begin(), ticks.end(), [&](int t) { return r.start - 1 <= t && t <= r.end + 1; });
        EXPECT_LE(held, 1) << what << ": labels run into each other over " << r.start << ".." << r.end;
        if (held == 0) {
            if (scale.horizontal)
                EXPECT_GT(r.start, ticks.back()) << what << ": stray pixels at " << r.start << ".." << r.end;
            else
                EXPECT_LT(r.end, ticks.front()) << what << ": stray pixels at " << r.start << ".." << r.end;
        }
    }
}

} // namespace ScalePanePixels
