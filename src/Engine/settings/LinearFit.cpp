#include "Engine/settings/LinearFit.h"

#include <cmath>

double secondsPerNanosecond = 1e-9;

namespace LinearFitImpl {
constexpr double determinantEpsilon = 2.220446049250313e-16;
constexpr std::int64_t minimumPoints = 3;
} // namespace LinearFitImpl

void LinearFit::reset()
{
    *this = LinearFit();
}

void LinearFit::add(double x, double y)
{
    ++count;
    sumX += x;
    sumY += y;
    sumXX += x * x;
    sumYY += y * y;
    sumXY += x * y;
    if (count >= LinearFitImpl::minimumPoints)
        computeFit();
}

void LinearFit::fit(const double* xs, const double* ys, int n)
{
    reset();
    for (int i = 0; i < n; ++i)
        add(xs[i], ys[i]);
}

void LinearFit::refit()
{
    if (count >= LinearFitImpl::minimumPoints)
        computeFit();
}

void LinearFit::computeFit()
{
    const double n = static_cast<double>(count);
    const double d = n * sumXX - sumX * sumX;
    if (std::fabs(d) > LinearFitImpl::determinantEpsilon) {
        slope = (n * sumXY - sumX * sumY) / d;
        intercept = (sumY - slope * sumX) / n;
    } else {
        slope = 0.0;
        intercept = 0.0;
    }
}
