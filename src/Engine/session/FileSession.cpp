#include "Engine/session/FileSession.h"

#include <algorithm>
#include <atomic>

namespace FileSessionIds {
std::atomic<int> lastSessionId{0};

template <typename T>
void addOnce(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

template <typename T>
void removeFirst(std::vector<T*>& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}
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
    FileSessionIds::addOnce(uiCursorListeners, listener);
}

void FileSession::unregisterUICursorListener(UICursorListener* listener)
{
    FileSessionIds::removeFirst(uiCursorListeners, listener);
}

void FileSession::addUICursorListener(UICursorListener2* listener)
{
    FileSessionIds::addOnce(uiCursorListeners2, listener);
}

void FileSession::removeUICursorListener(UICursorListener2* listener)
{
    FileSessionIds::removeFirst(uiCursorListeners2, listener);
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
