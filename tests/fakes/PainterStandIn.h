#pragma once
// PainterStandIn: takes the spectrogram columns the column store hands to the painter, as the
// frequency-view painter does on the render thread: acquire the display slot, copy every column it
// holds, release it. Keeps the columns by absolute index and the newest one; optionally checks
// that every value of a column equals its index (what FakeColumnAnalyzer writes), counting torn
// columns; with holdFor it keeps the slot a while and reads it again before releasing it. Used from
// one thread at a time.

#include "Engine/analysis/SpectrogramColumnStore.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <map>
#include <vector>

class PainterStandIn
{
public:
    explicit PainterStandIn(SpectrogramColumnStore& store, bool checkIndexValues = false)
        : store(store), checkIndexValues(checkIndexValues)
    {
    }

    /// One frame of the painter; returns the number of columns taken.
    int take()
    {
        ColumnSlot* slot = store.acquireDisplaySlot();
        const int values = slot->valuesPerColumn();
        int taken = 0;
        for (int s = 0; s < slot->segmentCount; ++s) {
            const ColumnSegment& segment = slot->segments[std::size_t(s)];
            for (int c = segment.first; c < segment.end; ++c) {
                const float* v = segment.columnValues(c);
                if (!v)
                    continue;
                if (keep)
                    columns[c].assign(v, v + values);
                newest = std::max(newest, c);
                ++taken;
                if (checkIndexValues) {
                    for (int i = 0; i < values; ++i) {
                        if (v[i] != float(c)) {
                            ++torn;
                            break;
                        }
                    }
                }
            }
        }
        ringOffsetInRange = ringOffsetInRange && (slot->ringSize <= 0 || (slot->ringOffset >= 0 && slot->ringOffset < slot->ringSize));
        if (holdFor.count() > 0) {
            // A slow upload: the slot stays in use a while, then is read once more.
            std::this_thread::sleep_for(holdFor);
            if (slot->valuesPerColumn() != values)
                ++torn;
            for (int s = 0; s < slot->segmentCount && checkIndexValues; ++s) {
                const ColumnSegment& segment = slot->segments[std::size_t(s)];
                for (int c = segment.first; c < segment.end; ++c) {
                    const float* v = segment.columnValues(c);
                    if (v && v[0] != float(c))
                        ++torn;
                }
            }
        }
        store.releaseDisplaySlot();
        return taken;
    }

    SpectrogramColumnStore& store;
    bool checkIndexValues;
    /// Keep copies of the columns (off for long stress runs).
    bool keep = true;
    /// How long each frame holds the slot before it reads it again and releases it.
    std::chrono::microseconds holdFor{0};
    std::map<int, std::vector<float>> columns;
    int newest = -1;
    int torn = 0;
    bool ringOffsetInRange = true;
};
