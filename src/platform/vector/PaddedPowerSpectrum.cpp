#include "platform/vector/PaddedPowerSpectrum.h"

#include "platform/vector/AlignedMemory.h"
#include "platform/vector/FftwPlanner.h"

#include <fftw3.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace vec {

struct PaddedPowerSpectrum::Impl
{
    int n = 0;       // N
    int quarter = 0; // L = N/4
    int eighth = 0;  // H = N/8
    fftwf_plan evenPlan = nullptr; // r2c L: bins 4m
    fftwf_plan oddPlan = nullptr;  // c2c L: bins 4m+1 and 4m+3
    fftwf_plan twoPlan = nullptr;  // c2c H: bins 4m+2
    float* x = nullptr;         // L real samples
    float* evenOut = nullptr;   // L/2 + 1 complex
    float* oddIn = nullptr;     // L complex
    float* oddOut = nullptr;    // L complex
    float* twoIn = nullptr;     // H complex
    float* twoOut = nullptr;    // H complex
    float* oddRe = nullptr;     // cos(2 pi n / N), n < L
    float* oddIm = nullptr;     // -sin(2 pi n / N)
    float* twoRe = nullptr;     // cos(4 pi n / N), n < H
    float* twoIm = nullptr;     // -sin(4 pi n / N)
    float* evenPower = nullptr; // L/2 powers
    float* oddPower = nullptr;  // L powers
    float* twoPower = nullptr;  // H powers
    float* pairIn = nullptr;    // L complex: x + i y, for computeWithSecond
    float* pairOut = nullptr;   // L complex

    ~Impl()
    {
        {
            std::lock_guard<std::mutex> lock(FftwPlanner::mutex());
            for (fftwf_plan p : {evenPlan, oddPlan, twoPlan}) {
                if (p)
                    fftwf_destroy_plan(p);
            }
        }
        for (float* p : {x, evenOut, oddIn, oddOut, twoIn, twoOut, oddRe, oddIm, twoRe, twoIm, evenPower, oddPower, twoPower, pairIn, pairOut})
            alignedFree(p);
    }

    bool allocate()
    {
        x = alignedMallocFloat(quarter);
        evenOut = alignedMallocFloat(quarter + 2);
        oddIn = alignedMallocFloat(2 * quarter);
        oddOut = alignedMallocFloat(2 * quarter);
        twoIn = alignedMallocFloat(2 * eighth);
        twoOut = alignedMallocFloat(2 * eighth);
        oddRe = alignedMallocFloat(quarter);
        oddIm = alignedMallocFloat(quarter);
        twoRe = alignedMallocFloat(eighth);
        twoIm = alignedMallocFloat(eighth);
        evenPower = alignedMallocFloat(quarter / 2);
        oddPower = alignedMallocFloat(quarter);
        twoPower = alignedMallocFloat(eighth);
        pairIn = alignedMallocFloat(2 * quarter);
        pairOut = alignedMallocFloat(2 * quarter);
        for (float* p : {x, evenOut, oddIn, oddOut, twoIn, twoOut, oddRe, oddIm, twoRe, twoIm, evenPower, oddPower, twoPower,
                         pairIn, pairOut}) {
            if (!p)
                return false;
        }
        return true;
    }

    // The input into x, then the inputs of the odd bins' and the bins 8j+2 transforms.
    void takeInput(const float* input)
    {
        const int l = quarter;
        const int h = eighth;
        float* __restrict xs = x;
        float* __restrict odd = oddIn;
        float* __restrict two = twoIn;
        const float* __restrict re1 = oddRe;
        const float* __restrict im1 = oddIm;
        const float* __restrict re2 = twoRe;
        const float* __restrict im2 = twoIm;
        if (input != xs) {
            for (int k = 0; k < l; ++k)
                xs[k] = input[k];
        }
        for (int k = 0; k < l; ++k) {
            odd[2 * k] = xs[k] * re1[k];
            odd[2 * k + 1] = xs[k] * im1[k];
        }
        // (c + i s)(a - i b): the second half of the block enters one quarter turn later.
        for (int k = 0; k < h; ++k) {
            const float a = xs[k];
            const float b = xs[k + h];
            two[2 * k] = re2[k] * a + im2[k] * b;
            two[2 * k + 1] = im2[k] * a - re2[k] * b;
        }
    }

