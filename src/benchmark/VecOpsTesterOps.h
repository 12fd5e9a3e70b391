#pragma once
// The operations and tests of VecOpsTester (included by VecOpsTester.h). Each test fills its own
// inputs, so no test depends on what an earlier one left behind.

#include "benchmark/VecOpsTester.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#define VECOPS_TESTER template <typename Plain, typename Library, typename T, typename Vector>
#define VECOPS_CLASS VecOpsTester<Plain, Library, T, Vector>

VECOPS_TESTER
void VECOPS_CLASS::run(int32_t length_, int32_t seed_, double tolerance_)
{
    length = length_;
    seed = seed_;
    tolerance = tolerance_;
    repetitions = repetitionsPerRun;
    testMove();
    testReverse();
    testAdd();
    testFloor();
    testMultiply();
    testSum();
    testMinMax();
    testDotProduct();
    testAbs();
    testDivide();
    testMaxEvery();
    testLn();
    testSlope();
    testJaehne();
    testRealToComplex();
    testPowerSpectrum();
    testSquare();
    testSinCos();
    testExp();
    testConvertFloatToShort();
    testMeanStdDev();
}

VECOPS_TESTER
void VECOPS_CLASS::printResults(const std::vector<VecOpsTestResult>& results, QTextStream& out)
{
    size_t width = 0;
    for (const VecOpsTestResult& r : results)
        width = std::max(width, r.name.size());
    char number[64];
    for (const VecOpsTestResult& r : results) {
        out << QString::fromStdString(r.name) << QString(int(width - r.name.size()), QLatin1Char(' ')) << ": ";
        std::snprintf(number, sizeof number, "%*.*f", 8, 3, r.plainMs);
        out << "C: " << number << "ms ";
        std::snprintf(number, sizeof number, "%*.*f", 8, 3, r.libraryMs);
        out << "Vec: " << number << "ms ";
        std::snprintf(number, sizeof number, "%*.*f", 5, 2, r.plainMs / r.libraryMs);
        out << "(" << number << "x ) ";
        out << "maxErr: " << r.maxErr << " avgErr: " << r.avgErr << "\n";
    }
}

// ---- inputs ----

VECOPS_TESTER
void VECOPS_CLASS::fillRandom(double lo, double hi)
{
    std::mt19937 generator(static_cast<uint32_t>(seed));
    std::uniform_real_distribution<double> uniform(lo, hi);
    for (Vector* v : {&srcA, &srcB, &srcC}) {
        v->resize(size_t(length));
        for (T& x : *v)
            x = static_cast<T>(uniform(generator));
    }
    baseA = srcA;
    baseB = srcB;
    baseC = srcC;
    ippA = srcA;
    ippB = srcB;
    ippC = srcC;
}

VECOPS_TESTER
void VECOPS_CLASS::fillLinear(bool forward)
{
    srcA.resize(size_t(length));
    for (int i = 0; i < length; ++i)
        srcA[size_t(i)] = static_cast<T>(forward ? i : length - 1 - i);
    baseA = srcA;
    ippA = srcA;
}

VECOPS_TESTER
void VECOPS_CLASS::fillComplex()
{
    srcA.resize(size_t(length));
    srcB.resize(size_t(length));
    srcC.assign(2 * size_t(length), T(0));
    for (int i = 0; i < length; ++i) {
        srcA[size_t(i)] = static_cast<T>(i + 0.1);
        srcB[size_t(i)] = static_cast<T>(i + 0.2);
    }
    baseA = srcA;
    baseB = srcB;
    baseC = srcC;
    ippA = srcA;
    ippB = srcB;
    ippC = srcC;
}

// ---- comparing ----

VECOPS_TESTER
Vector& VECOPS_CLASS::work(bool library, Which which)
{
    switch (which) {
    case VecA:
        return library ? ippA : baseA;
    case VecB:
        return library ? ippB : baseB;
    default:
        return library ? ippC : baseC;
    }
}

VECOPS_TESTER
void VECOPS_CLASS::restore(bool library, int copies, Which reset, int resetSize)
{
    if (copies & A)
        work(library, VecA) = srcA;
    if (copies & B)
        work(library, VecB) = srcB;
    if (copies & C)
        work(library, VecC) = srcC;
    if (reset != None)
        work(library, reset).assign(size_t(resetSize), T(0));
}

