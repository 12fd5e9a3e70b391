#pragma once
// LinearFit: an incremental least-squares line fit y = intercept + slope * x. The engine's
// playback and recording states feed it time stamps to smooth the cursor.
//
// The fit is recomputed from the running sums once at least three points were added; with fewer
// points intercept and slope keep their values. When the x values do not spread (the determinant
// n * sumXX - sumX^2 is not above the double epsilon in magnitude), intercept and slope become 0.
//
// Threads: a plain value; one thread at a time.

#include <cstdint>

class LinearFit
{
public:
    std::int64_t count = 0;
    double sumX = 0.0;
    double sumY = 0.0;
    double sumXX = 0.0;
    double sumYY = 0.0;
    double sumXY = 0.0;
    double intercept = 0.0;
    double slope = 0.0;

    /// Every field 0.
    void reset();
    /// Takes one point in; refits from the third point on.
    void add(double x, double y);
    /// reset, then adds the n points of xs and ys in order (nothing for n <= 0).
    void fit(const double* xs, const double* ys, int n);
    /// Recomputes the fit from the sums when at least three points are in.
    void refit();

private:
    void computeFit();
};

/// Seconds in one nanosecond (1e-9): the cursor re-synchronisation multiplies nanosecond time
/// differences by it.
extern double secondsPerNanosecond;
