#pragma once
// FrameRangeList: a std::vector of FrameRange, with the list arithmetic that the file store, the
// engine, the analysis threads and the views share.
//
// Normal form: sorted by start, no empty range, no two ranges overlapping or touching.
// Every operation takes ranges with start <= end. A list is a plain value: one thread at a time.

#include "core/FrameRange.h"

#include <vector>

class FrameRangeList : public std::vector<FrameRange>
{
public:
    using std::vector<FrameRange>::vector;

    /// Brings the list into normal form: drops empty ranges, sorts by start, merges ranges that
    /// overlap or touch ((0, 5) and (5, 9) become (0, 9)); the list shrinks to the merged count.
    static void normalize(std::vector<FrameRange>& list);
    /// The same on a plain array of count ranges; the slots behind the merged ranges become (0, 0).
    static void normalize(FrameRange* ranges, int count);
    /// As normalize(ranges, count), returning the new count; the slots behind it carry no meaning.
    static int normalizePacked(FrameRange* ranges, int count);

    /// Merges an already sorted list in place (overlapping or touching ranges join) and shrinks it.
    static void merge(std::vector<FrameRange>& list);

    /// For a list in normal form: true when one range of the list contains `range`; that range is
    /// then copied to *container (when given). When false, *overlaps (when given) tells whether
    /// `range` shares a frame with the list. O(log n).
    static bool contains(const std::vector<FrameRange>& list, const FrameRange& range,
                         bool* overlaps = nullptr, FrameRange* container = nullptr);

    /// For a and b in normal form: appends the pieces of b's ranges lying inside a's ranges to
    /// covered and those outside all of a's ranges to uncovered (neither list is emptied first).
    /// Afterwards covered is merged when mergeCovered is set, and uncovered is normalised.
    /// An empty range in b ends the walk: it and every later range of b count as uncovered.
    static void split(const std::vector<FrameRange>& a, const std::vector<FrameRange>& b,
                      std::vector<FrameRange>& covered, std::vector<FrameRange>& uncovered,
                      bool mergeCovered);

    /// For a list sorted by start: out becomes the list with overlaps cut away (a range inside the
    /// part already reached is dropped, one reaching past it keeps only its new frames).
    /// Returns true when the ranges leave a gap between them; false with fewer than two ranges.
    static bool clipOverlaps(const std::vector<FrameRange>& list, std::vector<FrameRange>& out);
};