VECOPS_TESTER
template <typename PlainOp, typename LibraryOp>
void VECOPS_CLASS::compare(const std::string& label, int copies, PlainOp plain, LibraryOp library, Which compared,
                           int n, Which reset, int resetSize)
{
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    for (int32_t r = 0; r < repetitions; ++r) {
        restore(false, copies, reset, resetSize);
        plain();
    }
    const auto t1 = Clock::now();
    restore(true, copies, reset, resetSize);
    const auto t2 = Clock::now();
    for (int32_t r = 0; r < repetitions; ++r) {
        restore(true, copies, reset, resetSize);
        library();
    }
    const auto t3 = Clock::now();
    const auto ms = [](Clock::time_point a, Clock::time_point b) {
        return double(std::chrono::duration_cast<std::chrono::nanoseconds>(b - a).count()) / 1e6;
    };
    if (compared == None)
        return;
    const Vector& p = work(false, compared);
    const Vector& l = work(true, compared);
    recordResult(label, p, l, ms(t0, t1), ms(t2, t3), std::min<size_t>(size_t(std::max(n, 0)), p.size()));
}

VECOPS_TESTER
template <typename V>
void VECOPS_CLASS::recordResult(const std::string& label, const V& plainResult, const V& libraryResult,
                                double plainMs, double libraryMs, size_t n)
{
    n = std::min({n, plainResult.size(), libraryResult.size()});
    double maxErr = 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        using E = typename V::value_type;
        double d;
        if constexpr (std::is_integral_v<E>)
            d = std::abs(double(int(plainResult[i]) - int(libraryResult[i])));
        else
            d = double(std::fabs(E(plainResult[i] - libraryResult[i])));
        if (d > maxErr)
            maxErr = d;
        sum += d;
    }
    results.push_back({label, plainMs, libraryMs, maxErr, n > 0 ? sum / double(n) : 0.0});
}

// ---- the tests, in their order of running ----

VECOPS_TESTER
void VECOPS_CLASS::testMove()
{
    announce("testMove");
    const int N = length;
    if (N < 20)
        return;
    fillLinear(true);
    compare("move forward", A, [&] { Plain::move(baseA.data(), baseA.data() + 10, N - 10); },
            [&] { Library::move(ippA.data(), ippA.data() + 10, N - 10); }, VecA, N);
    fillLinear(true);
    compare("move backward", A, [&] { Plain::move(baseA.data() + 10, baseA.data(), N - 10); },
            [&] { Library::move(ippA.data() + 10, ippA.data(), N - 10); }, VecA, N);
}

VECOPS_TESTER
void VECOPS_CLASS::testReverse()
{
    announce("testReverse");
    const int N = length;
    fillLinear(true);
    compare("reverse in-place", A, [&] { Plain::reverse(baseA.data(), N); }, [&] { Library::reverse(ippA.data(), N); },
            VecA, N);
    fillRandom(-1.0, 1.0);
    compare("reverse out-of-place", A | B, [&] { Plain::reverse(baseA.data(), baseB.data(), N); },
            [&] { Library::reverse(ippA.data(), ippB.data(), N); }, VecB, N);
}

VECOPS_TESTER
void VECOPS_CLASS::testAdd()
{
    announce("testAdd");
    const int N = length;
    fillRandom(-1.0, 1.0);
    compare("add constant inline", A, [&] { Plain::add(baseA.data(), N, T(0.7)); },
            [&] { Library::add(ippA.data(), N, T(0.7)); }, VecA, N);
    compare("add vectors", A | B, [&] { Plain::add(baseA.data(), baseB.data(), N); },
            [&] { Library::add(ippA.data(), ippB.data(), N); }, VecB, N);
    compare("add constant non-inline", A | B, [&] { Plain::add(baseA.data(), T(0.5), baseB.data(), N); },
            [&] { Library::add(ippA.data(), T(0.5), ippB.data(), N); }, VecB, N);
    compare("add product of vectors", A | B | C, [&] { Plain::addProduct(baseA.data(), baseB.data(), baseC.data(), N); },
            [&] { Library::addProduct(ippA.data(), ippB.data(), ippC.data(), N); }, VecC, N);
}

