#include "Engine/analysis/FFT_d_ipp.h"

FFT_d_ipp::FFT_d_ipp(int hint) : hint(hint), core(true, "ippsFFTGetSize_R_64f") {}

void FFT_d_ipp::init(int size, bool scaleForward) { core.init(size, scaleForward); }
void FFT_d_ipp::forward(const double* input, double* output) { core.forward(input, output); }
void FFT_d_ipp::inverse(const double* input, double* output) { core.inverse(input, output); }
void FFT_d_ipp::forwardMagnitude(const double* input, double* output) { core.forwardMagnitude(input, output); }
void FFT_d_ipp::forwardMagnitudeInPlace(const double* input, double* output)
{
    core.forwardMagnitudeInPlace(input, output);
}
int FFT_d_ipp::getSize() const { return core.getSize(); }
