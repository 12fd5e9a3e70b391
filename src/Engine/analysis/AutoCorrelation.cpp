#include "Engine/analysis/AutoCorrelation.h"

#include "Engine/analysis/AutoCorrelationFFT_s.h"
#include "Engine/analysis/AutoCorrelationIpp.h"

double AutoCorrelation::computeDouble(const double* input, double* output)
{
    (void)input;
    (void)output;
    return 0.0;
}

float AutoCorrelation::computeFloat(const float* input, float* output)
{
    (void)input;
    (void)output;
    return 0.0f;
}

float AutoCorrelation::computeFromPower(const float* power, float* output)
{
    (void)power;
    (void)output;
    return 0.0f;
}

std::unique_ptr<AutoCorrelation> createAutoCorrelation(int type)
{
    switch (type) {
    case 0:
    case 2:
        return std::make_unique<AutoCorrelationFFT_s>();
    case 1:
        return std::make_unique<AutoCorrelationIpp>();
    default:
        return nullptr;
    }
}
