#pragma once
// WaveViewModel: the wave summaries one document window shows -- the primary track's, and the
// reference track's while there is one -- with the number of primary lanes shown.
//
// This is the model as far as the sessions use it today; the views subsystem adds the drawing
// state.
//
// Threads: main thread; the render thread reads it only while the main thread is blocked.

class WaveViewData;

class WaveViewModel
{
public:
    /// Over the primary summary (not owned).
    explicit WaveViewModel(WaveViewData* primary) : primary(primary) {}

    WaveViewData* getPrimary() const { return primary; }
    /// The reference track's summary (not owned), or null.
    void setReference(WaveViewData* data) { reference = data; }
    WaveViewData* getReference() const { return reference; }
    void setNumPrimaryLanes(int lanes) { numPrimaryLanes = lanes; }
    int getNumPrimaryLanes() const { return numPrimaryLanes; }

private:
    WaveViewData* primary;             // not owned
    WaveViewData* reference = nullptr; // not owned
    int numPrimaryLanes = 1;
};
