#pragma once
// Private to the vector layer: the loop shapes its operations are written in.
//
// The loops work on fixed blocks of kBlock elements: a block whose trip count is a known constant
// is vectorised even under the compiler's cheapest cost model, and loading a whole block before
// storing it keeps in-place use (src == dst) correct without alias checks. Reductions keep one
// accumulator per lane so that the compiler may keep them in vector registers without
// reassociating floating-point sums itself.

namespace vec::loops {

constexpr int kBlock = 16;

/// dst[i] = op(src[i]).
template <typename T, typename Op>
inline void map(const T* src, T* dst, int len, Op op)
{
    if (!src || !dst || len <= 0)
        return;
    int i = 0;
    for (; i + kBlock <= len; i += kBlock) {
        T block[kBlock];
        for (int k = 0; k < kBlock; ++k)
            block[k] = src[i + k];
        for (int k = 0; k < kBlock; ++k)
            block[k] = op(block[k]);
        for (int k = 0; k < kBlock; ++k)
            dst[i + k] = block[k];
    }
    for (; i < len; ++i)
        dst[i] = op(src[i]);
}

/// dst[i] = op(a[i], b[i]).
template <typename T, typename Op>
inline void map2(const T* a, const T* b, T* dst, int len, Op op)
{
    if (!a || !b || !dst || len <= 0)
        return;
    int i = 0;
    for (; i + kBlock <= len; i += kBlock) {
        T x[kBlock];
        T y[kBlock];
        for (int k = 0; k < kBlock; ++k) {
            x[k] = a[i + k];
            y[k] = b[i + k];
        }
        for (int k = 0; k < kBlock; ++k)
            x[k] = op(x[k], y[k]);
        for (int k = 0; k < kBlock; ++k)
            dst[i + k] = x[k];
    }
    for (; i < len; ++i)
        dst[i] = op(a[i], b[i]);
}

/// dst[k] = op(re, im) of the complex element k of an interleaved array; dst may be the source
/// array itself (each block is read whole before its results are stored at lower positions).
template <typename T, typename Op>
inline void mapComplex(const T* src, T* dst, int len, Op op)
{
    if (!src || !dst || len <= 0)
        return;
    int i = 0;
    for (; i + kBlock <= len; i += kBlock) {
        T re[kBlock];
        T im[kBlock];
        for (int k = 0; k < kBlock; ++k) {
            re[k] = src[2 * (i + k)];
            im[k] = src[2 * (i + k) + 1];
        }
        for (int k = 0; k < kBlock; ++k)
            re[k] = op(re[k], im[k]);
        for (int k = 0; k < kBlock; ++k)
            dst[i + k] = re[k];
    }
    for (; i < len; ++i) {
        const T re = src[2 * i];
        const T im = src[2 * i + 1];
        dst[i] = op(re, im);
    }
}

/// The sum of term(i) over i = 0 .. len-1, accumulated in double per lane.
template <typename Term>
inline double sum(int len, Term term)
{
    if (len <= 0)
        return 0.0;
    double acc[kBlock] = {};
    int i = 0;
    for (; i + kBlock <= len; i += kBlock) {
        for (int k = 0; k < kBlock; ++k)
            acc[k] += term(i + k);
    }
    double total = 0.0;
    for (int k = 0; k < kBlock; ++k)
        total += acc[k];
    for (; i < len; ++i)
        total += term(i);
    return total;
}

} // namespace vec::loops
