#include "platform/vector/VectorWindows.h"
#include "platform/vector/VectorStatus.h"

#include <cmath>
#include <numbers>

namespace VectorWindowsImpl {

// Multiplies srcDst by weight(m, n) with m = min(k, n - 1 - k): both halves use the same weights,
// so the window is exactly symmetric.
template <typename T, typename Weight>
inline int applyWindow(T* srcDst, int len, int minLength, Weight weight)
{
    if (!srcDst)
        return vec::NullPtrErr;
    if (len < minLength)
        return vec::SizeErr;
    for (int k = 0; k < len; ++k) {
        const int m = k < len - 1 - k ? k : len - 1 - k;
        srcDst[k] = static_cast<T>(double(srcDst[k]) * weight(m, len));
    }
    return vec::NoErr;
}

inline double angle(int m, int n)
{
    return 2.0 * std::numbers::pi * m / (n - 1);
}

inline double hamming(int m, int n)
{
    return 0.54 - 0.46 * std::cos(angle(m, n));
}

inline double hann(int m, int n)
{
    return 0.5 - 0.5 * std::cos(angle(m, n));
}

// m never passes the middle, so only the rising half of the triangle is needed.
inline double bartlett(int m, int n)
{
    return 2.0 * m / (n - 1);
}

inline double blackmanOpt(int m, int n)
{
    const double alpha = -0.5 / (1.0 + std::cos(2.0 * std::numbers::pi / (n - 1)));
    const double x = angle(m, n);
    return (alpha + 1.0) / 2.0 - 0.5 * std::cos(x) - alpha / 2.0 * std::cos(2.0 * x);
}

} // namespace VectorWindowsImpl

namespace vec {

using namespace VectorWindowsImpl;

int winHamming(float* srcDst, int len) { return applyWindow(srcDst, len, 3, hamming); }
int winHamming(double* srcDst, int len) { return applyWindow(srcDst, len, 3, hamming); }
int winHann(float* srcDst, int len) { return applyWindow(srcDst, len, 3, hann); }
int winHann(double* srcDst, int len) { return applyWindow(srcDst, len, 3, hann); }
int winBartlett(float* srcDst, int len) { return applyWindow(srcDst, len, 3, bartlett); }
int winBartlett(double* srcDst, int len) { return applyWindow(srcDst, len, 3, bartlett); }
int winBlackmanOpt(float* srcDst, int len) { return applyWindow(srcDst, len, 4, blackmanOpt); }
int winBlackmanOpt(double* srcDst, int len) { return applyWindow(srcDst, len, 4, blackmanOpt); }

} // namespace vec
