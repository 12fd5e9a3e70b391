#pragma once
// VecOpsTester: runs every vector operation of a plain back-end (Plain) and a library back-end
// (Library) on the same random or linear inputs, repeats each `repetitions` times per back-end
// while timing the wall clock, and compares the two results element by element. Nothing is
// judged: each comparison is recorded with both times and the largest and mean absolute
// difference (VecOpsTestResult), and printResults writes one line per comparison.
//
// Each repetition first restores the operation's inputs into the side's work vectors (so in-place
// operations always start from the same values), so both times hold one copy per repetition.
// Every random fill reseeds a Mersenne Twister with `seed`, so refilling the same range gives the
// same values, and the float tester draws the double tester's values rounded to float.
// Each test writes its name to standard output as it starts.
//
// Threads: one tester belongs to one thread.

#include "benchmark/VecOpsTestResult.h"

#include <QTextStream>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

template <typename Plain, typename Library, typename T, typename Vector>
class VecOpsTester
{
public:
    using ShortVector = std::vector<int16_t, typename std::allocator_traits<typename Vector::allocator_type>::template rebind_alloc<int16_t>>;

    /// Runs every test for vectors of `length` with inputs from `seed`.
    void run(int32_t length, int32_t seed, double tolerance);
    /// One line per result: the name padded to the longest name, ": ", the plain and library
    /// times, their ratio, maxErr and avgErr.
    static void printResults(const std::vector<VecOpsTestResult>& results, QTextStream& out);

    // The precision's own test (the float tester converts to 16 bits, the double tester checks mean
    // and deviation); nothing here.
    virtual void testConvertFloatToShort() {}
    virtual void testMeanStdDev() {}

    void testMove();
    void testReverse();
    void testAdd();
    void testFloor();
    void testMultiply();
    void testSum();
    void testMinMax();
    void testDotProduct();
    void testAbs();
    void testDivide();
    void testMaxEvery();
    void testLn();
    void testSlope();
    void testJaehne();
    void testRealToComplex();
    void testPowerSpectrum();
    void testSquare();
    void testSinCos();
    void testExp();

    /// srcA, srcB, srcC: N values uniform in [lo, hi), then copied into both sides' work vectors.
    void fillRandom(double lo, double hi);
    /// srcA[i] = i (forward) or N - 1 - i, copied into baseA and ippA.
    void fillLinear(bool forward);
    /// srcA[i] = i + 0.1, srcB[i] = i + 0.2, srcC 2N zeros (an output buffer); copied to both sides.
    void fillComplex();

    enum Input { A = 1, B = 2, C = 4 };
    /// Which work vector a comparison checks, and which one is reset to zeros before each step.
    enum Which { None, VecA, VecB, VecC };

    /// One timed comparison: `plain` runs on baseA/B/C, `library` on ippA/B/C, each after the
    /// inputs in `copies` were restored (and the vector `reset` made `resetSize` zeros); then the
    /// first `n` values of the `compared` vectors are recorded as `label`.
    template <typename PlainOp, typename LibraryOp>
    void compare(const std::string& label, int copies, PlainOp plain, LibraryOp library, Which compared, int n,
                 Which reset = None, int resetSize = 0);
    template <typename V>
    void recordResult(const std::string& label, const V& plainResult, const V& libraryResult, double plainMs,
                      double libraryMs, size_t n);

    Vector srcA, srcB, srcC;
    Vector baseA, baseB, baseC;
    Vector ippA, ippB, ippC;
    ShortVector baseShorts, ippShorts;
    double tolerance = 0.0;
    int32_t seed = 0;
    int32_t length = 0;
    int32_t repetitions = 0;
    std::vector<VecOpsTestResult> results;

    /// What run sets `repetitions` to (1,000,000 in the system check; tests set fewer).
    int32_t repetitionsPerRun = 1000000;

protected:
    Vector& work(bool library, Which which);
    void restore(bool library, int copies, Which reset, int resetSize);
    static void announce(const char* name) { std::printf("%s\n", name); }
    int n() const { return length; }
};

#include "benchmark/VecOpsTesterOps.h"
