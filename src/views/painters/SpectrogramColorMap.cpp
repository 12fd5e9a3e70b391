#include "views/painters/SpectrogramColorMap.h"

#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ColorGradientTable.h"

#include <algorithm>
#include <cstring>

QImage SpectrogramColorMap::build(const ColorGradientModel& gradient, std::uint32_t background,
                                  std::uint32_t selectedBackground)
{
    ColorGradientModel copy(gradient);
    QImage image(entries, 2, QImage::Format_RGBA8888);
    const std::uint32_t backgrounds[2] = {background, selectedBackground};
    for (int row = 0; row < 2; ++row) {
        ColorGradientTable table(entries, fadeoutEntries);
        copy.fillColorTable(table, backgrounds[row], fadeFraction);
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(row));
        if (int(table.colors().size()) >= entries)
            std::memcpy(line, table.data(), std::size_t(entries) * sizeof(std::uint32_t));
        else
            std::fill(line, line + entries, backgrounds[row] | 0xff000000u);
    }
    return image;
}
