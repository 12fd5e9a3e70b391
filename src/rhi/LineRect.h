#pragma once
// LineRect: one axis-aligned rectangle of a LineSinkRhi, one GPU instance (20 bytes).
// Edges in normalised device coordinates (y up); the colour is a colour-table value (red in bits
// 0-7 ... alpha in 24-31), so its bytes in memory are red, green, blue, alpha.
#include <cstdint>

struct LineRect
{
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
    std::uint32_t color = 0;
};
static_assert(sizeof(LineRect) == 20, "one instance of the line sink's vertex input");
