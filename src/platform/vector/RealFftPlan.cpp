#include "platform/vector/RealFftPlan.h"

#include "platform/vector/AlignedMemory.h"
#include "platform/vector/FftwPlanner.h"
#include "platform/vector/VectorOps.h"

#include <fftw3.h>

#include <cstdint>
#include <cstring>
#include <mutex>

namespace RealFftPlanImpl {

template <typename T>
struct Fftw;

template <>
struct Fftw<float>
{
    using Plan = fftwf_plan;
    using Complex = fftwf_complex;
    static Plan planR2C(int n, float* in, Complex* out, unsigned flags) { return fftwf_plan_dft_r2c_1d(n, in, out, flags); }
    static Plan planC2R(int n, Complex* in, float* out, unsigned flags) { return fftwf_plan_dft_c2r_1d(n, in, out, flags); }
    static void r2c(Plan p, float* in, Complex* out) { fftwf_execute_dft_r2c(p, in, out); }
    static void c2r(Plan p, Complex* in, float* out) { fftwf_execute_dft_c2r(p, in, out); }
    static void destroy(Plan p) { fftwf_destroy_plan(p); }
    static int alignmentOf(const float* p) { return fftwf_alignment_of(const_cast<float*>(p)); }
};

template <>
struct Fftw<double>
{
    using Plan = fftw_plan;
    using Complex = fftw_complex;
    static Plan planR2C(int n, double* in, Complex* out, unsigned flags) { return fftw_plan_dft_r2c_1d(n, in, out, flags); }
    static Plan planC2R(int n, Complex* in, double* out, unsigned flags) { return fftw_plan_dft_c2r_1d(n, in, out, flags); }
    static void r2c(Plan p, double* in, Complex* out) { fftw_execute_dft_r2c(p, in, out); }
    static void c2r(Plan p, Complex* in, double* out) { fftw_execute_dft_c2r(p, in, out); }
    static void destroy(Plan p) { fftw_destroy_plan(p); }
    static int alignmentOf(const double* p) { return fftw_alignment_of(const_cast<double*>(p)); }
};

inline bool overlaps(const void* a, std::size_t aBytes, const void* b, std::size_t bBytes)
{
    const auto a0 = reinterpret_cast<std::uintptr_t>(a);
    const auto b0 = reinterpret_cast<std::uintptr_t>(b);
    return a0 < b0 + bBytes && b0 < a0 + aBytes;
}

} // namespace RealFftPlanImpl

namespace vec {

template <typename T>
struct RealFftPlan<T>::Impl
{
    using F = RealFftPlanImpl::Fftw<T>;
    using Complex = typename F::Complex;

    int order = 0;
    int n = 0;
    int bins = 0; // n/2 + 1 complex outputs of the real transform
    T scale = 1;  // applied to the forward result
    typename F::Plan forwardPlan = nullptr;
    typename F::Plan inversePlan = nullptr;
    T* real = nullptr;      // n values, 64-byte aligned
    T* spectrum = nullptr;  // 2 * bins values, 64-byte aligned

    ~Impl()
    {
        {
            std::lock_guard<std::mutex> lock(FftwPlanner::mutex());
            if (forwardPlan)
                F::destroy(forwardPlan);
            if (inversePlan)
                F::destroy(inversePlan);
        }
        alignedFree(real);
        alignedFree(spectrum);
    }

    Complex* spectrumC() { return reinterpret_cast<Complex*>(spectrum); }

    // Whether a caller's array may stand in for one of the plan's own arrays.
    static bool sameAlignment(const T* p) { return F::alignmentOf(p) == 0; }

    // Forward transform of n values at src into `spectrum`.
    void forwardIntoSpectrum(const T* src)
    {
        if (sameAlignment(src)) {
            // An out-of-place real-to-complex plan leaves its input as it was.
            F::r2c(forwardPlan, const_cast<T*>(src), spectrumC());
        } else {
            std::memcpy(real, src, sizeof(T) * std::size_t(n));
            F::r2c(forwardPlan, real, spectrumC());
        }
        if (scale != T(1))
            mulC(spectrum, scale, 2 * bins);
    }

