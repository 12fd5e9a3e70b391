#pragma once
// SegmentBoundaries: frames where the recording changes segment (for instance between takes), so
// that an analysis window straddling a boundary analyses only the segment holding its centre.
// A value type a spectrogram model may point to.
//
// add() collects frames in any order; rebuild() makes the sorted search list (with the range ends
// low and high when low < high); gapFor() then answers, for one window, which of its samples to
// zero (offsets inside the window, FrequencyAnalyzer::analyzeSegment).
//
// Threads: none inside; rebuilt and searched by the thread that owns the model.

#include <vector>

class SegmentBoundaries
{
public:
    /// Empties both lists (the range stays).
    void clear();
    /// Appends a boundary frame to the unsorted list.
    void add(int frame);
    /// The range whose ends count as boundaries after the next rebuild (frames; none when low >= high).
    void setRange(int low, int high);
    /// The sorted search list = the boundaries plus low and high when low < high, ascending,
    /// each frame once.
    void rebuild();

    /// For a window over frames [low, high): finds the boundary nearest the window's centre
    /// c = round(low + (high - low) / 2) (the later one on a tie). When it lies strictly inside
    /// the window, sets zeroBefore and zeroFrom (offsets from low, -1 for none) so that only the
    /// segment holding the centre remains, and returns true; a centre exactly on a boundary
    /// belongs to the segment after it. Otherwise returns false and leaves both alone.
    bool gapFor(int low, int high, int& zeroBefore, int& zeroFrom) const;

    const std::vector<int>& getSorted() const { return sorted; }

private:
    std::vector<int> frames;
    int rangeLow = 0;
    int rangeHigh = 0;
    std::vector<int> sorted;
};
