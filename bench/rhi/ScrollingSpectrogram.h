#pragma once
// A spectrogram display slot that scrolls like a live recording: a ring of `width` columns of
// `rows` values, each step adding the newest columns at the right end.
#include "Engine/analysis/ColumnSlot.h"
#include "Engine/analysis/SpectrogramColumnSettings.h"

#include <cmath>

class ScrollingSpectrogram
{
public:
    ScrollingSpectrogram(int width, int rows)
        : m_width(width)
    {
        SpectrogramColumnSettings settings;
        settings.width = width;
        settings.pixelRows = rows;
        settings.bins = rows;
        settings.sampleRate = 44100.0;
        settings.fixedValuesPerColumn = rows;
        slot.reset(settings);
        slot.ringSize = width;
        slot.hop = 220;
        advance(width);
    }

    /// The next `columns` columns arrive (the pending ones of the previous step are dropped, as
    /// the painter's release does).
    void advance(int columns)
    {
        slot.clearPending();
        const int first = m_end;
        m_end += columns;
        slot.columnRange = FrameRange(m_end - m_width, m_end);
        slot.validRange = slot.columnRange;
        slot.ringOffset = ((slot.columnRange.start % m_width) + m_width) % m_width;
        slot.addColumns(FrameRange(first, m_end), true);
        const int values = slot.valuesPerColumn();
        for (int c = first; c < m_end; ++c) {
            float* v = slot.columnData(c);
            for (int i = 0; i < values; ++i)
                v[i] = 0.5f + 0.5f * std::sin(0.05f * float(i) + 0.01f * float(c));
        }
        slot.updated = true;
    }

    ColumnSlot slot;

private:
    int m_width;
    int m_end = 0;
};
