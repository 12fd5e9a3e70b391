#pragma once
// VecOpsTesterFloat: the vector-operation tester in single precision, with the float-to-16-bit
// conversions as its own test.

#include "Engine/analysis/VecOps_Base.h"
#include "Engine/analysis/VecOps_Ipp.h"
#include "benchmark/VecOpsTester.h"
#include "platform/vector/aligned_allocator.h"

class VecOpsTesterFloat : public VecOpsTester<VecOps_Base, VecOps_Ipp, float, aligned_vector<float>>
{
public:
    /// "floats to short conversion" (x 32767 truncated against x 32768 rounded and saturated), then
    /// "short to float conversion" of each side's own 16-bit result.
    void testConvertFloatToShort() override;
};
