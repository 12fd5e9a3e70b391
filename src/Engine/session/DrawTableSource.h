#pragma once
// DrawTableSource: gives the table that maps the bins of a window's spectrogram onto the pixel rows
// of a frequency axis of a given extent (implemented by FileSession).
//
// Threads: main thread, or the render thread while the main thread is blocked.

class FrequencyRowMap;

class DrawTableSource
{
public:
    /// The table for an axis of `extent` pixel rows; valid until the window's frequency range or
    /// pixel settings change.
    virtual const FrequencyRowMap* getDrawTable(int extent) = 0;

protected:
    ~DrawTableSource() = default;
};
