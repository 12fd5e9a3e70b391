#version 440
// The fill coloured through the colour map along the value axis (-1 .. 1 onto the map). Plain: by
// the height of each point of the fill. With POLYGON_CURVE_COLOR: by the height of the curve above
// it, so that each column takes one colour.
layout(location = 0) in float v_height;
layout(location = 1) in float v_curve;
layout(location = 0) out vec4 fragColor;

// Declared as in polygon.vert (OpenGL links the stages' blocks by name and type).
layout(std140, binding = 0) uniform block {
    mat4 mvp;
    vec4 extra; // monochrome: the colour; textured: the two parameters, two reserved floats
} u;

layout(binding = 1) uniform sampler2D colorMap;

void main()
{
#if defined(POLYGON_CURVE_COLOR)
    float value = v_curve;
#else
    float value = v_height;
#endif
    fragColor = texture(colorMap, vec2(clamp(0.5 * (value + 1.0), 0.0, 1.0), 0.5));
}
