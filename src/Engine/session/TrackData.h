#pragma once
// TrackData: one track of a document as its callers see it -- its file store and wave summary, the
// lanes of it the window shows, and whether it is the primary track and visible.
//
// A plain value filled on demand (FileSessionImplementation::getTrackData); main thread.

class FileManager;
class WaveViewData;

struct TrackData
{
    FileManager* store = nullptr;      ///< not owned
    WaveViewData* waveData = nullptr;  ///< not owned
    int lanesShown = 0;                ///< 0 while the track is hidden
    bool isPrimary = false;
    bool isVisible = false;
};
