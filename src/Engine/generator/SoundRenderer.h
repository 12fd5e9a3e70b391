#pragma once
// SoundGeneratorPolicies::SoundRenderer: a block renderer of the tone generator's synthesis graph.
// Generators write a stream of values (render); modifiers multiply a buffer in place (apply).
// Values flow in three units: phase steps (radians per sample), cents (a cents stream multiplies
// its target by 2^(cents / 1200)) and plain factors. A renderer owns the renderers it wraps.
// reset() rewinds to sample 0.
//
// Threads: owned by one SoundGenerator and run on the thread that renders it; no locks. After the
// first blocks no renderer allocates (temporary vectors come from the generator's ScratchPool).

#include "Engine/generator/ScratchPool.h"

#include <memory>

namespace SoundGeneratorPolicies {

class SoundRenderer
{
public:
    explicit SoundRenderer(ScratchPool* pool) : pool(pool) {}
    virtual ~SoundRenderer() = default;
    SoundRenderer(const SoundRenderer&) = delete;
    SoundRenderer& operator=(const SoundRenderer&) = delete;

    virtual void reset() {}
    /// Writes count values into dst.
    virtual void render(double* dst, unsigned count) = 0;
    /// Multiplies dst in place; generators do nothing.
    virtual void apply(double* dst, unsigned count)
    {
        (void)dst;
        (void)count;
    }

protected:
    ScratchPool* pool; // the generator's, not owned
};

using RendererPtr = std::unique_ptr<SoundRenderer>;

} // namespace SoundGeneratorPolicies
