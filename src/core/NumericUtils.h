#pragma once
// Numeric routines shared by the engine layers: rounding and tolerance tests, interpolation,
// differentiation, regression, resampling, segment intersection and polynomial coefficients.
// No state; every function is safe from any thread on data nobody writes meanwhile.

#include <complex>
#include <cstdint>
#include <utility>
#include <vector>

/// How many decimals are needed to show the difference between a and b: 0 when they are equal,
/// otherwise how many times |a - b| is multiplied by 10 until it plus 1e-8 reaches 1.
int decimalsForDifference(double a, double b);

/// x rounded to the given number of decimals, halves away from zero.
double roundToDecimals(int decimals, double x);

/// x rounded to an int, halves away from zero, saturated to the int range; NaN gives 0. For
/// coordinates and lengths from floating-point input (event positions, scaled sizes).
int roundToIntSaturated(double x);

/// |a - b| <= 10^exponent * max(|a|, |b|) * FLT_EPSILON: equal within 10^exponent float steps.
bool nearlyEqual(int exponent, float a, float b);

/// Least-squares line through values[first .. end-1] against x = index * step.
/// slope and intercept are 0 when first is not below end, first is negative or the vector is
/// shorter than end; when all x coincide (one value, or step 0) the slope is 0 and the intercept
/// the mean value.
void linearRegression(const std::vector<float>& values, int first, int end, double step, double& slope,
                      double& intercept);

/// A knot of a quintic Hermite segment: position, value, first and second derivative.
struct HermiteKnot
{
    double x = 0.0;
    double y = 0.0;
    double dy = 0.0;
    double ddy = 0.0;
};

/// The quintic Hermite interpolation at x between knots p0 and p1 (matching value, slope and
/// curvature at both). Gives p1.y when x equals p1.x, and when the knots share one position.
double quinticHermite(const HermiteKnot& p0, const HermiteKnot& p1, double x);

/// The uniform cubic B-spline through the four control values a, b, c, d at t (0 .. 1):
/// (a + 4b + c + (3c - 3a) t + (3a - 6b + 3c) t² + (d - 3c + 3b - a) t³) / 6.
double uniformBSpline(double a, double b, double c, double d, double t);

/// The derivative of the sequence values (spacing h) into out (resized to the same length):
/// central differences inside; with 5 or more values third-order one-sided differences at the
/// ends, with 2 to 4 values first differences; a single value gives 0, none an empty result.
void differentiate(const std::vector<float>& values, std::vector<float>& out, double h);

/// Fits a cardinal cubic B-spline to values[offset .. offset+count-1] (first abscissa 0, spacing
/// step, end derivatives estimated) and writes outCount samples into out, taken at
/// start + i / (outCount - 1) (at start alone when outCount is 1).
/// Returns false and writes nothing when the stretch lies outside values, count is below 5 (the
/// fewest points the end estimates need), step is not above 0 or the fit fails (e.g. NaN values).
bool resampleSpline(const std::vector<float>& values, int offset, int count, float* out, int outCount,
                    double step, double start);

/// Intersection of the line through (x1, y1)-(x2, y2) with the line through (x3, y3)-(x4, y4).
/// Returns false for parallel lines (x and y untouched); otherwise writes the intersection and
/// returns whether its x lies within the x spans of both segments (y is not tested).
bool segmentIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                         double y4, double& x, double& y);

/// Reverses the order of count pairs in place; fewer than 2 pairs stay as they are.
void reversePairs(std::pair<int32_t, int32_t>* pairs, int count);

/// The coefficients, highest power first, of the monic polynomial with the given roots:
/// roots.size() + 1 values, the first 1.
void polynomialFromRoots(const std::vector<std::complex<double>>& roots,
                         std::vector<std::complex<double>>& coefficients);
