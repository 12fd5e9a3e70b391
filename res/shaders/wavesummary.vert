#version 440
// One waveform summary column per instance, twelve vertices: six rows from top to bottom (top,
// +level, +level, -level, -level, bottom), each a left and a right vertex. The outer bands take
// the min-max colour, the middle band the level colour; the two zero-height bands between them
// switch colours with a hard edge. Highlighted columns use color2 and color3 instead of color0
// and color1. Baked twice: with WAVE_DECIBELS the amplitude axis is logarithmic.
layout(location = 0) in vec4 column; // top, bottom, level, highlight
layout(location = 0) out vec4 v_color;

layout(std140, binding = 0) uniform buf {
    vec4 color0;
    vec4 color1;
    vec4 color2;
    vec4 color3;
    float firstColumnX;
    float columnWidth;
    float ndcPerPixelY;
    float linearScale;
    float linearOffset;
    float logFloor;
    float logLow;
    float logScale;
    float logOffset;
    float pad0;
    float pad1;
    float pad2;
} ubuf;

float axis(float value)
{
#if defined(WAVE_DECIBELS)
    float t = ubuf.logLow < 0.0 ? value : abs(value);
    return t > ubuf.logFloor ? sign(value) * (log(abs(value)) * ubuf.logScale + ubuf.logOffset) : ubuf.logLow;
#else
    return value * ubuf.linearScale + ubuf.linearOffset;
#endif
}

void main()
{
    int vertex = gl_VertexIndex;
    int row = vertex / 2;
    bool right = (vertex & 1) != 0;

    float top = column.x;
    float bottom = min(column.y, top);
    float upper = clamp(column.z, bottom, top);
    float lower = clamp(-column.z, bottom, top);

    float yTop = axis(top);
    float yBottom = axis(bottom);
    // A silent column still shows one pixel row.
    if (yTop - yBottom < ubuf.ndcPerPixelY) {
        float middle = 0.5 * (yTop + yBottom);
        yTop = middle + 0.5 * ubuf.ndcPerPixelY;
        yBottom = middle - 0.5 * ubuf.ndcPerPixelY;
    }
    float y = row == 0 ? yTop : (row <= 2 ? clamp(axis(upper), yBottom, yTop)
                                          : (row <= 4 ? clamp(axis(lower), yBottom, yTop) : yBottom));
    float x = ubuf.firstColumnX + (float(gl_InstanceIndex) + (right ? 1.0 : 0.0)) * ubuf.columnWidth;
    gl_Position = vec4(x, y, 0.0, 1.0);
#if defined(QSHADER_SPIRV)
    gl_Position.y = -gl_Position.y;
#endif
    vec4 extreme = mix(ubuf.color0, ubuf.color2, column.w);
    vec4 level = mix(ubuf.color1, ubuf.color3, column.w);
    v_color = (row == 2 || row == 3) ? level : extreme;
}
