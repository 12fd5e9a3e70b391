#pragma once
// Analyzer: the interface the spectrogram and long-term-average models and their update threads
// drive. FrequencyAnalyzer implements it for single frames; the long-term average analyzer
// averages columns.
//
// The analyzer never locks itself: every caller that may run it on another thread holds
// getMutex() around the call (the update threads hold it for each step; configuration is done by
// the session, which does not lock).

#include <QBasicMutex>

struct AnalyzerColumnContext;

class Analyzer
{
public:
    Analyzer() = default;
    Analyzer(const Analyzer&) = delete;
    Analyzer& operator=(const Analyzer&) = delete;
    virtual ~Analyzer();

    /// Number of columns to average (nothing in the base).
    virtual void setAveragingCount(int count);
    /// Forgets accumulated state (nothing in the base).
    virtual void reset();
    /// One spectrogram column from `input` into `output`, one value per point of the context's
    /// row map; returns the number of values written (0 in the base).
    virtual int analyze(const float* input, float* output, AnalyzerColumnContext& context);
    /// The display range: `top` dB maps to level 1, top - range to 0 (nothing in the base).
    virtual void setLevelRange(double top, double range);

    /// The mutex callers hold around analysis calls.
    QBasicMutex& getMutex() { return mutex; }

private:
    QBasicMutex mutex;
};
