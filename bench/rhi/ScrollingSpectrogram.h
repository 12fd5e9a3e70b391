#pragma once
// A spectrogram display slot that scrolls like a live recording: a ring of `width` columns of
// `rows` values, each step adding the newest columns at the right end. The values are a pattern
// that moves from column to column, 0.5 + 0.5 sin(0.05 row + 0.01 column), made by the angle sum
// from a per-row table so that filling columns costs little beside what a benchmark times.
#include "Engine/analysis/ColumnSlot.h"
#include "Engine/analysis/SpectrogramColumnSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

class ScrollingSpectrogram
{
public:
    ScrollingSpectrogram(int width, int rows)
        : m_width(width)
    {
        m_rowSin.resize(static_cast<size_t>(rows));
        m_rowCos.resize(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            m_rowSin[static_cast<size_t>(i)] = 0.5 * std::sin(0.05 * i);
            m_rowCos[static_cast<size_t>(i)] = 0.5 * std::cos(0.05 * i);
        }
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
        const int rows = std::min(values, static_cast<int>(m_rowSin.size()));
        for (int c = first; c < m_end; ++c) {
            float* v = slot.columnData(c);
            const double s = std::sin(0.01 * c);
            const double k = std::cos(0.01 * c);
            for (int i = 0; i < rows; ++i)
                v[i] = static_cast<float>(0.5 + m_rowSin[static_cast<size_t>(i)] * k + m_rowCos[static_cast<size_t>(i)] * s);
            for (int i = rows; i < values; ++i)
                v[i] = 0.5f;
        }
        slot.updated = true;
    }

    ColumnSlot slot;

private:
    int m_width;
    int m_end = 0;
    std::vector<double> m_rowSin; ///< 0.5 sin(0.05 row)
    std::vector<double> m_rowCos; ///< 0.5 cos(0.05 row)
};
