#pragma once
// PitchFilterBase: a pitch detector of blocks of samples (the system's is tartini::Tartini3).
//
// Units: sample rate in Hz, frequencies in Hz, clarity -1 .. 1, levels in dB full scale. The block
// handed to process() holds getWindowSize() samples.
//
// Threads: one thread at a time per filter (each FrequencyAndPitchAnalyzer owner keeps its own
// filter); configure and process are never called at the same time.

class HarmonicLevelProbe;
struct PitchResult;

namespace Options {
class AnalyzerData;
}

class PitchFilterBase
{
public:
    virtual ~PitchFilterBase() = default;

    /// Sizes the filter and sets every limit from the analysis settings.
    virtual void configure(int sampleRate, const Options::AnalyzerData& settings) = 0;
    /// The lowest frequency reported (Hz); 0 for none.
    virtual void setLowestFrequency(double frequency) = 0;
    /// The lowest clarity reported.
    virtual void setThreshold(double clarity) = 0;
    /// The spectrum the filter may consult to score harmonics (not owned; null for none).
    virtual void setParameter(HarmonicLevelProbe* probe) = 0;
    /// Samples per block.
    virtual int getWindowSize() const = 0;
    /// Analyses one block of getWindowSize() samples; true when a pitch was found (result->pitch
    /// above 0). previousPitch is the pitch of the block before (0 for none).
    virtual bool process(const float* block, PitchResult* result, float previousPitch) = 0;
    /// Points of the transform whose power spectrum processWithPower takes; 0 when the filter
    /// takes none.
    virtual int getBlockSpectrumSize() const { return 0; }
    /// As process, given the power |X[k]|^2 of the getBlockSpectrumSize()-point DFT of the block
    /// (zero-padded), k = 0 .. size / 2, which the caller computed along with its own transform.
    virtual bool processWithPower(const float* block, const float* blockPower, PitchResult* result, float previousPitch)
    {
        (void)blockPower;
        return process(block, result, previousPitch);
    }
    /// Forgets state kept between blocks.
    virtual void reset() = 0;
};