    // The odd and 8j+2 transforms and their powers, then all of them woven into bin order with the
    // even powers already in evenPower; each loop is a plain pass the compiler vectorises.
    void finish(float* power, float floor)
    {
        fftwf_execute(oddPlan);
        fftwf_execute(twoPlan);
        const int l = quarter;
        const int h = eighth;
        const float* __restrict odd = oddOut;
        const float* __restrict two = twoOut;
        float* __restrict oddP = oddPower;
        float* __restrict twoP = twoPower;
        const float* __restrict evenP = evenPower;
        // (v < floor ? floor : v) keeps a NaN as it is.
        for (int m = 0; m < l; ++m) {
            const float v = odd[2 * m] * odd[2 * m] + odd[2 * m + 1] * odd[2 * m + 1];
            oddP[m] = v < floor ? floor : v;
        }
        for (int m = 0; m < h; ++m) {
            const float v = two[2 * m] * two[2 * m] + two[2 * m + 1] * two[2 * m + 1];
            twoP[m] = v < floor ? floor : v;
        }
        float* __restrict out = power;
        int m = 0;
#if defined(__SSE2__)
        // Sixteen bins at a time: rows of four (even, odd, 4m+2, 4m+3 powers), transposed into
        // bin order.
        for (; m + 3 < l / 2; m += 4) {
            const int j = m / 2;
            __m128 e = _mm_loadu_ps(evenP + m);
            __m128 o = _mm_loadu_ps(oddP + m);
            // twoP[j], twoP[j+1] and twoP[h-2-j], twoP[h-1-j] -> twoP[j], twoP[h-1-j], twoP[j+1], twoP[h-2-j]
            const __m128 forwards = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(twoP + j)));
            const __m128 backwards = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(twoP + h - 2 - j)));
            __m128 t = _mm_unpacklo_ps(forwards, _mm_shuffle_ps(backwards, backwards, _MM_SHUFFLE(3, 2, 0, 1)));
            const __m128 tail = _mm_loadu_ps(oddP + l - 4 - m);
            __m128 r = _mm_shuffle_ps(tail, tail, _MM_SHUFFLE(0, 1, 2, 3));
            _MM_TRANSPOSE4_PS(e, o, t, r);
            _mm_storeu_ps(out + 4 * m, e);
            _mm_storeu_ps(out + 4 * m + 4, o);
            _mm_storeu_ps(out + 4 * m + 8, t);
            _mm_storeu_ps(out + 4 * m + 12, r);
        }
#endif
        for (; m < l / 2; ++m) {
            out[4 * m] = evenP[m];
            out[4 * m + 1] = oddP[m];
            out[4 * m + 2] = m % 2 == 0 ? twoP[m / 2] : twoP[h - 1 - m / 2];
            out[4 * m + 3] = oddP[l - 1 - m];
        }
    }
};

PaddedPowerSpectrum::PaddedPowerSpectrum() = default;
PaddedPowerSpectrum::~PaddedPowerSpectrum() = default;

bool PaddedPowerSpectrum::init(int order)
{
    impl.reset();
    if (order < kMinOrder || order > kMaxOrder)
        return false;
    auto p = std::make_unique<Impl>();
    p->n = 1 << order;
    p->quarter = p->n / 4;
    p->eighth = p->n / 8;
    if (!p->allocate())
        return false;
    for (int k = 0; k < p->quarter; ++k)
        p->x[k] = 0.0f;
    for (int k = 0; k < p->quarter; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / p->n;
        p->oddRe[k] = static_cast<float>(std::cos(angle));
        p->oddIm[k] = static_cast<float>(-std::sin(angle));
    }
    for (int k = 0; k < p->eighth; ++k) {
        const double angle = 4.0 * std::numbers::pi * k / p->n;
        p->twoRe[k] = static_cast<float>(std::cos(angle));
        p->twoIm[k] = static_cast<float>(-std::sin(angle));
    }
    {
        std::lock_guard<std::mutex> lock(FftwPlanner::mutex());
        const unsigned flags = FftwPlanner::flagsFor(p->n);
        p->evenPlan = fftwf_plan_dft_r2c_1d(p->quarter, p->x, reinterpret_cast<fftwf_complex*>(p->evenOut), flags);
        p->oddPlan = fftwf_plan_dft_1d(p->quarter, reinterpret_cast<fftwf_complex*>(p->oddIn),
                                       reinterpret_cast<fftwf_complex*>(p->oddOut), FFTW_FORWARD, flags);
        p->twoPlan = fftwf_plan_dft_1d(p->eighth, reinterpret_cast<fftwf_complex*>(p->twoIn),
                                       reinterpret_cast<fftwf_complex*>(p->twoOut), FFTW_FORWARD, flags);
    }
    if (!p->evenPlan || !p->oddPlan || !p->twoPlan)
        return false;
    impl = std::move(p);
    return true;
}

void PaddedPowerSpectrum::reset()
{
    impl.reset();
}

bool PaddedPowerSpectrum::isValid() const
{
    return impl != nullptr;
}

int PaddedPowerSpectrum::size() const
{
    return impl ? impl->n : 0;
}

float* PaddedPowerSpectrum::inputBuffer()
{
    return impl ? impl->x : nullptr;
}

