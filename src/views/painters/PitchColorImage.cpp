#include "views/painters/PitchColorImage.h"

#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ColorGradientTable.h"
#include "Engine/settings/LinLogConverter.h"

#include <algorithm>
#include <cmath>

int PitchColorImage::entryFor(double f)
{
    // Zero, negative, infinite and NaN frequencies would never reach the band by doubling or
    // halving: they have no pitch class.
    if (!(f > 0.0) || !std::isfinite(f))
        return -1;
    while (f < foldLow)
        f *= 2.0;
    while (f > foldHigh)
        f *= 0.5;
    const double n1 = double(tableEntries - 1);
    const double index = std::round((f - 165.0) * n1 / 110.0 + n1 / 2.0);
    return int(std::clamp(index, 0.0, n1));
}

QImage PitchColorImage::build(int n, const LinLogConverter& axis, const ColorGradientModel* gradient,
                              const Colors& colors)
{
    if (n <= 0)
        return QImage();
    QImage image(n, rows, QImage::Format_RGBA8888);
    constexpr std::uint32_t opaque = 0xff000000u;
    auto* row0 = reinterpret_cast<std::uint32_t*>(image.scanLine(0));
    if (gradient == nullptr) {
        std::fill(row0, row0 + n, colors.pitchLine | opaque);
    } else {
        ColorGradientModel copy(*gradient);
        ColorGradientTable table(tableEntries, 0);
        copy.fillColorTable(table, colors.background, 0.0f);
        const bool filled = int(table.colors().size()) >= tableEntries;
        for (int i = 0; i < n; ++i) {
            const int entry = filled ? entryFor(axis.pixelToFrequency(double(i))) : -1;
            row0[i] = (entry < 0 ? colors.pitchLine : table.colors()[std::size_t(entry)]) | opaque;
        }
    }
    auto* row1 = reinterpret_cast<std::uint32_t*>(image.scanLine(1));
    std::fill(row1, row1 + n, colors.meanPitchLine | opaque);
    auto* row2 = reinterpret_cast<std::uint32_t*>(image.scanLine(2));
    std::fill(row2, row2 + n, colors.referencePitchLine | opaque);
    return image;
}
