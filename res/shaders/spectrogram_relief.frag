#version 440
// Spectrogram colours with relief shading: the level field is read as a height map whose
// gradient (from the neighbouring texels) tilts a surface normal; the light falling on it
// brightens or darkens the colour of the plain shader (the gradient laid over the row's
// background by the map's alpha, as there).
layout(location = 0) in vec2 v_tex;
layout(location = 1) flat in float v_selected;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D levels;
layout(binding = 2) uniform sampler2D colorMap;
layout(std140, binding = 3) uniform relief {
    vec3 lightDirection;
    float pad0;
    vec2 texelSize;
    float strength;
    float pad1;
    vec2 texelSize2;
} rbuf;

void main()
{
    float entries = float(textureSize(colorMap, 0).x);
    float level = clamp(texture(levels, v_tex).r, 0.0, 1.0);
    float u = (level * (entries - 1.0) + 0.5) / entries;
    float row = v_selected > 0.5 ? 0.75 : 0.25;
    vec4 color = texture(colorMap, vec2(u, row));
    vec3 background = texture(colorMap, vec2(0.5 / entries, row)).rgb;
    vec3 shown = mix(background, color.rgb, color.a);

    float dx = texture(levels, v_tex + vec2(rbuf.texelSize.x, 0.0)).r - texture(levels, v_tex - vec2(rbuf.texelSize.x, 0.0)).r;
    float dy = texture(levels, v_tex + vec2(0.0, rbuf.texelSize.y)).r - texture(levels, v_tex - vec2(0.0, rbuf.texelSize.y)).r;
    float scale = rbuf.strength > 0.0 ? 1.0 / (rbuf.strength * 100.0) : 0.0;
    vec3 normal = normalize(vec3(-dx * scale, -dy * scale, 1.0));
    float light = clamp(dot(normal, normalize(rbuf.lightDirection)) / 0.57735, 0.0, 2.0);
    fragColor = vec4(clamp(shown * light, 0.0, 1.0), 1.0);
}
