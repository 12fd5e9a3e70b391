#pragma once
// FadeCurveTable: the gain curve of a fade of `count` frames: values[0, count) fall from 1
// towards 0 (fade-out half), values[count, 2 count) rise from 0 towards 1 (fade-in half);
// stereoValues holds each of those 2 count values twice in a row, for two interleaved channels.
//
// build() fills it: by default the raised-cosine rule (1 minus a Hann window over 2 count points,
// so values[0] = values[2 count - 1] = 1 and the middle comes close to 0), or the linear rule.
// The sound generator uses the same raised cosine in double precision (buildDouble); the file
// store's fade edit takes pieces of the falling half (fallingPiece).
// A plain value; no locking: built before a player reads it and not changed while it plays.

#include <vector>

struct FadeCurveTable
{
    int count = 0;                  ///< frames of one half
    bool linear = false;            ///< the rule it was built with
    std::vector<float> values;       ///< 2 count gains
    std::vector<float> stereoValues; ///< 4 count gains, each value twice

    /// Builds the table for a fade of `frames` frames (0 or less: an empty table).
    void build(int frames, bool linear);
    /// The raised-cosine table of `frames` frames in double precision (2 frames values).
    static std::vector<double> buildDouble(int frames);
    /// count gains of the falling half of a raised-cosine fade of `length` frames, from frame
    /// `offset` of that fade on: 0.5 + 0.5 cos(2 pi (i + offset) / (2 length - 1)); with stereo
    /// each gain twice in a row.
    static std::vector<float> fallingPiece(int length, int offset, int count, bool stereo);
};
