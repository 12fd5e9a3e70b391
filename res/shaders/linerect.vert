#version 440
// One axis-aligned rectangle per instance; the template vertex index picks the corner
// (bit 0: second x edge, bit 1: second y edge).
layout(location = 0) in vec4 edges; // x0, y0, x1, y1 in normalised device coordinates (y up)
layout(location = 1) in vec4 color; // red, green, blue, alpha (normalised bytes)
layout(location = 0) out vec4 v_color;

void main()
{
    int corner = gl_VertexIndex;
    float x = (corner & 1) != 0 ? edges.z : edges.x;
    float y = (corner & 2) != 0 ? edges.w : edges.y;
    gl_Position = vec4(x, y, 0.0, 1.0);
#if defined(QSHADER_SPIRV)
    // Vulkan's normalised device y points down.
    gl_Position.y = -gl_Position.y;
#endif
    v_color = color;
}
