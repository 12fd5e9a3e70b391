#pragma once
// ModifierTargetTable: the fixed tree of what the tone generator's modifiers modulate. 23 rows;
// the children of a row follow it directly. Parameter indexes: 0 pitch, 1 volume, 2 frequency and
// 3 amplitude of the sine on the pitch, 4 frequency and 5 amplitude of the sine on the volume;
// 7 marks rows without a modifier. Kinds: 0 pitch root, 1 volume root, 2 irregularity, 3 sine
// with sub-rows, 4 sine leaf, 5 frequency group, 6 amplitude group, 7 gradient.
// Threads: constant data.

namespace ModifierTargetTable {

struct Row
{
    int parent; ///< 24: none
    int id;
    int kind;
    int paramIndex; ///< 7: no modifier
};

constexpr int rowCount = 23;
constexpr int noParent = 24;
constexpr int noParam = 7;

enum Kind { PitchRoot = 0, VolumeRoot, Irregularity, SineWithSubRows, SineLeaf, FrequencyGroup, AmplitudeGroup, Gradient };

constexpr Row rows[rowCount] = {
    {24, 0, 0, 7},  {0, 1, 2, 0},   {0, 2, 3, 0},   {2, 3, 5, 7},   {3, 4, 7, 2},   {3, 5, 2, 2},
    {3, 6, 4, 2},   {2, 7, 6, 7},   {7, 8, 7, 3},   {7, 9, 2, 3},   {7, 10, 4, 3},  {24, 11, 1, 7},
    {11, 12, 7, 1}, {11, 13, 2, 1}, {11, 14, 3, 1}, {14, 15, 5, 7}, {15, 16, 7, 4}, {15, 17, 2, 4},
    {15, 18, 4, 4}, {14, 19, 6, 7}, {19, 20, 7, 5}, {19, 21, 2, 5}, {19, 22, 4, 5},
};

/// The gradient row of each parameter index 0-5 (index 0 has none: -1).
constexpr int gradientRowOfIndex[6] = {-1, 12, 4, 8, 16, 20};

inline bool isValidRow(int row)
{
    return row >= 0 && row < rowCount;
}

} // namespace ModifierTargetTable
