#include "platform/vector/AlignedMemory.h"

#include <climits>
#include <cstdlib>

namespace vec {

void* alignedMalloc(int bytes) noexcept
{
    if (bytes <= 0)
        return nullptr;
    // aligned_alloc wants a multiple of the alignment; round up in size_t (no int overflow).
    const std::size_t rounded = (std::size_t(bytes) + kAlignment - 1) / kAlignment * kAlignment;
    return std::aligned_alloc(kAlignment, rounded);
}

float* alignedMallocFloat(int count) noexcept
{
    if (count <= 0 || count > INT_MAX / int(sizeof(float)))
        return nullptr;
    return static_cast<float*>(alignedMalloc(count * int(sizeof(float))));
}

double* alignedMallocDouble(int count) noexcept
{
    if (count <= 0 || count > INT_MAX / int(sizeof(double)))
        return nullptr;
    return static_cast<double*>(alignedMalloc(count * int(sizeof(double))));
}

void alignedFree(void* block) noexcept
{
    std::free(block);
}

} // namespace vec
