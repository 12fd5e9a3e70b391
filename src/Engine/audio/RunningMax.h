#pragma once
// RunningMax: the largest of the last N values pushed, kept in a ring of N floats.
//
// All places start at 0, so before N values have been pushed the result is the largest of the
// values pushed so far and 0. A push costs O(1), except when the value that leaves the ring was the
// maximum and the new value is smaller: then the ring is scanned once (O(N)).
//
// Also known as RunningMaximum (the numeric helpers' name for it): one implementation serves the
// level statistics and any other running maximum.
//
// Threads: none of its own; the owner serialises push and reads (LevelStatistics does).

#include <cstddef>
#include <vector>

class RunningMax
{
public:
    /// A ring of `size` values (at least 1; smaller sizes are raised to 1), all 0.
    explicit RunningMax(int size);
    /// Starts over with a ring of `size` values (at least 1), all 0, both places at 0.
    void reset(int size);

    /// Writes `value` over the oldest place and keeps the maximum current.
    void push(float value);
    /// The largest value in the ring.
    float maximum() const { return values[static_cast<std::size_t>(maxIndex)]; }
    int size() const { return static_cast<int>(values.size()); }

private:
    std::vector<float> values;
    int writeIndex = 0;
    int maxIndex = 0; // place of the maximum; the first of equal values after a rescan
};

using RunningMaximum = RunningMax;
