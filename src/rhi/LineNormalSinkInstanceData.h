#pragma once
// One instance of a broken polyline (LineNormalSinkWithBreaks), 28 bytes. Coordinates are those
// that the buffer set's matrix maps to NDC.
//   segment record (cap 0): point, its predecessor, its successor (its own point until one follows);
//   cap record (cap 1), opening or closing a strip: prev lies a tenth of the way from point towards
//   its neighbour, next is the neighbour.
struct LineNormalSinkInstanceData
{
    float point[2];
    float prev[2];
    float next[2];
    float cap;
};
static_assert(sizeof(LineNormalSinkInstanceData) == 28, "one broken-polyline instance");
