#version 440
// One colour for the whole fill (straight alpha).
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
    fragColor = u.extra;
}
