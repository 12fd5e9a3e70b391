#version 440
// One colour for the whole fill (straight alpha). With POLYGON_COLOR_GRADIENT the fill fades with
// the level: the colour's own opacity at the top of the level axis, transparent at its bottom.
layout(location = 0) in float v_height;
layout(location = 1) in float v_curve;
layout(location = 0) out vec4 fragColor;

// Declared as in polygon.vert (OpenGL links the stages' blocks by name and type).
layout(std140, binding = 0) uniform block {
    mat4 mvp;
    vec4 extra; // monochrome: the colour; textured: the two parameters, two reserved floats
} u;

void main()
{
#if defined(POLYGON_COLOR_GRADIENT)
    fragColor = vec4(u.extra.rgb, u.extra.a * clamp(0.5 * (v_height + 1.0), 0.0, 1.0));
#else
    fragColor = u.extra;
#endif
}
