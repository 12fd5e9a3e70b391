#version 440
// One filled disc per instance: the template is the unit disc (centre, then twelve rim points),
// scaled by the radius in NDC around the transformed centre.
layout(location = 0) in vec2 corner;   // template position on the unit disc
layout(location = 1) in vec3 particle; // centre x, y and weight
layout(location = 0) out float v_radius; // 0 at the centre, 1 on the rim
layout(location = 1) out float v_weight;
layout(location = 2) out float v_fade;   // fraction of the radius over which the edge fades

layout(std140, binding = 0) uniform vertexBlock {
    mat4 mvp;
    vec2 halfSizeNdc;
    float particleParam;
    float reserved;
} vu;

void main()
{
    vec4 centre = vu.mvp * vec4(particle.xy, 0.0, 1.0);
    gl_Position = centre + vec4(corner * vu.halfSizeNdc * centre.w, 0.0, 0.0);
#if defined(QSHADER_SPIRV)
    // Vulkan's normalised device y points down.
    gl_Position.y = -gl_Position.y;
#endif
    v_radius = length(corner);
    v_weight = particle.z;
    v_fade = vu.particleParam;
}
