#pragma once
// Private to the vector layer's FFT plans: FFTW's planner (plan creation and destruction) keeps
// process-wide state and is not thread-safe, while executing a finished plan is. Every plan and
// destroy call of this layer holds this mutex.

#include <mutex>

namespace vec::FftwPlanner {

std::mutex& mutex();

/// FFTW planner flags for a real transform of n points: estimated plans. Measured plans time
/// candidate algorithms first -- 150 ms to 2 s per size on a typical machine -- for at most 20 %
/// shorter transforms at analysis sizes, and would stall every analyzer set-up behind the mutex.
unsigned flagsFor(int n);

} // namespace vec::FftwPlanner
