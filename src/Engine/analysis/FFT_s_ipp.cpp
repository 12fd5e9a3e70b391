#include "Engine/analysis/FFT_s_ipp.h"

FFT_s_ipp::FFT_s_ipp(int hint) : hint(hint), core(false, "ippsFFTGetSize_R_32f") {}

void FFT_s_ipp::init(int size, bool scaleForward) { core.init(size, scaleForward); }
void FFT_s_ipp::forward(const float* input, float* output) { core.forward(input, output); }
void FFT_s_ipp::inverse(const float* input, float* output) { core.inverse(input, output); }
void FFT_s_ipp::forwardMagnitude(const float* input, float* output) { core.forwardMagnitude(input, output); }
void FFT_s_ipp::forwardMagnitudeInPlace(const float* input, float* output)
{
    core.forwardMagnitudeInPlace(input, output);
}
int FFT_s_ipp::getSize() const { return core.getSize(); }
