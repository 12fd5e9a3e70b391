#pragma once
// One instance of a polygon sink (16 bytes): two consecutive curve points, in the coordinates that
// the sink's matrix maps to NDC. The vertex shader fills the quadrilateral between the segment and
// the bottom edge (y = -1 before the matrix).
struct PolygonSegment
{
    float x0, y0, x1, y1;
};
static_assert(sizeof(PolygonSegment) == 16, "one polygon segment");
