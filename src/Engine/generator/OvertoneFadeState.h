#pragma once
// OvertoneFadeState: where one partial of the tone generator stands with respect to half the
// sample rate: sounding, muted (its phase step is at or above pi), or fading in again (counting
// down 2L - 1 samples below the limit before it counts as back). Positions are relative to the
// start of the block being rendered. Threads: the generator's.

struct OvertoneFadeState
{
    enum Mode { Sounding = 0, Muted = 1, FadingIn = 2 };
    int mode = Sounding;
    int fadeInRemaining = 0; ///< samples still to go before the fade-in counts
    int fadeInStart = 0;     ///< block position where the fade-in began (negative: an earlier block)

    bool isBusy() const { return mode != Sounding; }
};
