#pragma once
// FileMarkerListener: what the engine tells about marker changes (AppEngine::addFileMarkerListener).
// Implementations: the main window, the spectrogram and time-ruler panes.
//
// Threads: notifications may arrive from any thread; an implementation that touches widgets
// re-issues the call on its own thread.

class FileMarker;

class FileMarkerListener
{
public:
    virtual ~FileMarkerListener() {}

    /// The marker list changed.
    virtual void onFileMarkersChanged() {}
    /// One marker changed (its range, text or colour).
    virtual void onSingleMarkerChanged(FileMarker* marker) { (void)marker; }
    /// The marker list was replaced as a whole.
    virtual void onFileMarkersReset() {}
};
