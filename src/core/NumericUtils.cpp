#include "core/NumericUtils.h"

#include <boost/math/interpolators/cardinal_cubic_b_spline.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

int decimalsForDifference(double a, double b)
{
    if (a == b)
        return 0;
    double d = std::abs(a - b);
    int decimals = 0;
    // Terminates: d is non-zero (or NaN/infinite, which fail the test at once) and grows tenfold.
    while (d + 1e-8 < 1.0) {
        d *= 10.0;
        ++decimals;
    }
    return decimals;
}

int roundToIntSaturated(double x)
{
    if (std::isnan(x))
        return 0;
    const double r = std::round(x);
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

double roundToDecimals(int decimals, double x)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    const double half = scaled < 0 ? -0.49999999999999994 : 0.49999999999999994;
    return std::trunc(scaled + half) / scale;
}

bool nearlyEqual(int exponent, float a, float b)
{
    const double tolerance = std::pow(10.0, exponent) * std::max(std::abs(a), std::abs(b)) * 1.1920929e-7;
    return std::abs(double(a) - double(b)) <= tolerance;
}

void linearRegression(const std::vector<float>& values, int first, int end, double step, double& slope,
                      double& intercept)
{
    slope = 0.0;
    intercept = 0.0;
    if (first < 0 || first >= end || values.size() < static_cast<size_t>(end))
        return;
    const double n = end - first;
    double sumX = 0.0;
    double sumY = 0.0;
    for (int i = first; i < end; ++i) {
        sumX += i * step;
        sumY += values[static_cast<size_t>(i)];
    }
    const double meanX = sumX / n;
    const double meanY = sumY / n;
    // Centred sums keep the fit accurate far from x = 0.
    double sxx = 0.0;
    double sxy = 0.0;
    for (int i = first; i < end; ++i) {
        const double dx = i * step - meanX;
        sxx += dx * dx;
        sxy += dx * (values[static_cast<size_t>(i)] - meanY);
    }
    slope = sxx > 0.0 ? sxy / sxx : 0.0;
    intercept = meanY - slope * meanX;
}

double quinticHermite(const HermiteKnot& p0, const HermiteKnot& p1, double x)
{
    const double h = p1.x - p0.x;
    if (x == p1.x || h == 0.0)
        return p1.y;
    const double t = (x - p0.x) / h;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    const double t5 = t4 * t;
    const double h0 = 1.0 - 10.0 * t3 + 15.0 * t4 - 6.0 * t5;
    const double h1 = t - 6.0 * t3 + 8.0 * t4 - 3.0 * t5;
    const double h2 = 0.5 * t2 - 1.5 * t3 + 1.5 * t4 - 0.5 * t5;
    const double h3 = 0.5 * t3 - t4 + 0.5 * t5;
    const double h4 = -4.0 * t3 + 7.0 * t4 - 3.0 * t5;
    const double h5 = 10.0 * t3 - 15.0 * t4 + 6.0 * t5;
    return p0.y * h0 + h * p0.dy * h1 + h * h * p0.ddy * h2 + h * h * p1.ddy * h3 + h * p1.dy * h4
           + p1.y * h5;
}

double uniformBSpline(double a, double b, double c, double d, double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (a + 4.0 * b + c + (3.0 * c - 3.0 * a) * t + (3.0 * a - 6.0 * b + 3.0 * c) * t2
            + (d - 3.0 * c + 3.0 * b - a) * t3)
           / 6.0;
}

void differentiate(const std::vector<float>& values, std::vector<float>& out, double h)
{
    const size_t n = values.size();
    out.assign(n, 0.0f);
    if (n < 2)
        return;
    const auto y = [&values](size_t i) { return double(values[i]); };
    for (size_t i = 1; i + 1 < n; ++i)
        out[i] = static_cast<float>((y(i + 1) - y(i - 1)) / (2.0 * h));
    if (n >= 5) {
        out[0] = static_cast<float>((-11.0 * y(0) + 18.0 * y(1) - 9.0 * y(2) + 2.0 * y(3)) / (6.0 * h));
        out[n - 1] = static_cast<float>(
            (11.0 * y(n - 1) - 18.0 * y(n - 2) + 9.0 * y(n - 3) - 2.0 * y(n - 4)) / (6.0 * h));
    } else {
        out[0] = static_cast<float>((y(1) - y(0)) / h);
        out[n - 1] = static_cast<float>((y(n - 1) - y(n - 2)) / h);
    }
}

bool resampleSpline(const std::vector<float>& values, int offset, int count, float* out, int outCount,
                    double step, double start)
{
    if (!out || outCount <= 0 || offset < 0 || count < 5 || !(step > 0.0)
        || static_cast<size_t>(offset) + static_cast<size_t>(count) > values.size())
        return false;
    const std::vector<double> points(values.begin() + offset, values.begin() + offset + count);
    try {
        const boost::math::interpolators::cardinal_cubic_b_spline<double> spline(points.data(), points.size(),
                                                                               0.0, step);
        std::vector<float> samples(static_cast<size_t>(outCount));
        for (int i = 0; i < outCount; ++i) {
            const double x = outCount > 1 ? start + double(i) / double(outCount - 1) : start;
            samples[static_cast<size_t>(i)] = static_cast<float>(spline(x));
        }
        std::copy(samples.begin(), samples.end(), out);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool segmentIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                         double y4, double& x, double& y)
{
    const double det = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    if (det == 0.0)
        return false;
    const double a = x1 * y2 - y1 * x2;
    const double b = x3 * y4 - y3 * x4;
    x = (a * (x3 - x4) - (x1 - x2) * b) / det;
    y = (a * (y3 - y4) - (y1 - y2) * b) / det;
    return x >= std::min(x1, x2) && x <= std::max(x1, x2) && x >= std::min(x3, x4) && x <= std::max(x3, x4);
}

void reversePairs(std::pair<int32_t, int32_t>* pairs, int count)
{
    if (pairs && count >= 2)
        std::reverse(pairs, pairs + count);
}

void polynomialFromRoots(const std::vector<std::complex<double>>& roots,
                         std::vector<std::complex<double>>& coefficients)
{
    std::vector<std::complex<double>> c{1.0};
    c.reserve(roots.size() + 1);
    for (const std::complex<double>& r : roots) {
        c.push_back(0.0);
        for (size_t k = c.size() - 1; k > 0; --k)
            c[k] -= r * c[k - 1];
    }
    coefficients = std::move(c);
}
