#version 440
// The disc's colour, its opacity scaled by the weight and faded over the outer part of the radius.
layout(location = 0) in float v_radius;
layout(location = 1) in float v_weight;
layout(location = 2) in float v_fade;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 1) uniform fragmentBlock {
    vec4 color;
} fu;

void main()
{
    float edge = 1.0 - smoothstep(1.0 - v_fade, 1.0, v_radius);
    fragColor = vec4(fu.color.rgb, fu.color.a * v_weight * edge);
}
