#pragma once
// Where the input-volume slider of the real program's toolbar stands, read from a screenshot in
// the program's own (dark) colours: the level meter is the groove and its handle a light disc on
// it. A silent meter leaves a one-pixel bar of the meter's first gradient colour at the groove's
// left edge; that column finds the meter (no other control of the window has the colour), the
// groove runs right from it to the toolbar's background, and the handle is the light grey inside.
#include <QColor>
#include <QImage>
#include <QPoint>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace ProgramInputVolumePixels {

struct Handle
{
    QPoint centre;      ///< in window coordinates
    double centreX = 0.0; ///< the disc's mean column, finer than a pixel
    int grooveLeft = 0; ///< the meter's first column inside its outline
    int grooveRight = 0; ///< the last column of the outline on the right
    int width = 0;      ///< the light disc's width

    /// Where the handle stands between the ends of its travel, 0..1. The handle stops half its
    /// width and the outline's rounding (as many pixels again as the left edge lies inside the
    /// outline) short of either end.
    double fraction() const
    {
        return travel() > 0.0 ? (centreX - (grooveLeft + margin())) / travel() : -1.0;
    }
    /// The distance in pixels between the handle's centres at 0 and at 100 percent.
    double travel() const { return grooveRight - grooveLeft - 2.0 * margin(); }
    double margin() const { return width / 2.0 + 3.0; }
};

inline bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

inline bool lightGrey(QRgb c)
{
    const int low = std::min({qRed(c), qGreen(c), qBlue(c)});
    const int high = std::max({qRed(c), qGreen(c), qBlue(c)});
    return low >= 0xb0 && high - low <= 16;
}

/// The handle of the silent input meter in the top quarter of `shot`, or nothing.
inline std::optional<Handle> findHandle(const QImage& shot)
{
    const QRgb meterStart = qRgb(166, 200, 142);
    const int rows = shot.height() / 4;
    for (int x = 4; x < shot.width(); ++x) {
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < rows; ++y) {
            if (!near(shot.pixel(x, y), meterStart, 6))
                continue;
            top = top < 0 ? y : top;
            bottom = y;
        }
        if (top < 0 || bottom - top < 4)
            continue;
        const int middle = (top + bottom) / 2;
        const QRgb background = shot.pixel(x - 4, middle);
        Handle handle;
        handle.grooveLeft = x;
        handle.grooveRight = x + 1;
        while (handle.grooveRight + 1 < shot.width() && !near(shot.pixel(handle.grooveRight + 1, middle), background, 4))
            ++handle.grooveRight;
        long sumX = 0;
        long sumY = 0;
        long count = 0;
        int left = shot.width();
        int right = -1;
        for (int y = top; y <= bottom; ++y)
            for (int column = x + 1; column < handle.grooveRight; ++column)
                if (lightGrey(shot.pixel(column, y))) {
                    sumX += column;
                    sumY += y;
                    ++count;
                    left = std::min(left, column);
                    right = std::max(right, column);
                }
        if (count == 0)
            return std::nullopt;
        handle.centreX = double(sumX) / double(count);
        handle.centre = QPoint(int(std::lround(double(sumX) / count)), int(std::lround(double(sumY) / count)));
        handle.width = right - left + 1;
        return handle;
    }
    return std::nullopt;
}

} // namespace ProgramInputVolumePixels
