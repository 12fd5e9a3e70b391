#pragma once
// SlidingMedian: the median of the last n doubles pushed, kept current as values come and go.
//
// The window is a ring of n slots in arrival order plus the same values kept sorted; a push or a
// pop costs a binary search and one move inside the sorted list. Storage is made by reset, so
// pushes and pops never allocate.
//
// Threads: none of its own; one thread at a time.

#include <vector>

class SlidingMedian
{
public:
    /// A window of `size` values (see reset).
    explicit SlidingMedian(int size = 1) { reset(size); }

    /// Empties the window and makes it `size` values wide. Sizes below 1 are taken as 1: a window
    /// needs at least one slot.
    void reset(int size);
    /// Adds a value; when the window is full the oldest value leaves first.
    void push(double value);
    /// The oldest value leaves; nothing when the window is empty.
    void popOldest();
    /// 0 for an empty window; the middle value for an odd count; the mean of the two middle
    /// values (in double precision) for an even count.
    double median() const;

    int size() const { return windowSize; }
    int getCount() const { return count; }

private:
    void removeOldest();

    int windowSize = 1;
    int count = 0;         // values in the window, 0 .. windowSize
    int writePosition = 0; // the slot the next value takes
    std::vector<double> ring;   // windowSize slots; slots without a value hold 0
    std::vector<double> sorted; // the window's values, ascending
};
