#version 440
// One rectangular outline per instance: corners 0 to 3 are the outer top left, top right, bottom
// left and bottom right; 4 to 7 the inner ones, moved inside by the thickness but never past the
// frame's centre (a frame thinner than two thicknesses is filled).
layout(location = 0) in vec4 outer;     // left, top, right, bottom in normalised device coordinates
layout(location = 1) in vec2 thickness; // along x and y, normalised device units
layout(location = 2) in vec4 color;
layout(location = 0) out vec4 v_color;

void main()
{
    int corner = gl_VertexIndex;
    bool right = (corner & 1) != 0;
    bool bottom = (corner & 2) != 0;
    float x = right ? outer.z : outer.x;
    float y = bottom ? outer.w : outer.y;
    if (corner >= 4) {
        float cx = 0.5 * (outer.x + outer.z);
        float cy = 0.5 * (outer.y + outer.w);
        float towardsCentreX = cx >= x ? 1.0 : -1.0;
        float towardsCentreY = cy >= y ? 1.0 : -1.0;
        x += towardsCentreX * min(thickness.x, abs(cx - x));
        y += towardsCentreY * min(thickness.y, abs(cy - y));
    }
    gl_Position = vec4(x, y, 0.0, 1.0);
#if defined(QSHADER_SPIRV)
    gl_Position.y = -gl_Position.y;
#endif
    v_color = color;
}
