#pragma once
// FileSession: one open document (its file store, analysis models, sliders, views). The engine
// owns every session and applies FileSessionOperations to them.
//
// This is the session as far as the engine uses it today: identity, the wave-view range and the
// operations the engine applies; the sessions subsystem gives those operations their work.
//
// Threads: main thread only.

#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/ViewRange.h"

#include <vector>

class AppEngine;
class LinLogConverter;
class SliderData;
class UICursorListener;
class UICursorListener2;

class FileSession
{
public:
    /// `owner`: the engine handle the session belongs to; `templ`: a session whose settings the
    /// new one takes, or null.
    FileSession(AppEngine* owner, FileSession* templ);
    virtual ~FileSession();

    FileSession(const FileSession&) = delete;
    FileSession& operator=(const FileSession&) = delete;

    /// The session's running number (1, 2, ... in order of creation within the process).
    int getSessionId() const { return sessionId; }
    AppEngine* getAppEngine() const { return owner; }
    ViewRange& getWaveViewRange() { return waveViewRange; }
    /// 1, or 2 when a second audio track is loaded (no second track can be loaded yet).
    int getNumTracks() const { return 1; }
    /// Whether the session carries a video stream (never in this system).
    bool hasVideo() const { return false; }
    TimeRulerEventManager* getTimeRulerEventManager() { return &timeRulerEventManager; }

    // The two cursor-listener lists (each listener once, in registration order; removal takes
    // the first equal entry). The listener bases call these from their constructor/destructor.
    void registerUICursorListener(UICursorListener* listener);
    void unregisterUICursorListener(UICursorListener* listener);
    void addUICursorListener(UICursorListener2* listener);
    void removeUICursorListener(UICursorListener2* listener);
    const std::vector<UICursorListener*>& getUICursorListeners() const { return uiCursorListeners; }
    const std::vector<UICursorListener2*>& getUICursorListeners2() const { return uiCursorListeners2; }

    // Work of the operations the engine applies to every session.
    void closeFile();
    void setPlaySelectedFrequencies(bool on);
    void stopAllThreads();
    void saveCacheFiles();
    void initializeAnalyzer();
    void commitScaleChange(const LinLogConverter& scale);
    void commitSliderChange(const SliderData& sliders);
    void commitChangesAndUpdateViews();

private:
    AppEngine* owner;
    int sessionId;
    ViewRange waveViewRange;
    TimeRulerEventManager timeRulerEventManager;
    std::vector<UICursorListener*> uiCursorListeners;   // not owned
    std::vector<UICursorListener2*> uiCursorListeners2; // not owned
};
