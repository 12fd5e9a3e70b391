#pragma once
// SpectrogramRing: where a run of new spectrogram columns goes in the painter's level texture.
//
// The level texture is a ring of `capacity` rows, one column per row. The column `origin` (the
// first column of the visible range) lives in row `start`; column c lives in row
// (start + c - origin) wrapped into [0, capacity). A run that crosses the ring's end is uploaded
// in two pieces, the rest of the run from row 0.
//
// Columns outside [origin, origin + capacity) have no row: they are cut off instead of being
// written to rows that do not exist, and a start row outside the ring is wrapped into it.
// Threads: none (plain computation).

#include <array>

class SpectrogramRing
{
public:
    /// One texture upload: `rows` columns from the run's column `sourceColumn` (counted from the
    /// run's first column) into ring rows [row, row + rows).
    struct Piece
    {
        int sourceColumn = 0;
        int row = 0;
        int rows = 0;
    };

    /// The pieces (at most two) for the columns [first, end); returns how many were written.
    /// Nothing for an empty run or a ring without rows.
    static int plan(int first, int end, int capacity, int start, int origin, std::array<Piece, 2>& out);
};
