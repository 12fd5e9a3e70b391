#include "platform/vector/PaddedPowerSpectrum.h"

#include "platform/vector/AlignedMemory.h"
#include "platform/vector/FftwPlanner.h"

#include <fftw3.h>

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

    ~Impl()
    {
        {
            std::lock_guard<std::mutex> lock(FftwPlanner::mutex());
            for (fftwf_plan p : {evenPlan, oddPlan, twoPlan}) {
                if (p)
                    fftwf_destroy_plan(p);
            }
        }
        for (float* p : {x, evenOut, oddIn, oddOut, twoIn, twoOut, oddRe, oddIm, twoRe, twoIm, evenPower, oddPower, twoPower})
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
        for (float* p : {x, evenOut, oddIn, oddOut, twoIn, twoOut, oddRe, oddIm, twoRe, twoIm, evenPower, oddPower, twoPower}) {
            if (!p)
                return false;
        }
        return true;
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
    const int l = p.quarter;
    const int h = p.eighth;
    float* __restrict x = p.x;
    float* __restrict oddIn = p.oddIn;
    float* __restrict twoIn = p.twoIn;
    const float* __restrict oddRe = p.oddRe;
    const float* __restrict oddIm = p.oddIm;
    const float* __restrict twoRe = p.twoRe;
    const float* __restrict twoIm = p.twoIm;

    if (input != x) {
        for (int k = 0; k < l; ++k)
            x[k] = input[k];
    }
    for (int k = 0; k < l; ++k) {
        oddIn[2 * k] = x[k] * oddRe[k];
        oddIn[2 * k + 1] = x[k] * oddIm[k];
    }
    // (c + i s)(a - i b): the second half of the block enters one quarter turn later.
    for (int k = 0; k < h; ++k) {
        const float a = x[k];
        const float b = x[k + h];
        twoIn[2 * k] = twoRe[k] * a + twoIm[k] * b;
        twoIn[2 * k + 1] = twoIm[k] * a - twoRe[k] * b;
    }
    fftwf_execute(p.evenPlan);
    fftwf_execute(p.oddPlan);
    fftwf_execute(p.twoPlan);

    // The powers of each transform in order (bins 4m, 4m+1 and 8j+2 / 8j+6), then woven into bin
    // order; each loop is a plain pass the compiler vectorises.
    const float* __restrict even = p.evenOut;
    const float* __restrict odd = p.oddOut;
    const float* __restrict two = p.twoOut;
    float* __restrict evenPower = p.evenPower;
    float* __restrict oddPower = p.oddPower;
    float* __restrict twoPower = p.twoPower;
    // (p < floor ? floor : p) keeps a NaN as it is.
    for (int m = 0; m < l / 2; ++m) {
        const float v = even[2 * m] * even[2 * m] + even[2 * m + 1] * even[2 * m + 1];
        evenPower[m] = v < floor ? floor : v;
    }
    for (int m = 0; m < l; ++m) {
        const float v = odd[2 * m] * odd[2 * m] + odd[2 * m + 1] * odd[2 * m + 1];
        oddPower[m] = v < floor ? floor : v;
    }
    for (int m = 0; m < h; ++m) {
        const float v = two[2 * m] * two[2 * m] + two[2 * m + 1] * two[2 * m + 1];
        twoPower[m] = v < floor ? floor : v;
    }
    float* __restrict out = power;
    for (int j = 0; j < h / 2; ++j) {
        out[8 * j + 2] = twoPower[j];
        out[8 * j + 6] = twoPower[h - 1 - j];
    }
    for (int m = 0; m < l / 2; ++m) {
        out[4 * m] = evenPower[m];
        out[4 * m + 1] = oddPower[m];
        out[4 * m + 3] = oddPower[l - 1 - m];
    }
}

} // namespace vec
