#include "platform/vector/VectorBackend.h"
#include "platform/vector/FftwPlanner.h"

#include <fftw3.h>

namespace vec {

const char* vectorBackendName()
{
    return "plain loops";
}

std::string fftLibraryVersion()
{
    return std::string(fftw_version);
}

std::mutex& FftwPlanner::mutex()
{
    static std::mutex plannerMutex;
    return plannerMutex;
}

unsigned FftwPlanner::flagsFor(int)
{
    return FFTW_ESTIMATE;
}

} // namespace vec
