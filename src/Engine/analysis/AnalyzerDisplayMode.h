#pragma once
// AnalyzerDisplayMode: the strategy for one analyzer display mode of the frequency views (the
// options root's analyzerDisplayMode: 1 spectrum only, 2 spectrogram only, 3 both, anything else
// no analyzer). There is one shared, stateless object per mode; get hands them out and they are
// never owned by the caller.
//
// Threads: the objects are immutable; any thread may hold and call them.

class AnalyzerDisplayMode
{
public:
    /// The object for a mode: 1 DisplaySpectrum, 2 DisplaySpectrogram, 3
    /// DisplaySpectrogramAndSpectrum, any other number DisplayNoAnalyzer.
    static const AnalyzerDisplayMode* get(int mode);

    /// 1, 2, 3, or 0 for no analyzer.
    virtual int modeId() const = 0;

protected:
    // Shared static objects; never deleted through this interface.
    ~AnalyzerDisplayMode() = default;
};

namespace AnalyzerDisplayModes {

class DisplaySpectrum final : public AnalyzerDisplayMode
{
public:
    int modeId() const override { return 1; }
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
