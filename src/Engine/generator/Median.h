#pragma once
// median: the middle value of a run of floats (the pitch cache smooths runs of pitch values with it).
//
// Threads: no state; call from any thread on a list no other thread touches meanwhile.

#include <vector>

/// The median of `values`: 0 for an empty list; for an odd count the element that would stand at
/// index count / 2 in sorted order; for an even count the elements at count / 2 - 1 and count / 2
/// added as floats, times 0.5. The list is partially reordered (a selection, not a full sort).
double median(std::vector<float>& values);
