#pragma once
// Where the ticks of a linear or time axis go: the distance between ticks, which of them are
// major (labelled) or middle-length, where the first one lies and how many decimals the labels
// carry. The major step is a power of ten or half of one, the smallest at which the labels of
// neighbouring major ticks do not collide; minor ticks divide it into ten or five. Time axes
// count in minutes here and switch to 10-second, 30-second and 1-minute steps around one minute.
//
// Calling order of a tick builder: construct, setRange (time axes: start and end in minutes),
// for time axes setDecimalsForStep with the range length in seconds, then up to four passes of
// measuring the widest label at the current `decimals` and calling computeLinearSteps or
// computeTimeSteps, stopping at the first pass that returns true.
//
// Walking the result: start at firstTick with a counter equal to phase and advance by minorStep;
// a counter equal to midTickEvery marks a middle tick (counter + 1), else one equal to
// minorPerMajor a major tick (counter back to 1), else a minor tick (counter + 1).
// When no step is usable (the axis is shorter than one label, the range is empty or reversed, or
// a value is not finite) firstTick is +infinity and minorStep 0: no tick lies in the range.
//
// A plain value object for one drawing; no shared state.

/// Decimal places that labels `step` apart need: 0 above 1, else ceil(-log10(step)) (1 gives 0,
/// 0.5 and 0.1 give 1, 0.05 and 0.01 give 2). Steps at or below 0 and NaN give 0.
int decimalsForStep(double step);

class ScaleTickSteps
{
public:
    ScaleTickSteps() = default;
    /// Zeroes every field, then setRange(start, end).
    ScaleTickSteps(double start, double end);

    /// rangeStart = start, rangeLength = end - start, decimals = decimalsForStep(rangeLength).
    void setRange(double start, double end);
    /// decimals = decimalsForStep(step).
    void setDecimalsForStep(double step);

    /// Fills the tick fields of a linear axis. labelExtent: room one label needs along the axis
    /// (pixels); pixelLength: axis length (pixels). False when only `decimals` was raised: the
    /// caller measures its widest label again and calls once more.
    bool computeLinearSteps(int labelExtent, double pixelLength);
    /// The same for a time axis (range in minutes; minorStep and firstTick leave in seconds).
    /// False when `decimals` rose in this call.
    bool computeTimeSteps(int labelExtent, double pixelLength);

    /// Phase at which a tick is middle-length: 5, 3, or 100 (never reached: no middle tick).
    int midTickEvery = 0;
    /// Minor steps per major step: 10, 5, 6 or 3.
    int minorPerMajor = 0;
    /// Decimal places of the labels.
    int decimals = 0;
    /// Counter value at firstTick.
    int phase = 0;
    /// Distance between ticks, axis units (seconds on time axes).
    double minorStep = 0.0;
    /// First tick: the smallest multiple of minorStep not below the range start (seconds on time
    /// axes).
    double firstTick = 0.0;
    /// Start and length of the value range (minutes on time axes).
    double rangeStart = 0.0;
    double rangeLength = 0.0;

private:
    /// rangeLength / (labels that fit), or 0 when that is not a finite positive step.
    double minimumStep(int labelExtent, double pixelLength) const;
    void setNoTicks();
};
