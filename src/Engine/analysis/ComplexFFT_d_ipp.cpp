#include "Engine/analysis/ComplexFFT_d_ipp.h"

#include "Engine/analysis/FFTRealCore.h"
#include "core/Logger.h"
#include "platform/vector/VectorStatus.h"

ComplexFFT_d_ipp::ComplexFFT_d_ipp(int hint) : hint(hint) {}

void ComplexFFT_d_ipp::init(int requestedSize, bool scaleForward)
{
    size = requestedSize;
    isPowerOfTwo = requestedSize > 0 && (requestedSize & (requestedSize - 1)) == 0;
    const auto scaling = scaleForward ? vec::FftScaling::DivForwardByN : vec::FftScaling::NoScaling;
    // Only the plan in use holds memory.
    fft.reset();
    dft.reset();
    const bool inRange = requestedSize >= 1 && requestedSize <= vec::ComplexDftPlan::kMaxLength;
    if (isPowerOfTwo) {
        if (!inRange) {
            logErrorf("ippsFFTGetSize_C_64fc returned status code: %i", int(vec::SizeErr));
            return;
        }
        if (!fft.init(requestedSize, scaling))
            logErrorf("Init complex fft for order %i failed. Status code: %i",
                      FFTRealCore<double>::orderFor(requestedSize), int(vec::MemAllocErr));
        return;
    }
    if (!inRange) {
        logErrorf("ippsDFTGetSize_C_64fc returned status code: %i", int(vec::SizeErr));
        return;
    }
    if (!dft.init(requestedSize, scaling))
        logErrorf("Init complex dft for size %i failed. Status code: %i", requestedSize, int(vec::MemAllocErr));
}

void ComplexFFT_d_ipp::forward(const std::complex<double>* input, std::complex<double>* output)
{
    if (isPowerOfTwo)
        fft.forward(input, output);
    else
        dft.forward(input, output);
}

int ComplexFFT_d_ipp::getSize() const
{
    return (isPowerOfTwo ? fft.isValid() : dft.isValid()) ? size : 0;
}
