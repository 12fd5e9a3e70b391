#pragma once
// Where a walk finds the first note slider on a screenshot of the spectrogram of a recording with
// a pause (ProgramPanesPixels finds the pause): the slider's lines cross the pause, where nothing
// else is drawn, in the built-in line colour.
#include "ProgramPanesPixels.h"
#include "ProgramRun.h"

#include <QImage>
#include <QThread>

#include <optional>
#include <vector>

namespace ProgramSliderPixels {

/// Where the first slider is on a screenshot: its lines (rows from the top, found in a column of
/// the signal's pause, which lies in the slider's right half, where no label, handle or tone is
/// drawn) and the middle of its time span, where its handles are drawn.
struct FirstSlider
{
    std::vector<int> lines;
    int centre = -1;
    /// The column the lines were found in (in the pause).
    int probe = -1;

    FirstSlider(const QImage& image, int paneLeft, int column, int below) : probe(column)
    {
        const QImage shot = image.convertToFormat(QImage::Format_RGB32);
        const auto isLine = [&](int x, int y) {
            const QRgb c = shot.pixel(x, y);
            return qRed(c) > 200 && qGreen(c) > 40 && qGreen(c) < 140 && qBlue(c) < 60;
        };
        // A line runs across the pause; a column drawn at the pause's edges does not.
        for (int y = 60; y < below; ++y)
            if (isLine(probe - 8, y) && isLine(probe, y) && isLine(probe + 8, y) && (lines.empty() || lines.back() < y - 1))
                lines.push_back(y);
        if (lines.empty())
            return;
        int right = probe;
        while (right + 1 < shot.width() && isLine(right + 1, lines.back()))
            ++right;
        centre = (paneLeft + right) / 2;
    }
    explicit FirstSlider(const QImage& shot, const ProgramPanesPixels& panes)
        : FirstSlider(shot, panes.spectrogramContent().first,
                      (panes.spectrogramGap().first + panes.spectrogramGap().end) / 2, panes.spectrogramRow())
    {
    }
    int top() const { return lines.front(); }
    int bottom() const { return lines.back(); }
};

/// The first slider once two pictures in a row (from `grab`) agree on it and it shows at least
/// `lines` lines (the panes are laid out again after the opening and after an edit); the last one
/// found when they never agree within `ms`.
template <typename Grab>
std::optional<FirstSlider> settledFirstSlider(Grab grab, const ProgramPanesPixels& panes, std::size_t lines, int ms)
{
    std::optional<FirstSlider> found;
    ProgramRun::waitUntil([&] {
        std::optional<FirstSlider> before = std::move(found);
        found.emplace(grab(), panes);
        return before && found->lines.size() >= lines && found->lines == before->lines &&
               found->centre == before->centre;
    }, ms);
    return found;
}

} // namespace ProgramSliderPixels
