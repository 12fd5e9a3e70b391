#include "Engine/analysis/FFTRealCore.h"

#include "core/Logger.h"
#include "platform/vector/VectorComplex.h"
#include "platform/vector/VectorStatus.h"

#include <cstdint>

template <typename T>
FFTRealCore<T>::FFTRealCore(bool includeNyquist, const char* getSizeFunction)
    : includeNyquist(includeNyquist), getSizeFunction(getSizeFunction)
{
}

template <typename T>
int FFTRealCore<T>::orderFor(int size)
{
    // ceil(log2(size)) in integers: the smallest order with 2^order >= size.
    int order = 0;
    while (order < 31 && (std::int64_t(1) << order) < size)
        ++order;
    return order;
}

template <typename T>
void FFTRealCore<T>::init(int requestedSize, bool scaleForward)
{
    plan.reset();
    aligned_vector<T>().swap(scratch);
    size = 0;

    // Sizes outside 1 .. 2^27 have no transform: their N (and the N + 2 values a caller would
    // size for it) would not fit an int, and a negative size has no order at all.
    if (requestedSize < 1 || requestedSize > (1 << vec::RealFftPlan<T>::kMaxOrder)) {
        logErrorf("%s returned status code: %i", getSizeFunction, int(vec::SizeErr));
        return;
    }
    const int order = orderFor(requestedSize);
    const auto scaling = scaleForward ? vec::FftScaling::DivForwardByN : vec::FftScaling::NoScaling;
    if (!plan.init(order, scaling)) {
        logErrorf("Init fft for order %i failed. Status code: %i", order, int(vec::MemAllocErr));
        return;
    }
    size = plan.size();
    scratch.assign(std::size_t(size) + 3, T(0));
}

template <typename T>
int FFTRealCore<T>::powerCount() const
{
    return includeNyquist ? size / 2 + 1 : size / 2;
}

template <typename T>
void FFTRealCore<T>::forward(const T* input, T* output)
{
    plan.forwardCCS(input, output);
}

template <typename T>
void FFTRealCore<T>::inverse(const T* input, T* output)
{
    plan.inverseCCS(input, output);
}

template <typename T>
void FFTRealCore<T>::forwardMagnitude(const T* input, T* output)
{
    if (size == 0 || !input || !output)
        return;
    plan.forwardCCS(input, scratch.data());
    vec::powerSpectrum(scratch.data(), output, powerCount());
}

template <typename T>
void FFTRealCore<T>::forwardMagnitudeInPlace(const T* input, T* output)
{
    if (size == 0 || !input || !output)
        return;
    plan.forwardCCS(input, output);
    vec::powerSpectrum(output, output, powerCount());
}

template class FFTRealCore<float>;
template class FFTRealCore<double>;
