#include "Engine/analysis/RemainingStreamBytes.h"

int64_t remainingStreamBytes(std::istream& in)
{
    if (!in.good())
        return -1;
    const std::istream::pos_type here = in.tellg();
    if (here == std::istream::pos_type(-1))
        return -1;
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.good() ? in.tellg() : std::istream::pos_type(-1);
    in.seekg(here);
    if (in.good() && end != std::istream::pos_type(-1) && end >= here)
        return static_cast<int64_t>(end - here);
    in.clear();
    in.seekg(here);
    return -1;
}
