#version 440
// The area under a curve, one segment (x0, y0, x1, y1) per instance, expanded from four template
// corners: bit 0 picks the segment's second point, bit 1 the bottom edge (y = -1) below the point.
// Both polygon sinks' blocks start with the matrix; the rest of the block is theirs.
layout(location = 0) in vec4 segment;
layout(location = 0) out float v_height; // y of this point of the fill, before the matrix
layout(location = 1) out float v_curve;  // y of the curve above it, before the matrix

layout(std140, binding = 0) uniform block {
    mat4 mvp;
    vec4 extra; // monochrome: the colour; textured: the two parameters, two reserved floats
} u;

void main()
{
    int corner = gl_VertexIndex;
    bool second = (corner & 1) != 0;
    bool bottom = (corner & 2) != 0;
    float x = second ? segment.z : segment.x;
    float curve = second ? segment.w : segment.y;
    float y = bottom ? -1.0 : curve;
    v_height = y;
    v_curve = curve;
    gl_Position = u.mvp * vec4(x, y, 0.0, 1.0);
#if defined(QSHADER_SPIRV)
    // Vulkan's normalised device y points down.
    gl_Position.y = -gl_Position.y;
#endif
}
