#include "Engine/analysis/IppStub.h"

#include "core/Logger.h"
#include "platform/vector/VectorBackend.h"

#include <string>

void IppStub::init()
{
    static bool done = false;
    if (done)
        return;
    // Nothing to select at run time: the vector loops are compiled for the target and FFTW picks
    // its SIMD code per plan. What remains is the record of which libraries do the work.
    logMessage(std::string("Vector operations: ") + vec::vectorBackendName() + "; FFT: " + vec::fftLibraryVersion());
    done = true;
}
