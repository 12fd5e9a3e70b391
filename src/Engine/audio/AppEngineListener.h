#pragma once
// AppEngineListener: told of engine-wide changes (sliders, tone generator, sessions opened,
// saved, closed or made current, selections, analysis settings).
//
// Registration follows the object: the constructor adds it once to the registered engine handle's
// list (AppEngine::addAppEngineListener), the destructor removes it, so a destroyed listener is
// never told anything. While no engine handle is registered both do nothing and the object is
// never told anything. Listeners are told in registration order.
//
// Threads: main thread only (construction, destruction and every notification).

class FileSession;

class AppEngineListener
{
public:
    AppEngineListener();
    virtual ~AppEngineListener();

    // Registration is tied to the object's identity.
    AppEngineListener(const AppEngineListener&) = delete;
    AppEngineListener& operator=(const AppEngineListener&) = delete;

    /// The note sliders changed.
    virtual void onSlidersChanged() {}
    /// The tone-generator settings changed (not told to the listener that changed them).
    virtual void onToneGeneratorChanged(bool flag) { (void)flag; }
    /// The tone generator was edited (not told to the editing listener).
    virtual void onToneGeneratorEdited() {}
    /// The engine's general notification.
    virtual void onEngineEvent() {}
    /// A finished selection was handled by the engine's state.
    virtual void onEngineStateNotify() {}
    /// Every session's analyzers were re-initialised for new analysis settings.
    virtual void onAnalysisSettingsCommitted() {}
    /// The session is being closed (playback and tones already stopped; still listed).
    virtual void onFileSessionClosing(FileSession* session) { (void)session; }
    /// Another session became current; null when the last one was closed.
    virtual void onCurrentFileSessionChanged(FileSession* session) { (void)session; }
    /// The current session's selection changed.
    virtual void onSelectionChanged(FileSession* session) { (void)session; }
    /// The session's file was opened.
    virtual void onFileOpened(FileSession* session) { (void)session; }
    /// The session's file was saved.
    virtual void onFileSaved(FileSession* session) { (void)session; }
    /// The current session's audio data changed.
    virtual void onFileDataModified(FileSession* session) { (void)session; }
};