VECOPS_TESTER
void VECOPS_CLASS::testFloor()
{
    announce("testFloor");
    const int N = length;
    fillRandom(-1.0, 1.0);
    compare("floor constant inline", A, [&] { Plain::floor(baseA.data(), N, T(-0.9)); },
            [&] { Library::floor(ippA.data(), N, T(-0.9)); }, VecA, N);
}

VECOPS_TESTER
void VECOPS_CLASS::testMultiply()
{
    announce("testMultiply");
    const int N = length;
    fillRandom(-1.0, 1.0);
    compare("multiply constant inline", A, [&] { Plain::multiply(baseA.data(), N, T(0.7)); },
            [&] { Library::multiply(ippA.data(), N, T(0.7)); }, VecA, N);
    compare("multiply vectors non-inline", A | B | C,
            [&] { Plain::multiply(baseA.data(), baseB.data(), baseC.data(), N); },
            [&] { Library::multiply(ippA.data(), ippB.data(), ippC.data(), N); }, VecC, N);
    compare("multiply vectors inline", A | B, [&] { Plain::multiply(baseA.data(), baseB.data(), N); },
            [&] { Library::multiply(ippA.data(), ippB.data(), N); }, VecB, N);
    compare("multiply constant non-inline", A | B, [&] { Plain::multiply(baseA.data(), T(0.5), baseB.data(), N); },
            [&] { Library::multiply(ippA.data(), T(0.5), ippB.data(), N); }, VecB, N);
}

VECOPS_TESTER
void VECOPS_CLASS::testSum()
{
    announce("testSum");
    const int N = length;
    fillRandom(-1.0, 1.0);
    compare("sum", A, [&] { Plain::sum(baseA.data(), N, &baseB[0]); }, [&] { Library::sum(ippA.data(), N, &ippB[0]); },
            VecB, 1, VecB, 1);
}

VECOPS_TESTER
void VECOPS_CLASS::testMinMax()
{
    announce("testMinMax");
    const int N = length;
    struct Pass
    {
        int fill; // 0 random, 1 linear forward, 2 linear reverse
        const char* suffix;
    };
    for (const Pass& pass : {Pass{0, "-rand"}, Pass{1, "-linForward"}, Pass{2, "-linReverse"}}) {
        if (pass.fill == 0)
            fillRandom(-1.0, 1.0);
        else
            fillLinear(pass.fill == 1);
        const std::string s = pass.suffix;
        compare("max" + s, A, [&] { Plain::max(baseA.data(), N, &baseB[0]); },
                [&] { Library::max(ippA.data(), N, &ippB[0]); }, VecB, 1, VecB, 1);
        compare("maxAbs" + s, A, [&] { baseB[0] = Plain::maxAbs(baseA.data(), N); },
                [&] { ippB[0] = Library::maxAbs(ippA.data(), N); }, VecB, 1, VecB, 1);
        compare("maxIndex" + s, A,
                [&] {
                    int index = 0;
                    Plain::maxIndex(baseA.data(), N, &baseB[0], &index);
                    baseB[1] = T(index);
                },
                [&] {
                    int index = 0;
                    Library::maxIndex(ippA.data(), N, &ippB[0], &index);
                    ippB[1] = T(index);
                },
                VecB, 2, VecB, 2);
        compare("minIndex" + s, A,
                [&] {
                    int index = 0;
                    Plain::minIndex(baseA.data(), N, &baseB[0], &index);
                    baseB[1] = T(index);
                },
                [&] {
                    int index = 0;
                    Library::minIndex(ippA.data(), N, &ippB[0], &index);
                    ippB[1] = T(index);
                },
                VecB, 2, VecB, 2);
        compare("min" + s, A, [&] { Plain::min(baseA.data(), N, &baseB[0]); },
                [&] { Library::min(ippA.data(), N, &ippB[0]); }, VecB, 1, VecB, 1);
        compare("minMax" + s, A, [&] { Plain::minMax(baseA.data(), N, &baseB[0], &baseB[1]); },
                [&] { Library::minMax(ippA.data(), N, &ippB[0], &ippB[1]); }, VecB, 2, VecB, 2);
        compare("minMaxIndex" + s, A,
                [&] {
                    int lo = 0, hi = 0;
                    Plain::minMaxIndex(baseA.data(), N, &baseB[0], &lo, &baseB[2], &hi);
                    baseB[1] = T(lo);
                    baseB[3] = T(hi);
                },
                [&] {
                    int lo = 0, hi = 0;
                    Library::minMaxIndex(ippA.data(), N, &ippB[0], &lo, &ippB[2], &hi);
                    ippB[1] = T(lo);
                    ippB[3] = T(hi);
                },
                VecB, 4, VecB, 4);
    }
}

