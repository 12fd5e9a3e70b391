#pragma once
// What carries out the vector layer: names for the start-up log line.

#include <string>

namespace vec {

/// The element-wise operations' implementation: "plain loops".
const char* vectorBackendName();

/// The FFT library's own description, e.g. "fftw-3.3.10-sse2-avx" (FFTW's fftw_version).
std::string fftLibraryVersion();

} // namespace vec
