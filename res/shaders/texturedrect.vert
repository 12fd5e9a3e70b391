#version 440
// One textured rectangle per instance; the template vertex index picks the corner
// (bit 0: right edge, bit 1: bottom edge) of both the target and the texture source.
layout(location = 0) in vec4 ndc; // left, top, right, bottom in normalised device coordinates
layout(location = 1) in vec4 tex; // left, top, right, bottom texture coordinates
layout(location = 0) out vec2 v_tex;

layout(std140, binding = 0) uniform buf {
    mat4 mvp;
    float opacity;
    float pad0;
    float pad1;
    float pad2;
} ubuf;

void main()
{
    int corner = gl_VertexIndex;
    bool right = (corner & 1) != 0;
    bool bottom = (corner & 2) != 0;
    gl_Position = ubuf.mvp * vec4(right ? ndc.z : ndc.x, bottom ? ndc.w : ndc.y, 0.0, 1.0);
#if defined(QSHADER_SPIRV)
    gl_Position.y = -gl_Position.y;
#endif
    v_tex = vec2(right ? tex.z : tex.x, bottom ? tex.w : tex.y);
}
