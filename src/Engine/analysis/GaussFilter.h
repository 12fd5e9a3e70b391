#pragma once
// GaussFilter: a GaussFilterBaseDotProduct with its own scratch for the mirrored ends.
// Threads: one thread at a time.

#include "Engine/analysis/GaussFilterBaseDotProduct.h"

class GaussFilter : public GaussFilterBaseDotProduct
{
public:
    ~GaussFilter() override = default;

    void smooth(const float* input, int length, aligned_vector<float>& output) { apply(input, length, scratch, output); }

private:
    aligned_vector<float> scratch;
};
