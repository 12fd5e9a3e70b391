// AppEngine: the operations behind a few commands of the document view (loop, tones, centring).
#include "Engine/audio/AppEngine.h"

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionOperations.h"

void AppEngine::setLoopSelection(bool on)
{
    impl->options.loopSelection = on;
    if (impl->playbackState && impl->currentState == impl->playbackState)
        impl->playbackState->setLoop();
}

void AppEngine::startToneGenerator()
{
    FileSessionOperations::SetPlaySelectedFrequencies play(true);
    impl->applyToFileSessions(play, true);
}

void AppEngine::zoomToFrame(int frame)
{
    // A negative start centres the window on the cursor; a zero width keeps its length.
    animateVisibleRange(-1, 0, frame, false);
}
