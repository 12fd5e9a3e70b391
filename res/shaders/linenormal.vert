#version 440
// Thick lines with circular joins and caps, one instance per sample or point, expanded from a
// ten-vertex template: vertices 1, 2, 8, 9 span the segment quad (1 and 2 on the left of the
// segment from A to B, 8 and 9 on its right), vertex 0 is the join centre J and vertices 3..7 a
// half circle around J facing `outward` (the outer side of the turn, where the quads leave a gap).
// Offsets are computed in a space whose x is rescaled by 1 / aspect, so that widths and circles
// are round in pixels; halfWidthNdc.y is the half width there.
//
// Baked twice. Without LINE_BREAKS (continuous sink): the instance is (value, previous value,
// next value) of sample gl_InstanceIndex placed at xStart + i × xStep; the segment runs from the
// sample to the next one and the join lies at the sample. With LINE_BREAKS: the instance is
// (point, prev, next, cap); a segment record draws prev -> point with its join at point, a cap
// record only a round cap at point facing away from next.
#if defined(LINE_BREAKS)
layout(location = 0) in vec2 point;
layout(location = 1) in vec2 prev;
layout(location = 2) in vec2 next;
layout(location = 3) in float cap;
#else
layout(location = 0) in vec3 values; // value, previous value, next value
#endif
layout(location = 0) out float v_across; // -1 .. 1 across the quad, 0 .. 1 from J to the rim

layout(std140, binding = 0) uniform vertexBlock {
    mat4 mvp;
    vec2 halfWidthNdc;
    float aspect;
    float xStart;
    float xStep;
    float vertical;
    vec2 reserved;
} vu;

// To the rescaled space (x / aspect), after the matrix.
vec2 toIso(vec2 p)
{
    vec4 c = vu.mvp * vec4(p, 0.0, 1.0);
    vec2 ndc = c.xy / c.w;
    return vec2(ndc.x / vu.aspect, ndc.y);
}

vec2 direction(vec2 from, vec2 to, vec2 fallback)
{
    vec2 d = to - from;
    float len = length(d);
    return len > 1e-7 ? d / len : fallback;
}

void main()
{
    vec2 a;      // segment start
    vec2 b;      // segment end
    vec2 j;      // join or cap centre
    vec2 outward;
    bool hasSegment = true;
#if defined(LINE_BREAKS)
    vec2 p = toIso(point);
    vec2 q = toIso(prev);
    vec2 n = toIso(next);
    j = p;
    if (cap > 0.5) {
        hasSegment = false;
        a = p;
        b = p;
        outward = direction(n, p, vec2(1.0, 0.0));
    } else {
        a = q;
        b = p;
        vec2 d1 = direction(q, p, vec2(1.0, 0.0));
        vec2 d2 = direction(p, n, d1);
        vec2 turn = d1 - d2;
        outward = length(turn) > 1e-4 ? normalize(turn) : d1;
    }
#else
    float s = vu.xStart + float(gl_InstanceIndex) * vu.xStep;
    bool upright = vu.vertical > 0.5;
    vec2 here = upright ? vec2(values.x, s) : vec2(s, values.x);
    vec2 before = upright ? vec2(values.y, s - vu.xStep) : vec2(s - vu.xStep, values.y);
    vec2 after = upright ? vec2(values.z, s + vu.xStep) : vec2(s + vu.xStep, values.z);
    a = toIso(here);
    b = toIso(after);
    j = a;
    vec2 d1 = direction(toIso(before), a, vec2(1.0, 0.0));
    vec2 d2 = direction(a, b, d1);
    vec2 turn = d1 - d2;
    outward = length(turn) > 1e-4 ? normalize(turn) : vec2(-d1.y, d1.x);
#endif
    float h = vu.halfWidthNdc.y;
    int v = gl_VertexIndex;
    vec2 pos;
    if (v == 0) {
        pos = j;
        v_across = 0.0;
    } else if (v >= 3 && v <= 7) {
        float angle = float(v - 5) * 0.78539816; // -90° .. 90° around `outward`
        float c = cos(angle), sn = sin(angle);
        vec2 dir = vec2(outward.x * c - outward.y * sn, outward.x * sn + outward.y * c);
        pos = j + dir * h;
        v_across = 1.0;
    } else {
        vec2 d = direction(a, b, vec2(1.0, 0.0));
        vec2 normal = vec2(-d.y, d.x);
        bool left = v == 1 || v == 2;
        bool end = v == 2 || v == 9;
        vec2 base = end ? b : a;
        pos = hasSegment ? base + normal * (left ? h : -h) : j;
        v_across = left ? 1.0 : -1.0;
    }
    gl_Position = vec4(pos.x * vu.aspect, pos.y, 0.0, 1.0);
#if defined(QSHADER_SPIRV)
    // Vulkan's normalised device y points down.
    gl_Position.y = -gl_Position.y;
#endif
}
