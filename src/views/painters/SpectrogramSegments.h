#pragma once
// SpectrogramSegments: the instanced strips that show the ring of spectrogram columns on screen.
//
// The valid columns (counted from the first visible column, which is screen column 0) are cut at
// the time selection into at most three parts: the selected part first, then the part left of
// it, then the part right of it. Each part shows the ring rows [first + start, end + start); a
// part whose rows cross the ring's end is split in two, a part entirely beyond it is moved down by
// the capacity. At most four segments exist (three parts, one of which can cross the end).
//
// Instance data, five floats per segment: texture v of its first and end row (row / capacity),
// the model coordinates of its first and end column (1 - 2 * column / capacity) and 1.0 when the
// segment is selected.
// Threads: none (plain computation).

#include <array>
#include <vector>

class SpectrogramSegments
{
public:
    static constexpr int maxSegments = 4;
    static constexpr int floatsPerSegment = 5;

    struct Segment
    {
        int firstRow = 0;
        int endRow = 0;
        int screenStart = 0;
        bool selected = false;
    };

    /// Rebuilds the segments for the valid columns [validFirst, validEnd), the selection
    /// [selectionFirst, selectionEnd) (empty for none) and a ring of `capacity` rows whose screen
    /// column 0 lives in row `start`. No segments without a ring.
    void build(int validFirst, int validEnd, int selectionFirst, int selectionEnd, int capacity, int start);

    int count() const { return m_count; }
    const Segment& at(int index) const { return m_segments[std::size_t(index)]; }
    /// floatsPerSegment values per segment.
    const std::vector<float>& instanceData() const { return m_instanceData; }

private:
    void addPart(int first, int end, bool selected, int capacity, int start);

    std::array<Segment, maxSegments> m_segments{};
    int m_count = 0;
    std::vector<float> m_instanceData;
};