void PaddedPowerSpectrum::compute(const float* input, float* power, float floor)
{
    if (!impl || !input || !power)
        return;
    Impl& p = *impl;
    p.takeInput(input);
    fftwf_execute(p.evenPlan);
    const int l = p.quarter;
    const float* __restrict even = p.evenOut;
    float* __restrict evenPower = p.evenPower;
    // (v < floor ? floor : v) keeps a NaN as it is.
    for (int m = 0; m < l / 2; ++m) {
        const float v = even[2 * m] * even[2 * m] + even[2 * m + 1] * even[2 * m + 1];
        evenPower[m] = v < floor ? floor : v;
    }
    p.finish(power, floor);
}

void PaddedPowerSpectrum::computeWithSecond(const float* input, float* power, float floor, const float* second,
                                            int secondLength, float* secondPower)
{
    if (!impl || !input || !power || !second || !secondPower)
        return;
    Impl& p = *impl;
    const int l = p.quarter;
    const int length = std::clamp(secondLength, 0, l);
    p.takeInput(input);
    {
        const float* __restrict x = p.x;
        const float* __restrict y = second;
        float* __restrict z = p.pairIn;
        for (int k = 0; k < length; ++k) {
            z[2 * k] = x[k];
            z[2 * k + 1] = y[k];
        }
        for (int k = length; k < l; ++k) {
            z[2 * k] = x[k];
            z[2 * k + 1] = 0.0f;
        }
    }
    // The odd bins' plan has the same length, kind and alignment: executed on the pair's arrays.
    fftwf_execute_dft(p.oddPlan, reinterpret_cast<fftwf_complex*>(p.pairIn), reinterpret_cast<fftwf_complex*>(p.pairOut));

    // With Z the transform of x + i y, X[k] = (Z[k] + conj Z[L-k]) / 2 and
    // Y[k] = (Z[k] - conj Z[L-k]) / 2i, so that
    //   |X[k]|^2 = ((a + c)^2 + (b - d)^2) / 4,  |Y[k]|^2 = ((b + d)^2 + (a - c)^2) / 4
    // for Z[k] = a + ib and Z[L-k] = c + id (Z[L] standing for Z[0]).
    const float* z = p.pairOut;
    float* evenPower = p.evenPower;
    const auto separate = [&](int k, int j) {
        const float a = z[2 * k];
        const float b = z[2 * k + 1];
        const float c = z[2 * j];
        const float d = z[2 * j + 1];
        const float sr = a + c;
        const float si = b - d;
        const float dr = a - c;
        const float di = b + d;
        const float v = 0.25f * (sr * sr + si * si);
        if (k < l / 2)
            evenPower[k] = v < floor ? floor : v;
        secondPower[k] = 0.25f * (di * di + dr * dr);
    };
    separate(0, 0);
    int k = 1;
#if defined(__SSE2__)
    // Four bins at a time: Z[k .. k+3] forwards, Z[L-k-3 .. L-k] read forwards and turned round.
    // The same operations per bin as the scalar form, so the same floats.
    const __m128 quarterV = _mm_set1_ps(0.25f);
    const __m128 floorV = _mm_set1_ps(floor);
    for (; k + 3 < l / 2; k += 4) {
        const __m128 z0 = _mm_loadu_ps(z + 2 * k);
        const __m128 z1 = _mm_loadu_ps(z + 2 * k + 4);
        const __m128 a = _mm_shuffle_ps(z0, z1, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 b = _mm_shuffle_ps(z0, z1, _MM_SHUFFLE(3, 1, 3, 1));
        const int j = l - k - 3;
        const __m128 w0 = _mm_loadu_ps(z + 2 * j);     // Z[L-k-3], Z[L-k-2]
        const __m128 w1 = _mm_loadu_ps(z + 2 * j + 4); // Z[L-k-1], Z[L-k]
        // Bins L-k, L-k-1, L-k-2, L-k-3 in that order.
        const __m128 c = _mm_shuffle_ps(w1, w0, _MM_SHUFFLE(0, 2, 0, 2));
        const __m128 d = _mm_shuffle_ps(w1, w0, _MM_SHUFFLE(1, 3, 1, 3));
        const __m128 sr = _mm_add_ps(a, c);
        const __m128 si = _mm_sub_ps(b, d);
        const __m128 dr = _mm_sub_ps(a, c);
        const __m128 di = _mm_add_ps(b, d);
        const __m128 v = _mm_mul_ps(quarterV, _mm_add_ps(_mm_mul_ps(sr, sr), _mm_mul_ps(si, si)));
        // max(floor, v) is v for a NaN v, as the scalar form.
        _mm_storeu_ps(evenPower + k, _mm_max_ps(floorV, v));
        _mm_storeu_ps(secondPower + k, _mm_mul_ps(quarterV, _mm_add_ps(_mm_mul_ps(di, di), _mm_mul_ps(dr, dr))));
    }
#endif
    for (; k <= l / 2; ++k)
        separate(k, l - k);
    p.finish(power, floor);
}

} // namespace vec
