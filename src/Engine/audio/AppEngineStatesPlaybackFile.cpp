#include "Engine/audio/AppEngineStatesPlaybackFile.h"

#include "Engine/audio/AppEngineImplementation.h"

namespace AppEngineStates {

PlaybackFile::PlaybackFile(AppEngineImplementation* engine) : AppEngineState(engine) {}

bool PlaybackFile::enter()
{
    return true;
}

void PlaybackFile::onPlayCommand(int stop)
{
    getEngine()->stopAll(stop, true);
}

bool PlaybackFile::tick(int64_t nanoseconds)
{
    (void)nanoseconds;
    return false;
}

bool PlaybackFile::onSourceChanged(const WaveFormat* format)
{
    (void)format;
    return false;
}

} // namespace AppEngineStates
