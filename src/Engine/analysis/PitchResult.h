#pragma once
// PitchResult: what a pitch filter reports for one block of samples.
//   pitch    Hz; 0 = no pitch
//   level    dB full scale of the block's peak sample (the filter's floor for silence)
//   clarity  the normalised autocorrelation at the chosen lag, -1 .. 1
// A filter that finds no candidate leaves level and clarity as they were.

struct PitchResult
{
    double pitch = 0.0;
    float level = 0.0f;
    float clarity = 0.0f;
};
