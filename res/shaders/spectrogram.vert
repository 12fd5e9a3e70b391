#version 440
// The spectrogram's strips: a frequency-axis vertex (u, y) at one of the two time ends of a
// segment (even vertex: the segment's first column, odd: its end column), one segment per
// instance.
layout(location = 0) in vec2 binVertex;   // texture u, position along the frequency axis (model NDC)
layout(location = 1) in vec4 segment;     // v of first row, v of end row, model first column, model end column
layout(location = 2) in float selected;   // 1.0 inside the time selection
layout(location = 0) out vec2 v_tex;
layout(location = 1) flat out float v_selected;

layout(std140, binding = 0) uniform buf {
    mat4 mvp;
} ubuf;

void main()
{
    bool endColumn = (gl_VertexIndex & 1) != 0;
    gl_Position = ubuf.mvp * vec4(binVertex.y, endColumn ? segment.w : segment.z, 0.0, 1.0);
#if defined(QSHADER_SPIRV)
    gl_Position.y = -gl_Position.y;
#endif
    v_tex = vec2(binVertex.x, endColumn ? segment.y : segment.x);
    v_selected = selected;
}
