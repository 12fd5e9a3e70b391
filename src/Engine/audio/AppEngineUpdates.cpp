// Update requests and their commit, the busy counter, the render-loop tick and the engine mutex.

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineLock.h"
#include "Engine/audio/AppEngineState.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionOperations.h"

#include <algorithm>
#include <optional>

// ---- implementation ----

void AppEngineImplementation::requestUpdate(int level, bool deferred)
{
    pendingUpdateLevel = std::max(pendingUpdateLevel, level);
    if (!deferred && !updatesBlocked && busyCounter == 0)
        commitRequestedUpdate();
}

void AppEngineImplementation::commitRequestedUpdate()
{
    // Without a session there is nothing to apply the level to; it stays pending.
    if (!currentSession)
        return;
    AppEngineLock lock(*owner);
    const int level = pendingUpdateLevel;
    pendingUpdateLevel = 0;
    switch (level) {
    case 1:
        if (currentState)
            currentState->update(AppEngineState::UpdateLevel(level));
        break;
    case 2:
        options.notifyOptionsChanged(nullptr);
        applyOptionsToAllSessions(true);
        break;
    case 3:
        options.notifyOptionsChanged(nullptr);
        applyOptionsToAllSessions(false);
        trace("committing requested update in engine", __LINE__);
        break;
    case 4: {
        CustomUIListener::notifyAll(customUIListeners);
        options.notifyOptionsChanged(nullptr);
        applyOptionsToAllSessions(false);
        FileSessionOperations::CommitScaleChange scaleChange(frequencyScale);
        applyToFileSessions(scaleChange, true);
        trace("commit scale change to all views", __LINE__);
        break;
    }
    default:
        break;
    }
}

void AppEngineImplementation::setUpdatesBlocked(bool blocked)
{
    updatesBlocked = blocked;
    // Unblocking commits what piled up, even while busy: the caller ends the blocked period.
    if (!blocked && pendingUpdateLevel > 0)
        commitRequestedUpdate();
}

void AppEngineImplementation::invalidateAnalysis()
{
    currentSession->getWaveViewRange().invalidate(0);
    pendingUpdateLevel = std::max(pendingUpdateLevel, 1);
    if (!updatesBlocked && busyCounter == 0)
        commitRequestedUpdate();
}

void AppEngineImplementation::commitScaleChange()
{
    FileSessionOperations::CommitScaleChange scaleChange(frequencyScale);
    applyToFileSessions(scaleChange, true);
    trace("commit scale change to all views", __LINE__);
}

void AppEngineImplementation::applyOptionsToAllSessions(bool refreshViews)
{
    toneDispatcher.clearChannel(2, false);
    reinitializeAnalyzers();
    retuneMidi();
    FileSessionOperations::CommitSliderChange sliderChange(globalSliderData);
    applyToFileSessions(sliderChange, true);
    if (refreshViews) {
        FileSessionOperations::CommitChangesAndUpdateViews updateViews;
        applyToFileSessions(updateViews, true);
    }
}

void AppEngineImplementation::reinitializeAnalyzers()
{
    FileSessionOperations::InitializeAnalyzer initializeAnalyzer;
    applyToFileSessions(initializeAnalyzer, true);
    notifyAnalysisSettingsCommitted();
}

bool AppEngineImplementation::tick(int64_t nanoseconds)
{
    if (tickSuspended.load(std::memory_order_relaxed) || !currentState)
        return false;
    // The state's slow part first, without the lock the render thread needs for every frame; the
    // tick itself changes what the render thread reads, so it holds the lock.
    currentState->prepareTick(nanoseconds);
    std::optional<AppEngineLock> lock;
    if (owner)
        lock.emplace(*owner);
    return currentState->tick(nanoseconds);
}

int64_t AppEngineImplementation::getElapsedNanoseconds() const
{
    return elapsedTimer.nsecsElapsed();
}

// ---- facade ----

void AppEngine::requestUpdate(int level, bool deferred)
{
    impl->requestUpdate(level, deferred);
}

int AppEngine::getPendingUpdateLevel() const
{
    return impl->pendingUpdateLevel;
}

void AppEngine::commitRequestedUpdate()
{
    impl->commitRequestedUpdate();
}

void AppEngine::setUpdatesBlocked(bool blocked)
{
    impl->setUpdatesBlocked(blocked);
}

void AppEngine::invalidateAnalysis()
{
    impl->invalidateAnalysis();
}

void AppEngine::commitScaleChange()
{
    impl->commitScaleChange();
}

bool AppEngine::isBusy() const
{
    return impl->isBusy();
}

void AppEngine::beginBusy()
{
    ++impl->busyCounter;
}

void AppEngine::endBusy()
{
    --impl->busyCounter;
}

bool AppEngine::tick(int64_t nanoseconds)
{
    return impl->tick(nanoseconds);
}

int64_t AppEngine::getElapsedNanoseconds() const
{
    return impl->getElapsedNanoseconds();
}

bool AppEngine::isTickSuspended() const
{
    return impl->tickSuspended.load(std::memory_order_relaxed);
}

QRecursiveMutex& AppEngine::getEngineMutex()
{
    return impl->engineMutex;
}

int64_t AppEngine::getViewUpdateCounter() const
{
    return impl->viewUpdateCounter.load(std::memory_order_relaxed);
}

void AppEngine::incrementViewUpdateCounter()
{
    impl->viewUpdateCounter.fetch_add(1, std::memory_order_relaxed);
}

void AppEngine::beginFileOperation()
{
    impl->beginFileOperation();
}

void AppEngine::endFileOperation()
{
    impl->endFileOperation();
}

int AppEngine::getRunningFileOperations() const
{
    return impl->runningFileOperations;
}
