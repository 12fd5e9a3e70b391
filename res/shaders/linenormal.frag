#version 440
// The colour of a thick line: solid up to aaWidth of the half width, faded out towards aaParam.
// Baked three times: plain (antialiased), with LINE_HARD_EDGE (no fade: solid up to the middle of
// the fade, nothing beyond), and with LINE_COLOR_TEXTURE (the colour from row rowCoord of the
// colour texture, antialiased like the plain one).
layout(location = 0) in float v_across;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 1) uniform fragmentBlock {
    vec4 color;
    float aaWidth;
    float aaParam;
    float rowCoord;
    float reserved;
} fu;

#if defined(LINE_COLOR_TEXTURE)
layout(binding = 2) uniform sampler2D colorTexture;
#endif

void main()
{
    float t = abs(v_across);
#if defined(LINE_HARD_EDGE)
    float coverage = t <= 0.5 * (fu.aaWidth + fu.aaParam) ? 1.0 : 0.0;
#else
    float coverage = 1.0 - smoothstep(fu.aaWidth, fu.aaParam, t);
#endif
#if defined(LINE_COLOR_TEXTURE)
    vec4 c = texture(colorTexture, vec2(0.5, fu.rowCoord));
#else
    vec4 c = fu.color;
#endif
    fragColor = vec4(c.rgb, c.a * coverage);
}
