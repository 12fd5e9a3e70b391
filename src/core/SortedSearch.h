#pragma once
// Searches in ascending vectors. No state; safe from any thread on vectors nobody writes meanwhile.

#include <vector>

/// The index of the first element not less than x; the last index when every element is less;
/// 0 for an empty vector or when x is at or below the first element. O(log n).
int lowerBoundIndex(const std::vector<double>& values, double x);

/// As lowerBoundIndex, but between two elements it returns the index of the one nearer to x;
/// on equal distance, the upper one. O(log n).
int findNearestIndex(const std::vector<double>& values, double x);

/// Inserts v into the ascending vector at its place, unless it is already present.
void insertSorted(std::vector<int>& values, int v);
