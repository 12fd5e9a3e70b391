#version 440
// The interpolated vertex colour (straight alpha).
layout(location = 0) in vec4 v_color;
layout(location = 0) out vec4 fragColor;

void main()
{
    fragColor = v_color;
}
