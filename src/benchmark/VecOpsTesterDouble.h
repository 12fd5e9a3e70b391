#pragma once
// VecOpsTesterDouble: the vector-operation tester in double precision, with mean and standard
// deviation of normally distributed values as its own test.

#include "Engine/analysis/VecOps_Base.h"
#include "Engine/analysis/VecOps_Ipp.h"
#include "benchmark/VecOpsTester.h"
#include "platform/vector/aligned_allocator.h"

class VecOpsTesterDouble : public VecOpsTester<VecOps_Base, VecOps_Ipp, double, aligned_vector<double>>
{
public:
    /// "mean std dev" twice: values of mean 0 and deviation 1, then of mean 1 and deviation 0.2.
    void testMeanStdDev() override;
};
