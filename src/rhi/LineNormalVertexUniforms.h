#pragma once
// The vertex-stage uniform block of every buffer set of a line-with-normals sink (96 bytes,
// std140). Coordinates: normalised device coordinates (NDC), y up.
struct LineNormalVertexUniforms
{
    float mvp[16];          ///< column-major transform of the line geometry
    float halfWidthNdc[2];  ///< half the drawn (widened) width in NDC along x and along y
    float aspect;           ///< ndcScaleX / ndcScaleY
    float xStart;           ///< NDC position of the first sample (continuous sink only)
    float xStep;            ///< NDC distance between samples (continuous sink only)
    float vertical;         ///< 1.0 when the sample axis is the vertical screen axis, else 0.0
    float reserved[2];
};
static_assert(sizeof(LineNormalVertexUniforms) == 96, "the line sinks' vertex uniform block");
