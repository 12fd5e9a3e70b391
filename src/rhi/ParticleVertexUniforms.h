#pragma once
// The vertex-stage uniform block of a particle sink's buffer set (80 bytes, std140).
struct ParticleVertexUniforms
{
    float mvp[16];         ///< column-major transform of the disc centres
    float halfSizeNdc[2];  ///< disc radius in NDC along x and y
    float particleParam;   ///< the fraction of the radius over which the disc's edge fades
    float reserved;
};
static_assert(sizeof(ParticleVertexUniforms) == 80, "the particle sink's vertex uniform block");
