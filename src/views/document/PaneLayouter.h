#pragma once
// PaneLayouter: computes the rectangle of every layout item of a document view inside the
// session's area -- the time ruler lane, the waveform lane, the spectrogram or spectrum, their
// scales, keyboard, voice-range chart, harmonic-label strip, fillers and splitter handles -- as a
// tree of splits in a WindowLayoutManager, and answers the effective visibility bits from which
// the layout pass decides which panes exist. It creates no pane and draws nothing; it is rebuilt
// for every layout (and for every trial size of the window-size solver).
//
// Item ids (also the panes' identities): 0/1 frequency scales, 2/3 primary/secondary analyzer,
// 4/41 keyboards, 5/42 voice-range charts, 6/57-59 time rulers, 7 analyzer time scale, 8
// intensity scale, 14 main area, 23/60-62 ruler amplitude scales, 24/33/37 fillers (handles of
// splitters 8, 6/7 and 9-12), 28/29 harmonic-label strip, 31 analyzer area, 34 ruler time scale,
// 45 ruler area, 48-51 waveform amplitude scales, 52-55 waveforms, 56 waveform time scale.
//
// Saved pane shares (waveViewHeight2, timeRulerHeight2, secondarySpectrumWidth) come from the
// user's settings file; a share that is not a finite number inside its range is put back to its
// default before use, so a stale or hostile file cannot collapse the analyzer or upset the splits.
//
// Threads: GUI thread (it changes the live options record).
#include "views/document/PaneLayoutInputs.h"

#include <cstdint>
#include <utility>

class WindowLayoutManager;

namespace Options {
class WindowLayout;
}

class PaneLayouter
{
public:
    PaneLayouter(const PaneLayoutInputs& inputs, Options::WindowLayout& options);

    /// Fills the manager's items (it is reset to the area first); answers the effective flags.
    std::uint32_t run(WindowLayoutManager& manager);

    /// Puts every pane share outside its range (or not a number) back to its default, then
    /// raises the waveform and time-ruler shares to their minimum.
    static void checkPaneShares(Options::WindowLayout& options);

    /// Publishes the shared metrics of the layout (keyboard width, time-scale offsets) for scale
    /// factor s; answers (trunc(2 s), trunc(12 s)).
    static std::pair<int, int> refreshLayoutMetrics(double s);

    /// An item rectangle is empty when right <= left or bottom <= top (exclusive edges).
    static bool isEmptyItem(const QRect& r) { return r.right() <= r.left() || r.bottom() <= r.top(); }
    static int widthOf(const QRect& r) { return isEmptyItem(r) ? 0 : r.right() - r.left(); }
    static int heightOf(const QRect& r) { return isEmptyItem(r) ? 0 : r.bottom() - r.top(); }

private:
    bool flag(int bit) const { return (m_flags >> bit) & 1u; }
    void setFlag(int bit, bool on);

    void timeRulerArea();
    void timeRulerChannels();
    void verticalPass(int parent, bool spectrumOnly, bool beside, int splitterOffset);
    void horizontalPass();
    void stackedPass();
    void waveformLane(int parent, int amplitudeWidth);
    void finishingPass();
    /// Cuts the first part of `parent` into channel bands; in band c the left `width` pixels go
    /// to leftItems[c] (a scale, given the axis length of its neighbour) and the rest to
    /// rightItems[c]. The band splits are nodes nodeBase + c and nodeBase + 10 + c.
    void channelBands(int parent, int width, const int* leftItems, const int* rightItems, int nodeBase);
    /// The item receives the union of the handle parts of every split with the splitter id,
    /// grown by growY above and below, within the area.
    void setHandleUnion(int splitterId, int itemId, int growY);

    void split(int node, char dir, int size, int splitter, int parent, bool second, int first, int other, int handle);
    void splitP(int node, char dir, double fraction, int splitter, int parent, bool second, int first, int other,
                int handle);
    QRect part(int node, bool second) const;
    QRect itemRect(int id) const;
    void orient(int id, bool vertical);

    const PaneLayoutInputs& m_in;
    Options::WindowLayout& m_options;
    WindowLayoutManager* m_manager = nullptr;
    std::uint32_t m_flags = 0;
    int m_channels = 1;
    int m_unit = 0;          // U
    int m_gap = 0;           // G
    int m_keyboard = 0;      // K
    int m_rulerAmplitude = 0; // AW
    int m_frequencyWidth = 0; // FW
    bool m_keyboardShown = false;
    bool m_staffShown = false;
    bool m_secondary = false;
    bool m_sideScales = false;
    bool m_spectrumOnly = false;
};
