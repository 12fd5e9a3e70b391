#pragma once
// AnalyzerDisplayMode: the strategy for one analyzer display mode of the frequency views (the
// options root's analyzerDisplayMode: 1 spectrum only, 2 spectrogram only, 3 both, anything else
// no analyzer). There is one shared, stateless object per mode; get hands them out and they are
// never owned by the caller.
//
// The frequency views' time model (FreqViewModelInput) asks its mode how to turn a requested time
// range into a hop and a column range and how to follow the reticule. The spectrogram modes (and
// "no analyzer") share the base behaviour; the spectrum display shows one column of one window.
// Units as in FreqViewModelInput: frames, columns, seconds.
//
// Threads: the objects are immutable; any thread may hold and call them. The operations change
// the input passed in, on the caller's thread (the input has no lock).

class FreqViewModelInput;

class AnalyzerDisplayMode
{
public:
    /// The object for a mode: 1 DisplaySpectrum, 2 DisplaySpectrogram, 3
    /// DisplaySpectrogramAndSpectrum, any other number DisplayNoAnalyzer.
    static const AnalyzerDisplayMode* get(int mode);

    /// 1, 2, 3, or 0 for no analyzer.
    virtual int modeId() const = 0;

    /// After a width change. Base: the input's refit. Spectrum: one visible column, pending = the
    /// column at the visible start.
    virtual void refit(FreqViewModelInput& input) const;
    /// Hop and covered frames for a requested span of `frames`. Base: hop = round(frames / width)
    /// (the hop passed in when the width is 0), at least 1; covered = hop * width. Spectrum: the
    /// input's hop, covered = its window.
    virtual void computeHop(const FreqViewModelInput& input, int frames, int& covered, int& hop) const;
    /// The time range changed. Base: spectrogramTimeRange = timeRange. Spectrum: nothing.
    virtual void commitTimeRange(FreqViewModelInput& input) const;
    /// Fits hop and pending columns to the time range. Base: the smallest hop at which the range,
    /// widened to the column boundary before it, fits the width; the columns centre the range and
    /// never start before 0. Spectrum: hop = window, the one column at the time range's start.
    virtual void fitTimeRange(FreqViewModelInput& input) const;
    /// Base: visibleColumns = width. Spectrum: width 1, one column, hop = window.
    virtual void resetColumnCount(FreqViewModelInput& input) const;
    /// The mode was switched from `previous`; frameInView tells whether `frame` was in view.
    /// Base: the spectrogram time range is restored (moved onto the visible one when coming from
    /// the spectrum alone and apart from it) and fitted; when the frame was in view the pending
    /// range is applied and the cursor followed. Spectrum: the column of the frame (or of the time
    /// range's start) with hop = window.
    virtual void enter(FreqViewModelInput& input, const AnalyzerDisplayMode* previous, bool frameInView,
                       int frame) const;
    /// The spectrum averaging span in columns: averagingColumns = round(averagingDuration /
    /// secondsPerFrame) / hop, stored in the input and returned (all modes).
    virtual int markerColumn(FreqViewModelInput& input) const;
    /// Shows a frame handed over by the recording; returns the column boundary e at or after it.
    /// Base: when e is out of view, continuous following ends the view at e (followLock 2), page
    /// following shows the page holding e (followLock 0). Spectrum: the page before the frame's.
    virtual int followFrame(FreqViewModelInput& input, int frame) const;
    /// Follows the play cursor. Base: the input's followCursor. Spectrum: the page of the frame.
    virtual void centreOnFrame(FreqViewModelInput& input, int frame) const;
    /// Whether the time range survives a switch away from this mode (false for the spectrum).
    virtual bool keepsTimeRange() const { return true; }

protected:
    // Shared static objects; never deleted through this interface.
    ~AnalyzerDisplayMode() = default;
};

namespace AnalyzerDisplayModes {

class DisplaySpectrum final : public AnalyzerDisplayMode
{
public:
    int modeId() const override { return 1; }
    void refit(FreqViewModelInput& input) const override;
    void computeHop(const FreqViewModelInput& input, int frames, int& covered, int& hop) const override;
    void commitTimeRange(FreqViewModelInput&) const override {}
    void fitTimeRange(FreqViewModelInput& input) const override;
    void resetColumnCount(FreqViewModelInput& input) const override;
    void enter(FreqViewModelInput& input, const AnalyzerDisplayMode* previous, bool frameInView,
               int frame) const override;
    int followFrame(FreqViewModelInput& input, int frame) const override;
    void centreOnFrame(FreqViewModelInput& input, int frame) const override;
    bool keepsTimeRange() const override { return false; }
};

class DisplaySpectrogram final : public AnalyzerDisplayMode
{
public:
    int modeId() const override { return 2; }
};

class DisplaySpectrogramAndSpectrum final : public AnalyzerDisplayMode
{
public:
    int modeId() const override { return 3; }
};

class DisplayNoAnalyzer final : public AnalyzerDisplayMode
{
public:
    int modeId() const override { return 0; }
};

} // namespace AnalyzerDisplayModes
