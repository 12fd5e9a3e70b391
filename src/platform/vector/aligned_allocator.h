#pragma once
// aligned_allocator<T>: the allocator of every sample vector (float, double, int, int16 and
// byte elements). Its blocks come from vec::alignedMalloc, so element 0 is 64-byte aligned; an
// aligned vector behaves as a std::vector in every other respect (growth, value-initialised new
// elements, iterators).
//
//   allocate(0)                        -> nullptr
//   allocate(n), n >= 2^62             -> std::length_error
//                                         "aligned_allocator<T>::allocate() - Integer overflow."
//   n * sizeof(T) beyond INT_MAX bytes -> std::bad_alloc (the aligned heap counts bytes in an int)
//   heap exhausted                     -> std::bad_alloc
//
// Note: std::vector checks its own max_size() (PTRDIFF_MAX / sizeof(T)) before it asks the
// allocator, so a float vector resized past 2^61 elements throws the vector's own length_error.
//
// Thread contract: stateless; instances compare equal, any thread may use any instance.

#include "platform/vector/AlignedMemory.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

template <typename T>
class aligned_allocator
{
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using propagate_on_container_move_assignment = std::true_type;
    using is_always_equal = std::true_type;

    template <typename U>
    struct rebind
    {
        using other = aligned_allocator<U>;
    };

    aligned_allocator() noexcept = default;
    template <typename U>
    aligned_allocator(const aligned_allocator<U>&) noexcept
    {
    }

    [[nodiscard]] T* allocate(std::size_t n)
    {
        if (n == 0)
            return nullptr;
        if (n >= (std::size_t(1) << 62))
            throw std::length_error("aligned_allocator<T>::allocate() - Integer overflow.");
        if (n > std::size_t(INT_MAX) / sizeof(T))
            throw std::bad_alloc();
        void* block = vec::alignedMalloc(static_cast<int>(n * sizeof(T)));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* p, std::size_t) noexcept { vec::alignedFree(p); }

    template <typename U>
    bool operator==(const aligned_allocator<U>&) const noexcept
    {
        return true;
    }
};

/// A std::vector whose storage starts on a 64-byte boundary ("aligned float vector" etc.).
template <typename T>
using aligned_vector = std::vector<T, aligned_allocator<T>>;
