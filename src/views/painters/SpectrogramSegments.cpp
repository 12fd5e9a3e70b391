#include "views/painters/SpectrogramSegments.h"

#include <algorithm>

void SpectrogramSegments::build(int validFirst, int validEnd, int selectionFirst, int selectionEnd, int capacity,
                                int start)
{
    m_count = 0;
    m_instanceData.clear();
    if (capacity <= 0 || validFirst >= validEnd)
        return;
    const int s = ((start % capacity) + capacity) % capacity;
    // The valid columns can never outnumber the ring's rows.
    validEnd = std::min(validEnd, validFirst + capacity);
    const int selFirst = std::clamp(selectionFirst, validFirst, validEnd);
    const int selEnd = std::clamp(selectionEnd, validFirst, validEnd);
    if (selFirst < selEnd) {
        addPart(selFirst, selEnd, true, capacity, s);
        addPart(validFirst, selFirst, false, capacity, s);
        addPart(selEnd, validEnd, false, capacity, s);
    } else {
        addPart(validFirst, validEnd, false, capacity, s);
    }
    const float c = float(capacity);
    for (int i = 0; i < m_count; ++i) {
        const Segment& g = m_segments[std::size_t(i)];
        m_instanceData.push_back(float(g.firstRow) / c);
        m_instanceData.push_back(float(g.endRow) / c);
        m_instanceData.push_back(1.0f - 2.0f * (float(g.screenStart) / c));
        m_instanceData.push_back(1.0f - 2.0f * (float(g.endRow - g.firstRow + g.screenStart) / c));
        m_instanceData.push_back(g.selected ? 1.0f : 0.0f);
    }
}

void SpectrogramSegments::addPart(int first, int end, bool selected, int capacity, int start)
{
    if (first >= end || m_count >= maxSegments)
        return;
    int firstRow = first + start;
    int endRow = end + start;
    if (firstRow >= capacity) {
        firstRow -= capacity;
        endRow -= capacity;
    }
    if (endRow > capacity && m_count + 1 < maxSegments) {
        m_segments[std::size_t(m_count++)] = Segment{firstRow, capacity, first, selected};
        m_segments[std::size_t(m_count++)] = Segment{0, endRow - capacity, first + (capacity - firstRow), selected};
        return;
    }
    m_segments[std::size_t(m_count++)] = Segment{firstRow, endRow, first, selected};
}
