#include "Engine/generator/SoundGeneratorJob.h"

#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/generator/SoundGenerator.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>

SoundGeneratorJob::SoundGeneratorJob(SoundGenerator* generator, bool fixedBlock)
    : generator(generator), fixedBlock(fixedBlock)
{
}

void SoundGeneratorJob::start(const Options::ToneGeneratorOptions& options, uint32_t seed, double sampleRate)
{
    if (fixedBlock)
        generator->setBlockSize(liveBlockSize);
    generator->setupAndPrepare(options, seed, sampleRate);
    output.assign(generator->getCapacity(), 0.0f);
}

void SoundGeneratorJob::restart()
{
    std::fill(output.begin(), output.end(), 0.0f);
    generator->rewind();
}

unsigned SoundGeneratorJob::generateNextBlock(WaveViewLoadListener* progress)
{
    const unsigned n = generator->generateBlock(progress);
    generator->commitBlock(n);
    const unsigned total = generator->getTotalSamples();
    if (progress && total > 0) {
        const double p = static_cast<double>(generator->getSamplesDone()) * 100.0 / total;
        if (!progress->onLoadProgress(std::min(p, 100.0)))
            generator->cancel();
    }
    if (n == 0)
        return 0;
    // Sized at start to the generator's capacity; a larger block cannot come, but never write
    // past the copy.
    if (output.size() < n)
        output.resize(n);
    vec::copy(generator->getFloatOutput().data(), output.data(), static_cast<int>(n));
    const Options::ToneGeneratorOptions& options = generator->getOptions();
    if (options.magnitudeType == 0)
        generator->normalize(output.data(), n);
    // Normalised before the resonances or not at all, a block can still rise above full scale.
    SoundGenerator::limitToCeiling(output.data(), n);
    return n;
}
