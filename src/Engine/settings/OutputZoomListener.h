#pragma once
// Options::OutputZoomListener: told by the options root when the level (output) zoom of the
// spectra changes. The main window, the document view and settings pages implement it; each adds
// itself once to the root's list (SkarnelOptions::addOutputZoomListener) and removes itself
// before it is destroyed (SkarnelOptions::removeOutputZoomListener).
//
// Threads: main thread only.

namespace Options {

class OutputZoomListener
{
public:
    /// The output zoom changed (SkarnelOptions::notifyOutputZoomChanged).
    virtual void onOutputZoomChanged() = 0;
    /// SkarnelOptions::notifyOutputZoomSlot1; nothing by default.
    virtual void onOutputZoomSlot1() {}
    /// The normalised spectrum zoom changed (SkarnelOptions::notifyNormalizedZoomChanged);
    /// nothing by default.
    virtual void onNormalizedZoomChanged() {}

protected:
    // Never deleted through this interface; the root does not own its listeners.
    ~OutputZoomListener() = default;
};

} // namespace Options
