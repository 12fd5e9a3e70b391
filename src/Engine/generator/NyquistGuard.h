#pragma once
// NyquistGuard: mutes a partial while its phase step is at or above pi (half the sample rate),
// fades it out over the L samples before it goes silent and fades it in over the L samples from
// where it comes back. The generator holds the last 2L phase steps of a block back for the next
// one, so a crossing inside them can start its fade-out in the current block (lookAhead).
//
// Per block and partial: run() writes the committed phases (0 where muted) and records the
// crossings; lookAhead() records the crossings of the held-back samples (and silences committed
// samples of a fade-in that will not complete); after the sine, applyFades() multiplies the
// signal by the ramps of the recorded crossings. A ramp that straddles two blocks is applied in
// parts: the block before applies what lies in it (from its look-ahead), the block after the
// rest (its own run finds the crossing again, at a position relative to it).
//
// Fade table: 2L values 1 - Hann(2L): the first half falls from 1 to 0, the second rises.
// Threads: one per generator, on its rendering thread; nothing allocates after setFade (the
// crossing list is reserved there).

#include "Engine/generator/OvertoneFadeState.h"
#include "platform/vector/aligned_allocator.h"

#include <vector>

class NyquistGuard
{
public:
    /// Builds the table for a fade of `length` samples (0: no fades, partials are cut).
    void setFade(int length);
    int getFadeLength() const { return fadeLength; }
    const aligned_vector<double>& getFadeTable() const { return fadeTable; }

    /// Phases of the committed samples: signal[j] = phase after step j, or 0 while muted.
    /// Returns the running phase after sample count - 1.
    double run(const double* steps, double* signal, int count, OvertoneFadeState& state, double phase);
    /// The same rules over steps[from, to) without writing phases; `state` is a copy.
    void lookAhead(const double* steps, int from, int to, OvertoneFadeState state, double* signal);
    /// Multiplies signal[0, count) by the recorded ramps and forgets them.
    void applyFades(double* signal, int count);
    /// Moves the state's positions on to the next block, whose first sample is `committed`.
    static void nextBlock(OvertoneFadeState& state, int committed) { state.fadeInStart -= committed; }

    void clearCrossings() { crossings.clear(); }

    static constexpr double limit = 3.141592653589793; ///< phase step of half the sample rate

private:
    struct Crossing
    {
        bool on;
        int position;
    };
    void record(bool on, int position);
    /// One sample: advances the state; answers whether the sample sounds.
    bool step(double s, int j, OvertoneFadeState& state, double* signal, int zeroEnd);

    int fadeLength = 0;
    aligned_vector<double> fadeTable;
    std::vector<Crossing> crossings;
};
