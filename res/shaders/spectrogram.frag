#version 440
// Spectrogram colours: the level (0 at the bottom of the level range, 1 at its top) picks a texel
// centre of the colour map; row 1 of the map is used inside the time selection. Each row is the
// gradient over its own background (the plain one, or the selected one): its entry 0 holds that
// background, and the alpha ramp of the lower levels lays the gradient over it, so weak levels
// fade into the background while strong ones keep their colour, inside a selection as outside.
layout(location = 0) in vec2 v_tex;
layout(location = 1) flat in float v_selected;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D levels;
layout(binding = 2) uniform sampler2D colorMap;

void main()
{
    float entries = float(textureSize(colorMap, 0).x);
    float level = clamp(texture(levels, v_tex).r, 0.0, 1.0);
    float u = (level * (entries - 1.0) + 0.5) / entries;
    float row = v_selected > 0.5 ? 0.75 : 0.25;
    vec4 color = texture(colorMap, vec2(u, row));
    vec3 background = texture(colorMap, vec2(0.5 / entries, row)).rgb;
    fragColor = vec4(mix(background, color.rgb, color.a), 1.0);
}
