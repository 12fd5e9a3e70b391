#include "views/painters/SpectrogramRing.h"

#include <algorithm>
#include <cstdint>

int SpectrogramRing::plan(int first, int end, int capacity, int start, int origin, std::array<Piece, 2>& out)
{
    if (capacity <= 0 || first >= end)
        return 0;
    // Only the columns that own a ring row.
    const std::int64_t lo = std::max<std::int64_t>(first, origin);
    const std::int64_t hi = std::min<std::int64_t>(end, std::int64_t(origin) + capacity);
    if (lo >= hi)
        return 0;
    const int skipped = int(lo - first);
    const int c = capacity;
    const int s = int(((std::int64_t(start) % c) + c) % c);
    const int e = int(lo - origin) + s; // 0 <= e < 2c
    const int f = int(hi - origin) + s; // e < f <= e + c
    if (e < c && f > c) {
        out[0] = Piece{skipped, e, c - e};
        out[1] = Piece{skipped + (c - e), 0, f - c};
        return 2;
    }
    if (e < c) {
        out[0] = Piece{skipped, e, f - e};
        return 1;
    }
    out[0] = Piece{skipped, e - c, f - e};
    return 1;
}
