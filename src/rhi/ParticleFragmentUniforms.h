#pragma once
// The fragment-stage uniform block of a particle sink's buffer set (16 bytes): the disc colour,
// red, green, blue, alpha in 0..1.
struct ParticleFragmentUniforms
{
    float color[4];
};
static_assert(sizeof(ParticleFragmentUniforms) == 16, "the particle sink's fragment uniform block");
