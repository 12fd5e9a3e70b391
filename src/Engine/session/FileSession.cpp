#include "Engine/session/FileSession.h"
#include "core/ListenerLists.h"

#include <algorithm>
#include <atomic>

namespace FileSessionIds {
std::atomic<int> lastSessionId{0};

} // namespace FileSessionIds

FileSession::FileSession(AppEngine* owner_, FileSession* templ)
    : owner(owner_)
    , sessionId(++FileSessionIds::lastSessionId)
{
    (void)templ;
}

FileSession::~FileSession() = default;

void FileSession::registerUICursorListener(UICursorListener* listener)
{
    ListenerLists::addOnce(uiCursorListeners, listener);
}

void FileSession::unregisterUICursorListener(UICursorListener* listener)
{
    ListenerLists::removeFirst(uiCursorListeners, listener);
}

void FileSession::addUICursorListener(UICursorListener2* listener)
{
    ListenerLists::addOnce(uiCursorListeners2, listener);
}

void FileSession::removeUICursorListener(UICursorListener2* listener)
{
    ListenerLists::removeFirst(uiCursorListeners2, listener);
}

// The session's models (file store, analysis, sliders, views) do not exist yet; each operation
// below has nothing to act on until they do.
void FileSession::closeFile() {}
void FileSession::setPlaySelectedFrequencies(bool on)
{
    (void)on;
}
void FileSession::stopAllThreads() {}
void FileSession::saveCacheFiles() {}
void FileSession::initializeAnalyzer() {}
void FileSession::commitScaleChange(const LinLogConverter& scale)
{
    (void)scale;
}
void FileSession::commitSliderChange(const SliderData& sliders)
{
    (void)sliders;
}
void FileSession::commitChangesAndUpdateViews() {}
