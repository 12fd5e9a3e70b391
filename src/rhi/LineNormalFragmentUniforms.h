#pragma once
// The fragment-stage uniform block of every buffer set of a line-with-normals sink (32 bytes,
// std140).
//
// Across the widened line the shaders measure t, 0 on the centre line and 1 at the quad's edge:
// the line is solid up to t = aaWidth and fades out towards t = aaParam (1.0 from the line-width
// rule), which makes the visible width close to the width asked for.
struct LineNormalFragmentUniforms
{
    float color[4];  ///< red, green, blue, alpha in 0..1, not premultiplied
    float aaWidth;   ///< where the fade starts (fraction of the half width)
    float aaParam;   ///< where the fade ends
    float rowCoord;  ///< texture row of the colour texture, (row + 0.5) / numRows
    float reserved;
};
static_assert(sizeof(LineNormalFragmentUniforms) == 32, "the line sinks' fragment uniform block");
