#pragma once
// Raw aligned memory of the vector layer: every sample vector, FFT buffer and work area starts on
// a 64-byte boundary so that the widest vector instructions can load it whole.
//
// Thread contract: reentrant; any thread may allocate and free (the C heap is thread-safe).

#include <cstddef>

namespace vec {

/// Alignment in bytes of every block from alignedMalloc.
inline constexpr std::size_t kAlignment = 64;

/// A block of `bytes` bytes aligned to kAlignment, uninitialised; none (nullptr) when bytes <= 0
/// or when the heap has no room. The byte count is an int, as everywhere in this layer.
void* alignedMalloc(int bytes) noexcept;

/// Typed forms: `count` floats / doubles (none when count <= 0 or count * element size
/// does not fit an int).
float* alignedMallocFloat(int count) noexcept;
double* alignedMallocDouble(int count) noexcept;

/// Releases a block from alignedMalloc (or its typed forms); none is ignored.
void alignedFree(void* block) noexcept;

} // namespace vec
