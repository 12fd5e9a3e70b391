#pragma once
// SkarnelViewStates::StateInfo: how one draggable splitter of the document view turns the
// distance the pointer was dragged into an extent (with its limits) and writes that extent into
// one field of the layout settings. Stateless: each kind has one process-wide instance, made on
// first use and never destroyed (SplitterTable hands them out).
//
// Units: distances and extents are device pixels of the GPU window, measured from the edge of the
// splitter's region that the drag is measured from.
//
// Threads: main (GUI) thread.

class TarveloView;
class WindowLayoutManager;

namespace Options {
class WindowLayout;
}

namespace SkarnelViewStates {

class StateInfo
{
public:
    /// Half the gap (device pixels) a splitter line takes between its two panes.
    static constexpr int halfGap = 2;

    /// Makes sure the screen was measured (the extents use its pixel ratio).
    StateInfo();
    virtual ~StateInfo() = default;
    StateInfo(const StateInfo&) = delete;
    StateInfo& operator=(const StateInfo&) = delete;

    /// The extent the splitter takes for a dragged distance, read against the view's live layout;
    /// the base keeps at least 18 pixels.
    virtual int clampExtent(const TarveloView& view, int distance) const;
    /// Writes the setting that gives the splitter that extent in the trial layout; the base
    /// writes nothing.
    virtual void applyExtent(const WindowLayoutManager& trial, Options::WindowLayout& settings, int extent) const;
};

} // namespace SkarnelViewStates