VECOPS_TESTER
void VECOPS_CLASS::testDotProduct()
{
    announce("testDotProduct");
    const int N = length;
    fillRandom(-1.0, 1.0);
    compare("dotProduct", A | B, [&] { Plain::dotProduct(baseA.data(), baseB.data(), N, &baseC[0]); },
            [&] { Library::dotProduct(ippA.data(), ippB.data(), N, &ippC[0]); }, VecC, 1, VecC, 1);
}

VECOPS_TESTER
void VECOPS_CLASS::testAbs()
{
    announce("testAbs");
    const int N = length;
    fillRandom(-1.0, 1.0);
    compare("abs inline", A, [&] { Plain::abs(baseA.data(), N); }, [&] { Library::abs(ippA.data(), N); }, VecA, N);
}

VECOPS_TESTER
void VECOPS_CLASS::testDivide()
{
    announce("testDivide");
    const int N = length;
    fillRandom(-1.0, 1.0);
    compare("divide constant inline", A, [&] { Plain::divide(baseA.data(), N, T(0.7)); },
            [&] { Library::divide(ippA.data(), N, T(0.7)); }, VecA, N);
    compare("divide vectors non-inline", A | B | C, [&] { Plain::divide(baseA.data(), baseB.data(), baseC.data(), N); },
            [&] { Library::divide(ippA.data(), ippB.data(), ippC.data(), N); }, VecC, N);
}

VECOPS_TESTER
void VECOPS_CLASS::testMaxEvery()
{
    announce("testMaxEvery");
    const int N = length;
    fillRandom(-1.0, 1.0);
    compare("maxEvery", A | B, [&] { Plain::maxEvery(baseA.data(), baseB.data(), N); },
            [&] { Library::maxEvery(ippA.data(), ippB.data(), N); }, VecB, N);
}

VECOPS_TESTER
void VECOPS_CLASS::testLn()
{
    announce("testLn");
    const int N = length;
    fillRandom(0.0, 10.0);
    compare("ln inline", A, [&] { Plain::ln(baseA.data(), N); }, [&] { Library::ln(ippA.data(), N); }, VecA, N);
    fillRandom(0.0, 10.0);
    compare("ln non-inline", A | B, [&] { Plain::ln(baseA.data(), baseB.data(), N); },
            [&] { Library::ln(ippA.data(), ippB.data(), N); }, VecB, N);
}

VECOPS_TESTER
void VECOPS_CLASS::testSlope()
{
    announce("testSlope");
    const int N = length;
    fillRandom(-1.0, 1.0);
    compare("slope", A, [&] { Plain::slope(baseA.data(), N, T(0.5), T(0.1)); },
            [&] { Library::slope(ippA.data(), N, T(0.5), T(0.1)); }, VecA, N);
}

VECOPS_TESTER
void VECOPS_CLASS::testJaehne()
{
    announce("testJaehne");
    const int N = length;
    fillRandom(-1.0, 1.0);
    Plain::jaehne(baseA.data(), N, T(0.7));
    Library::jaehne(ippA.data(), N, T(0.7));
}

