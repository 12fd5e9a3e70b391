#pragma once
// reserveAhead: room in a vector that grows with a recording, made in large steps. A vector that
// doubles its capacity allocates and copies itself at unforeseeable moments of a take; reserved a
// step ahead it does so once per step, at the step's start, and not at all in between.

#include <algorithm>
#include <cstddef>
#include <vector>

/// When the capacity is below `needed`, reserves max(needed, size + step); otherwise nothing. A step
/// of 0 does nothing: the vector grows as it would (reserving exactly what is needed would copy it
/// at every call).
template <typename T>
void reserveAhead(std::vector<T>& values, size_t needed, size_t step)
{
    if (step > 0 && values.capacity() < needed)
        values.reserve(std::max(needed, values.size() + step));
}
