#pragma once
// FrequencyPanes: the frequency panes of one document for an analyzer display mode: mode 3 a
// spectrogram with a side spectrum beside it (its companion), mode 1 a spectrum alone, any other
// mode a spectrogram alone. A pane that already has the wanted kind is kept.
//
// Ownership: owns the panes; destroy it before the host window (whose destructor would delete
// panes it still lists). Threads: main thread only.

#include <memory>

class FileSession;
class FrequencyView;
class MultiRhiWindow;
class ToneDispatcher;

class FrequencyPanes
{
public:
    /// Pane kinds handed to the panes: 2 for the main pane, 3 for the side spectrum.
    static constexpr int mainPaneKind = 2;
    static constexpr int sidePaneKind = 3;

    FrequencyPanes(FileSession* session, ToneDispatcher* dispatcher, MultiRhiWindow* host);
    ~FrequencyPanes();

    void apply(int displayMode);
    FrequencyView* first() const { return main.get(); }
    FrequencyView* second() const { return side.get(); }

private:
    FileSession* session;
    ToneDispatcher* dispatcher;
    MultiRhiWindow* host;
    std::unique_ptr<FrequencyView> main;
    std::unique_ptr<FrequencyView> side;
};