    // Inverse transform of `spectrum` (destroyed) into n values at dst.
    void inverseFromSpectrum(T* dst)
    {
        if (sameAlignment(dst)) {
            F::c2r(inversePlan, spectrumC(), dst);
        } else {
            F::c2r(inversePlan, spectrumC(), real);
            std::memcpy(dst, real, sizeof(T) * std::size_t(n));
        }
    }
};

template <typename T>
RealFftPlan<T>::RealFftPlan() = default;

template <typename T>
RealFftPlan<T>::~RealFftPlan() = default;

template <typename T>
bool RealFftPlan<T>::init(int order, FftScaling scaling)
{
    impl.reset();
    if (order < 0 || order > kMaxOrder)
        return false;
    auto p = std::make_unique<Impl>();
    p->order = order;
    p->n = 1 << order;
    p->bins = p->n / 2 + 1;
    p->scale = scaling == FftScaling::DivForwardByN ? T(1) / T(p->n) : T(1);
    p->real = static_cast<T*>(alignedMalloc(int(sizeof(T)) * p->n));
    p->spectrum = static_cast<T*>(alignedMalloc(int(sizeof(T)) * 2 * p->bins));
    if (!p->real || !p->spectrum)
        return false;
    {
        std::lock_guard<std::mutex> lock(FftwPlanner::mutex());
        const unsigned flags = FftwPlanner::flagsFor(p->n);
        p->forwardPlan = Impl::F::planR2C(p->n, p->real, p->spectrumC(), flags);
        p->inversePlan = Impl::F::planC2R(p->n, p->spectrumC(), p->real, flags);
    }
    if (!p->forwardPlan || !p->inversePlan)
        return false;
    impl = std::move(p);
    return true;
}

template <typename T>
void RealFftPlan<T>::reset()
{
    impl.reset();
}

template <typename T>
bool RealFftPlan<T>::isValid() const
{
    return impl != nullptr;
}

template <typename T>
int RealFftPlan<T>::size() const
{
    return impl ? impl->n : 0;
}

template <typename T>
int RealFftPlan<T>::order() const
{
    return impl ? impl->order : 0;
}

template <typename T>
void RealFftPlan<T>::forwardCCS(const T* src, T* dst)
{
    if (!impl || !src || !dst)
        return;
    Impl& p = *impl;
    const std::size_t outBytes = sizeof(T) * 2 * std::size_t(p.bins);
    if (Impl::sameAlignment(src) && Impl::sameAlignment(dst)
        && !RealFftPlanImpl::overlaps(src, sizeof(T) * std::size_t(p.n), dst, outBytes)) {
        // The packed CCS layout is exactly FFTW's half-complex output array.
        Impl::F::r2c(p.forwardPlan, const_cast<T*>(src), reinterpret_cast<typename Impl::Complex*>(dst));
        if (p.scale != T(1))
            mulC(dst, p.scale, 2 * p.bins);
        return;
    }
    p.forwardIntoSpectrum(src);
    std::memcpy(dst, p.spectrum, outBytes);
}

template <typename T>
void RealFftPlan<T>::inverseCCS(const T* src, T* dst)
{
    if (!impl || !src || !dst)
        return;
    Impl& p = *impl;
    // FFTW's complex-to-real transforms overwrite their input: work on a copy.
    std::memcpy(p.spectrum, src, sizeof(T) * 2 * std::size_t(p.bins));
    p.inverseFromSpectrum(dst);
}

template <typename T>
void RealFftPlan<T>::forwardPerm(const T* src, T* dst)
{
    if (!impl || !src || !dst)
        return;
    Impl& p = *impl;
    p.forwardIntoSpectrum(src);
    const int n = p.n;
    if (n == 1) {
        dst[0] = p.spectrum[0];
        return;
    }
    dst[0] = p.spectrum[0];
    dst[1] = p.spectrum[n]; // Re X[n/2]
    std::memcpy(dst + 2, p.spectrum + 2, sizeof(T) * std::size_t(n - 2));
}

template <typename T>
void RealFftPlan<T>::inversePerm(const T* src, T* dst)
{
    if (!impl || !src || !dst)
        return;
    Impl& p = *impl;
    const int n = p.n;
    if (n == 1) {
        p.spectrum[0] = src[0];
        p.spectrum[1] = 0;
    } else {
        const T dc = src[0];
        const T nyquist = src[1];
        std::memmove(p.spectrum + 2, src + 2, sizeof(T) * std::size_t(n - 2));
        p.spectrum[0] = dc;
        p.spectrum[1] = 0;
        p.spectrum[n] = nyquist;
        p.spectrum[n + 1] = 0;
    }
    p.inverseFromSpectrum(dst);
}

template class RealFftPlan<float>;
template class RealFftPlan<double>;

} // namespace vec
