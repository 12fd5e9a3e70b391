#pragma once
// ScratchPool: temporary double vectors for the tone generator's renderers, handed out by
// nesting depth, so nested renderers never share a vector and the vectors are reused from block
// to block (after the first blocks a render allocates nothing).
//
// Use through Lease: `ScratchPool::Lease v(pool, count);` gives v.data() with count values and
// gives the vector back when the lease ends (also on an exception).
// Threads: one per generator, used by the thread that renders it.

#include "platform/vector/aligned_allocator.h"

#include <vector>

class ScratchPool
{
public:
    class Lease
    {
    public:
        Lease(ScratchPool& pool, unsigned count) : pool(pool), vector(pool.acquire(count)) {}
        ~Lease() { pool.release(); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        double* data() const { return vector; }

    private:
        ScratchPool& pool;
        double* vector;
    };

    /// Back to depth 1 (no vector lent); the vectors are kept.
    void rewind() { depth = 1; }
    int getDepth() const { return depth; }

private:
    double* acquire(unsigned count)
    {
        if (vectors.size() < static_cast<size_t>(depth))
            vectors.resize(static_cast<size_t>(depth));
        aligned_vector<double>& v = vectors[static_cast<size_t>(depth - 1)];
        if (v.size() < count)
            v.resize(count);
        ++depth;
        return v.data();
    }
    void release() { --depth; }

    std::vector<aligned_vector<double>> vectors;
    int depth = 1;
};
