#pragma once
// Number formats of the benchmark reports.

#include <QString>

namespace BenchmarkText {

/// General format with six significant digits, as QString::arg(double) writes it.
inline QString general(double value)
{
    return QString::number(value, 'g', 6);
}

/// Fixed format with `decimals` decimals.
inline QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace BenchmarkText
