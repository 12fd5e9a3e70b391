#pragma once
// PitchStepCurve: the stepwise melody of a pitched fundamental (scales, triads, intervals, note
// sliders) and of "Steps" gradients: one value per step, in cents above the start frequency (or
// in the gradient's unit), with eased transitions centred on the step boundaries.
//
// Timing: stepLength = totalSamples / (values + extra slotCount); a transition takes
// min(m, 1) x stepLength samples with m = (smoothness - 50) x 0.015 + 0.75; the first value is held
// for firstHold samples, every later one for holdLength before its transition; the last value is
// held to the end.
//
// A Cursor walks the curve sample by sample (next); a ModifierStep or ModifierDependentStep owns
// one. Threads: built by its owner; the curve is read-only while cursors walk it.

#include <cstddef>
#include <vector>

class SliderData;

class PitchStepCurve
{
public:
    struct Cursor
    {
        int step = 0;       ///< index of the value being held or left
        int hold = 0;       ///< samples of the current hold done
        int transition = -1; ///< sample of the running transition, -1 while holding
    };

    /// The melody of `fundamentalType` between from and to (Hz); `sliders` are the notes of
    /// type 11 (may be null). Smoothness 0..100.
    void build(int totalSamples, bool returnToStart, int fundamentalType, const SliderData* sliders, double from,
               double to, double smoothness);
    /// s + 1 evenly spaced values from `from` to `to` (and back with returnToStart).
    void buildEven(int totalSamples, bool returnToStart, int steps, double from, double to, double smoothness);

    /// Room for a later build of up to `valueCapacity` values over `sampleCapacity` samples, so
    /// that it allocates nothing (a glide built on the audio thread).
    void reserve(size_t valueCapacity, size_t sampleCapacity);
    /// The value of the next sample; advances the cursor.
    double next(Cursor& cursor) const;
    /// The whole curve, one value per sample (totalSamples values; zeros for a curve without values).
    void renderValues(std::vector<double>& out) const;

    struct NoteSpan
    {
        float frequency; ///< Hz
        float begin;     ///< s
        float end;       ///< s
    };
    /// One note per value: startFrequency x 2^(value / 1200) from its step boundary to the next
    /// (fractions of the sound times duration, plus timeOffset seconds).
    std::vector<NoteSpan> makeNotes(double startFrequency, double duration, double timeOffset) const;

    std::vector<double> values;
    double startFrequency = 0.0;
    int totalSamples = 0;
    int valueCount = 0;
    int stepLength = 0;
    int transitionLength = 0;
    int holdLength = 0;
    int firstHold = 0;
    std::vector<double> stepTimes;
    std::vector<double> transitionCurve;

private:
    void setTiming(double smoothness, int slotCount, bool doubleFirst);
};
