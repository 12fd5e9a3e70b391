#pragma once
// AnalyzerDisplayMode: the strategy for one analyzer display mode of the frequency views (the
// options root's analyzerDisplayMode: 1 spectrum only, 2 spectrogram only, 3 both, anything else
// no analyzer). There is one shared, stateless object per mode; get hands them out and they are
// never owned by the caller.
//
// The frequency views' time model (FreqViewModelInput) asks its mode how to turn a time range
// into a hop and columns, how to follow the cursor and how to enter the mode; the main window asks
// which keyboard and voice-range panes a command concerns; the update pass asks whether the
// waveform shares the frequency view's time axis; the hover readout asks which curves it may snap
// to.
//
// In the comments: W the input's width in columns, C its column count (visibleColumns), N its
// window in frames, h its hop, [c0, c1) its visible and [p0, p1) its pending columns, T its time
// range and s its seconds per frame. Rounding is half away from zero.
//
// Threads: the objects are immutable; the operations change only what they are given, on the
// caller's thread (the main thread for the models).

#include "core/FrameRange.h"

class FreqViewModelInput;
class HoverCurveSource;
struct AnalyzerHoverRecord;

namespace Options {
class WindowLayout;
}

class AnalyzerDisplayMode
{
public:
    /// The object for a mode: 1 DisplaySpectrum, 2 DisplaySpectrogram, 3
    /// DisplaySpectrogramAndSpectrum, any other number DisplayNoAnalyzer.
    static const AnalyzerDisplayMode* get(int mode);

    /// 1, 2, 3, or 0 for no analyzer.
    virtual int modeId() const = 0;
    virtual bool showsSpectrogram() const { return false; }
    virtual bool showsAnalyzer() const { return true; }
    /// Whether the waveform shares the frequency view's time axis for these frames.
    virtual bool sharesWaveTimeAxis(FrameRange frames) const;
    virtual bool isNoAnalyzer() const { return false; }
    virtual bool hasTimeAxis() const { return true; }
    /// Frames one screen shows: h × W.
    virtual int framesPerScreen(const FreqViewModelInput& model) const;
    virtual bool isSingleColumn(const FreqViewModelInput& model) const;
    /// Re-fits after a width change: the input's refit (which calls fitTimeRange).
    virtual void refit(FreqViewModelInput& model) const;
    /// Hop and covered frames for `frames` frames: hop = round(frames / W) when W > 0 (else the
    /// hop passed in), at least 1; covered = hop × W.
    virtual void computeHop(const FreqViewModelInput& model, int frames, int* covered, int* hop) const;
    /// The time range changed: it becomes the analysed (spectrogram) time range.
    virtual void commitTimeRange(FreqViewModelInput& model) const;
    /// Fits hop and pending columns to T (see the implementation).
    virtual void fitTimeRange(FreqViewModelInput& model) const;
    /// C = W.
    virtual void resetColumnCount(FreqViewModelInput& model) const;
    /// Takes over the input from `previous` (see the implementation); `applyPending` tells that
    /// `frame` (the cursor) was in view.
    virtual void enter(FreqViewModelInput& model, const AnalyzerDisplayMode* previous, bool applyPending,
                       int frame) const;
    /// Recomputes and answers the averaging columns round(duration / s) / h, stored in the input.
    virtual int markerColumn(FreqViewModelInput& model) const;
    /// Shows a frame (the end of a growing recording); answers the column boundary e after it.
    virtual int followFrame(FreqViewModelInput& model, int frame) const;
    /// Centres the view on a frame: the input's requestCenterOnFrame.
    virtual void centreOnFrame(FreqViewModelInput& model, int frame) const;
    /// Keeps the play cursor at `frame` in view: the input's followCursor.
    virtual void followCursor(FreqViewModelInput& model, int frame) const;
    virtual bool isKeyboardShown(const Options::WindowLayout& layout) const;
    virtual bool isAmbitusShown(const Options::WindowLayout& layout) const;
    virtual bool isSpectrumKeyboardShown(const Options::WindowLayout& layout) const;
    virtual bool isSpectrumAmbitusShown(const Options::WindowLayout& layout) const;
    virtual void toggleKeyboard(Options::WindowLayout& layout) const;
    virtual void toggleAmbitus(Options::WindowLayout& layout) const;
    virtual void toggleSpectrumKeyboard(Options::WindowLayout& layout) const;
    virtual void toggleSpectrumAmbitus(Options::WindowLayout& layout) const;
    /// The settings page's piano and staff boxes of each view: the same flips, by view (a mode that
    /// shows one view, or both views with one axis direction, sends the other view's boxes to the
    /// bits of the view it shows).
    void toggleSpectrogramPiano(Options::WindowLayout& layout) const { toggleKeyboard(layout); }
    void toggleSpectrogramStaff(Options::WindowLayout& layout) const { toggleAmbitus(layout); }
    void toggleSpectrumPiano(Options::WindowLayout& layout) const { toggleSpectrumKeyboard(layout); }
    void toggleSpectrumStaff(Options::WindowLayout& layout) const { toggleSpectrumAmbitus(layout); }
    /// Sets the readout flags and snaps the record to the nearest peak of the curves shown.
    virtual void snapHoverToCurve(AnalyzerHoverRecord& hover) const = 0;
    /// Finds the peak of the record's curve nearest to x again; answers its level (0 in the base).
    virtual double reevaluateHoverCurve(AnalyzerHoverRecord& hover, double x) const;
    virtual bool spectrumOnlyQuery() const { return false; }
    /// The frequency of the peak nearest to `frequency` on the curves at `frame`; the input
    /// frequency when there is nothing to search.
    virtual double peakAtCursor(const HoverCurveSource* curves, double frequency, double frame) const;
    virtual bool placesPanesBesideSpectrogram() const { return !isSpectrumOnly(); }
    virtual bool isSpectrumOnly() const { return false; }
    virtual bool keepsTimeRange() const { return true; }
    virtual bool showsTimePanes() const { return false; }
    virtual bool showsSpectrum() const { return false; }
    virtual bool showsBothFrequencyViews() const { return false; }
    virtual bool showsTimePanesForCursor() const { return false; }
    virtual bool showsSpectrogramPanes() const { return false; }

    // The names the analysis input's own code uses for some of the operations above.
    void onWidthChanged(FreqViewModelInput& model) const { refit(model); }
    void computeHopAndSpan(const FreqViewModelInput& model, int frames, int* covered, int* hop) const
    {
        computeHop(model, frames, covered, hop);
    }
    void onTimeRangeChanged(FreqViewModelInput& model) const { commitTimeRange(model); }
    void fitColumnsToTimeRange(FreqViewModelInput& model) const { fitTimeRange(model); }
    void resetRange(FreqViewModelInput& model) const { resetColumnCount(model); }
    void updateAveragingColumns(FreqViewModelInput& model) const { markerColumn(model); }
    int showFrame(FreqViewModelInput& model, int frame) const { return followFrame(model, frame); }

protected:
    AnalyzerDisplayMode() = default;
    // Shared static objects; never deleted through this interface.
    ~AnalyzerDisplayMode() = default;

    /// The nearest peak among the curves of `kinds` (count entries) to the record's pointer.
    static void snapToNearestPeak(AnalyzerHoverRecord& hover, const int* kinds, int count);
};
