#pragma once
// FreqViewModelBase: the part of the frequency views' time model that the spectrogram model keeps
// as its own copy: view width, columns shown, analysis window, hop, bin count and display mode.
// A plain structure without virtual functions; FreqViewModelInput derives from it.
//
// Units: width in pixels, windowSize and hop in sample frames, binCount in spectrum bins (half the
// transform size).
// Threads: a value; whoever holds a copy uses it on its own thread.

class AnalyzerDisplayMode;

struct FreqViewModelBase
{
    /// Pixel width of the frequency view.
    int width = 0;
    /// Columns shown at once: the width in the spectrogram modes, 1 in the spectrum mode.
    int visibleColumns = 500;
    /// Analysis window in frames (at most twice binCount).
    int windowSize = 512;
    /// Frames per column; column c starts at frame c * hop.
    int hop = 512;
    /// Spectrum bins (half the transform size).
    int binCount = 0;
    /// The display-mode strategy (a shared, stateless object; never owned).
    const AnalyzerDisplayMode* displayMode = nullptr;
};
