#include "platform/vector/aligned_allocator.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace VectorAlignedAllocatorTestHelpers {

template <typename T>
bool isAligned(const T* p)
{
    return reinterpret_cast<std::uintptr_t>(p) % 64 == 0;
}

template <typename T>
void expectOverflowMessage(std::size_t n)
{
    aligned_allocator<T> alloc;
    try {
        (void)alloc.allocate(n);
        ADD_FAILURE() << "no exception for " << n;
    } catch (const std::length_error& e) {
        EXPECT_EQ(std::string(e.what()), "aligned_allocator<T>::allocate() - Integer overflow.");
    }
}

} // namespace VectorAlignedAllocatorTestHelpers

using namespace VectorAlignedAllocatorTestHelpers;

template <typename T>
class VectorAlignedAllocatorTyped : public ::testing::Test
{
};
using AllocatorElementTypes = ::testing::Types<std::uint8_t, std::int16_t, int, float, double>;
TYPED_TEST_SUITE(VectorAlignedAllocatorTyped, AllocatorElementTypes);

TYPED_TEST(VectorAlignedAllocatorTyped, EveryBufferIs64ByteAlignedThroughGrowthAndValueInitialised)
{
    aligned_vector<TypeParam> v;
    for (int i = 0; i < 300; ++i) {
        v.push_back(TypeParam(i % 100));
        ASSERT_TRUE(isAligned(v.data())) << "after " << v.size() << " elements";
    }
    v.resize(1000);
    EXPECT_TRUE(isAligned(v.data()));
    for (std::size_t i = 300; i < v.size(); ++i)
        ASSERT_EQ(v[i], TypeParam(0)) << i;
    aligned_vector<TypeParam> copy = v;
    EXPECT_TRUE(isAligned(copy.data()));
    EXPECT_EQ(copy, v);
}

TYPED_TEST(VectorAlignedAllocatorTyped, ImpossibleCountsThrowTheOverflowMessage)
{
    expectOverflowMessage<TypeParam>(std::size_t(1) << 62);
    expectOverflowMessage<TypeParam>(SIZE_MAX);
}

TYPED_TEST(VectorAlignedAllocatorTyped, ByteCountsBeyondIntFailWithBadAlloc)
{
    // The count itself is below 2^62, but its byte size does not fit the heap's int count; for
    // double, n * 8 would even wrap size_t without the guard.
    aligned_allocator<TypeParam> alloc;
    const std::size_t justTooMany = std::size_t(INT_MAX) / sizeof(TypeParam) + 1;
    EXPECT_THROW((void)alloc.allocate(justTooMany), std::bad_alloc);
    EXPECT_THROW((void)alloc.allocate((std::size_t(1) << 62) - 1), std::bad_alloc);
    EXPECT_EQ(alloc.allocate(0), nullptr);
}

TEST(VectorAlignedAllocator, OverflowPropagatesThroughAVector)
{
    // std::vector asks the allocator for byte vectors of this count (its own limit lies above).
    aligned_vector<std::uint8_t> bytes;
    try {
        bytes.reserve(std::size_t(1) << 62);
        ADD_FAILURE() << "no exception";
    } catch (const std::length_error& e) {
        EXPECT_EQ(std::string(e.what()), "aligned_allocator<T>::allocate() - Integer overflow.");
    }
    EXPECT_TRUE(bytes.empty());
}

TEST(VectorAlignedAllocator, RawBlocksRefuseEmptyAndOversizedRequests)
{
    EXPECT_EQ(vec::alignedMalloc(0), nullptr);
    EXPECT_EQ(vec::alignedMalloc(-5), nullptr);
    EXPECT_EQ(vec::alignedMallocFloat(INT_MAX / 4 + 1), nullptr);
    EXPECT_EQ(vec::alignedMallocDouble(-1), nullptr);
    for (int bytes : {1, 63, 64, 65, 1000}) {
        void* p = vec::alignedMalloc(bytes);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(isAligned(static_cast<char*>(p)));
        vec::alignedFree(p);
    }
    vec::alignedFree(nullptr);
}
