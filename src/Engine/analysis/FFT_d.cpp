#include "Engine/analysis/FFT_d.h"

#include "Engine/analysis/FFT_d_ipp.h"

#include <iterator>

std::unique_ptr<FFT_d> createFFT_d(int size, int type, bool scaleForward)
{
    if (static_cast<unsigned>(type) > 3u)
        return nullptr;
    // Types 0 and 3 pick the fast algorithm choice (hint 1), 1 and 2 the accurate one (hint 2).
    auto fft = std::make_unique<FFT_d_ipp>((type == 1 || type == 2) ? 2 : 1);
    if (size != 0)
        fft->init(size, scaleForward);
    return fft;
}

const char* fftTypeNameDouble(int type)
{
    static const char* const names[] = {nullptr, nullptr, "iA_d", "iF_d", "pF_d", "W_d"};
    if (type >= 0 && type < int(std::size(names)) && names[type])
        return names[type];
    return "unknown fft type";
}