VECOPS_TESTER
void VECOPS_CLASS::testRealToComplex()
{
    announce("testRealToComplex");
    const int N = length;
    fillLinear(true);
    baseB.resize(2 * size_t(N));
    ippB.resize(2 * size_t(N));
    compare("realToComplex noImag", A, [&] { Plain::realToComplex(baseA.data(), (const T*)nullptr, baseB.data(), N); },
            [&] { Library::realToComplex(ippA.data(), (const T*)nullptr, ippB.data(), N); }, VecB, 2 * N);
    compare("complexToReal noImag", A, [&] { Plain::complexToReal(baseB.data(), baseA.data(), (T*)nullptr, N); },
            [&] { Library::complexToReal(ippB.data(), ippA.data(), (T*)nullptr, N); }, VecA, N);
    fillComplex();
    compare("realToComplex with imag", A | B | C,
            [&] { Plain::realToComplex(baseA.data(), baseB.data(), baseC.data(), N); },
            [&] { Library::realToComplex(ippA.data(), ippB.data(), ippC.data(), N); }, VecC, 2 * N);
    compare("complexToReal with imag", A | B, [&] { Plain::complexToReal(baseC.data(), baseA.data(), baseB.data(), N); },
            [&] { Library::complexToReal(ippC.data(), ippA.data(), ippB.data(), N); }, VecA, N);
}

VECOPS_TESTER
void VECOPS_CLASS::testPowerSpectrum()
{
    announce("testPowerSpectrum");
    const int M = length / 2;
    fillRandom(-1.0, 1.0);
    srcB.resize(size_t(M));
    compare("powerspectrum", A | B, [&] { Plain::powerSpectrum(baseA.data(), baseB.data(), M); },
            [&] { Library::powerSpectrum(ippA.data(), ippB.data(), M); }, VecB, M);
    compare("magnitude", A | B, [&] { Plain::magnitude(baseA.data(), baseB.data(), M); },
            [&] { Library::magnitude(ippA.data(), ippB.data(), M); }, VecB, M);
}

VECOPS_TESTER
void VECOPS_CLASS::testSquare()
{
    announce("testSquare");
    const int N = length;
    fillRandom(-10.0, 10.0);
    compare("square inline", A, [&] { Plain::square(baseA.data(), N); }, [&] { Library::square(ippA.data(), N); }, VecA,
            N);
    compare("square non-inline", A | B, [&] { Plain::square(baseA.data(), baseB.data(), N); },
            [&] { Library::square(ippA.data(), ippB.data(), N); }, VecB, N);
    fillRandom(0.0, 10.0);
    srcA = baseB; // a copy of B at this moment: the roots are taken of B's values
    compare("squareRoot inline", A, [&] { Plain::squareRoot(baseA.data(), N); },
            [&] { Library::squareRoot(ippA.data(), N); }, VecA, N);
    compare("squareRoot non-inline", A | B, [&] { Plain::squareRoot(baseA.data(), baseB.data(), N); },
            [&] { Library::squareRoot(ippA.data(), ippB.data(), N); }, VecB, N);
}

#define VECOPS_TESTER_PAIR(label, f)                                                                                   \
    compare(label " inline", A, [&] { Plain::f(baseA.data(), N); }, [&] { Library::f(ippA.data(), N); }, VecA, N);     \
    compare(label " non-inline", A | B, [&] { Plain::f((const T*)baseA.data(), baseB.data(), N); },                    \
            [&] { Library::f((const T*)ippA.data(), ippB.data(), N); }, VecB, N)

VECOPS_TESTER
void VECOPS_CLASS::testSinCos()
{
    announce("testSinCos");
    const int N = length;
    fillRandom(-8.0, 8.0);
    VECOPS_TESTER_PAIR("sin", sin);
    fillRandom(-8.0, 8.0);
    VECOPS_TESTER_PAIR("cos", cos);
    VECOPS_TESTER_PAIR("cosh", cosh);
    fillRandom(-1.0, 1.0);
    VECOPS_TESTER_PAIR("acos", acos);
    fillRandom(1.0, 8.0);
    VECOPS_TESTER_PAIR("acosh", acosh);
}

VECOPS_TESTER
void VECOPS_CLASS::testExp()
{
    announce("testExp");
    const int N = length;
    fillRandom(-1.0, 1.0);
    VECOPS_TESTER_PAIR("exp", exp);
}

#undef VECOPS_TESTER_PAIR
#undef VECOPS_CLASS
#undef VECOPS_TESTER
