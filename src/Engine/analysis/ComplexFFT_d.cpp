#include "Engine/analysis/ComplexFFT_d.h"

#include "Engine/analysis/ComplexFFT_d_ipp.h"

#include <iterator>

std::unique_ptr<ComplexFFT_d> createComplexFFT_d(int size, int type, bool scaleForward)
{
    if (static_cast<unsigned>(type) > 3u)
        return nullptr;
    // Types 0 and 3 pick the fast algorithm choice (hint 1), 1 and 2 the accurate one (hint 2).
    auto fft = std::make_unique<ComplexFFT_d_ipp>((type == 1 || type == 2) ? 2 : 1);
    if (size != 0)
        fft->init(size, scaleForward);
    return fft;
}

const char* complexFftTypeName(int type)
{
    static const char* const names[] = {nullptr, nullptr, "iA_c", "iF_c", "a1_c"};
    if (type >= 0 && type < int(std::size(names)) && names[type])
        return names[type];
    return "unknown complex fft type";
}
