#version 440
// Straight-alpha images: the texel's colour, alpha = texel alpha × opacity.
// The texture holds QImage's 32-bit ARGB pixels, so its red channel carries blue: read .bgra.
layout(location = 0) in vec2 v_tex;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 mvp;
    float opacity;
    float pad0;
    float pad1;
    float pad2;
} ubuf;

layout(binding = 1) uniform sampler2D image;

void main()
{
    vec4 texel = texture(image, v_tex).bgra;
    fragColor = vec4(texel.rgb, texel.a * ubuf.opacity);
}
