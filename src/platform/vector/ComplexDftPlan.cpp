#include "platform/vector/ComplexDftPlan.h"

#include "platform/vector/AlignedMemory.h"
#include "platform/vector/FftwPlanner.h"
#include "platform/vector/VectorOps.h"

#include <fftw3.h>

#include <cstdint>
#include <cstring>
#include <mutex>

namespace vec {

struct ComplexDftPlan::Impl
{
    int n = 0;
    double scale = 1.0;
    fftw_plan plan = nullptr;
    fftw_complex* in = nullptr;  // n values, 64-byte aligned
    fftw_complex* out = nullptr; // n values, 64-byte aligned

    ~Impl()
    {
        if (plan) {
            std::lock_guard<std::mutex> lock(FftwPlanner::mutex());
            fftw_destroy_plan(plan);
        }
        alignedFree(in);
        alignedFree(out);
    }
};

ComplexDftPlan::ComplexDftPlan() = default;
ComplexDftPlan::~ComplexDftPlan() = default;

bool ComplexDftPlan::init(int length, FftScaling scaling)
{
    impl.reset();
    if (length < 1 || length > kMaxLength)
        return false;
    auto p = std::make_unique<Impl>();
    p->n = length;
    p->scale = scaling == FftScaling::DivForwardByN ? 1.0 / length : 1.0;
    const int bytes = int(sizeof(fftw_complex)) * length;
    p->in = static_cast<fftw_complex*>(alignedMalloc(bytes));
    p->out = static_cast<fftw_complex*>(alignedMalloc(bytes));
    if (!p->in || !p->out)
        return false;
    {
        std::lock_guard<std::mutex> lock(FftwPlanner::mutex());
        // Estimated, not measured: lengths here are arbitrary (primes too), and measuring those
        // costs far more than the few transforms made with each plan.
        p->plan = fftw_plan_dft_1d(length, p->in, p->out, FFTW_FORWARD, FFTW_ESTIMATE);
    }
    if (!p->plan)
        return false;
    impl = std::move(p);
    return true;
}

void ComplexDftPlan::reset()
{
    impl.reset();
}

bool ComplexDftPlan::isValid() const
{
    return impl != nullptr;
}

int ComplexDftPlan::size() const
{
    return impl ? impl->n : 0;
}

void ComplexDftPlan::forward(const std::complex<double>* src, std::complex<double>* dst)
{
    if (!impl || !src || !dst)
        return;
    Impl& p = *impl;
    const std::size_t bytes = sizeof(fftw_complex) * std::size_t(p.n);
    auto* in = reinterpret_cast<fftw_complex*>(const_cast<std::complex<double>*>(src));
    auto* out = reinterpret_cast<fftw_complex*>(dst);
    const auto s0 = reinterpret_cast<std::uintptr_t>(src);
    const auto d0 = reinterpret_cast<std::uintptr_t>(dst);
    const bool apart = s0 + bytes <= d0 || d0 + bytes <= s0;
    if (apart && fftw_alignment_of(reinterpret_cast<double*>(in)) == 0
        && fftw_alignment_of(reinterpret_cast<double*>(out)) == 0) {
        // An out-of-place complex plan leaves its input as it was.
        fftw_execute_dft(p.plan, in, out);
    } else {
        std::memcpy(p.in, src, bytes);
        fftw_execute_dft(p.plan, p.in, p.out);
        std::memcpy(static_cast<void*>(dst), p.out, bytes);
    }
    if (p.scale != 1.0)
        mulC(reinterpret_cast<double*>(dst), p.scale, 2 * p.n);
}

} // namespace vec
