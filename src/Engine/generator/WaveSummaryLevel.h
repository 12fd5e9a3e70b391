#pragma once
// WaveSummaryLevel: one level of a recording's waveform summary for one channel. For consecutive
// buckets of frames it holds the largest and the smallest sample, the RMS and the sum of squares,
// so a waveform can be drawn at any zoom without reading every sample. The peak cache keeps five
// levels per channel (buckets of 256 x 4^level frames) and stores them in its cache file.
//
// Invariant: the four arrays always have the same length (the number of buckets); index i of each
// describes bucket i. Every operation changes the four alike.
//
// Level block, the stored form (little-endian):
//   offset 0       uint32  n, the number of buckets (a reader refuses 2^31 and above)
//   4              4n      max, n IEEE-754 floats
//   4 + 4n         4n      min
//   4 + 8n         4n      rms
//   4 + 12n        4n      sumSquares (format version 2 on; version 1 blocks end before it)
//
// Threads: none of its own; the owner serialises access.

#include "platform/vector/aligned_allocator.h"

#include <cstdint>
#include <istream>
#include <ostream>

class WaveSummaryLevel
{
public:
    aligned_vector<float> max;        ///< largest sample of each bucket
    aligned_vector<float> min;        ///< smallest sample of each bucket
    aligned_vector<float> rms;        ///< sqrt(sumSquares / frames per bucket)
    aligned_vector<float> sumSquares; ///< sum of the squared samples of each bucket

    /// Buckets held.
    int size() const { return static_cast<int>(max.size()); }

    /// n buckets: new ones are 0, a shorter length drops the tail.
    void resize(int n);
    /// No buckets; the arrays keep their storage.
    void clear();
    /// Removes buckets [first, last) (last clamped to the length); nothing when the range is empty
    /// or first lies at or beyond the end.
    void eraseRange(int first, int last);
    /// Inserts `count` zero buckets before bucket `index`. An index beyond the end is moved to the
    /// end and the count reduced by the distance moved; nothing when that distance exceeds it.
    void insertZeros(int index, unsigned count);

    /// Writes one level block in the version 2 layout. Failures show in the stream's state.
    void write(std::ostream& out) const;
    /// Reads one level block of the given format version (1: without sumSquares, which then keeps
    /// its values, resized to the new length). False for a count that cannot be read, a negative
    /// count, a block larger than the rest of the stream, or a block cut short; the record is then
    /// left as it was. The count is checked against the bytes left before anything is allocated,
    /// and where that cannot be told the arrays grow only as their bytes arrive.
    bool read(std::istream& in, unsigned version);
};
