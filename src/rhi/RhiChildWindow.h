#pragma once
// RhiChildWindow: one pane drawn into the GPU window (a waveform, spectrogram, keyboard, ...). It
// carries its view-type number (the context menus test 23, 41 and 42) and the GPU window it lives
// in, through which its points map to global coordinates.
//
// Threads: main thread.
class MultiRhiWindow;

class RhiChildWindow
{
public:
    RhiChildWindow(int viewType, MultiRhiWindow* window)
        : m_viewType(viewType)
        , m_window(window)
    {
    }
    virtual ~RhiChildWindow() = default;
    RhiChildWindow(const RhiChildWindow&) = delete;
    RhiChildWindow& operator=(const RhiChildWindow&) = delete;

    /// The view-type number.
    int viewType() const { return m_viewType; }
    /// The GPU window the pane is drawn into (may be null).
    MultiRhiWindow* window() const { return m_window; }

private:
    int m_viewType;
    MultiRhiWindow* m_window;
};
