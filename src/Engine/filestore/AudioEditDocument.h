#pragma once
// AudioEditDocument: what the audio edit commands (FileManagerCommands) need of the document they
// edit -- its tracks, its texts, its note sliders and markers, and the updates that follow a
// change of its audio. The document (FileSessionImplementation) implements it; the commands keep
// a pointer to it and never outlive it (they live in its history or as its pending copy).
//
// Units: frames of the document's time line; seconds for the note sliders.
//
// Threads: main thread only. The commands call the update hooks after they released the store's
// mutex.

#include "core/FrameRange.h"

#include <string>
#include <vector>

class DataManager;
class FileManager;
class FileMarkerData;
class SliderData;

class AudioEditDocument
{
public:
    /// The main track's store.
    virtual FileManager* editTrack() = 0;
    /// The data of the other tracks that length-changing edits keep aligned (tracks that hold frames).
    virtual std::vector<DataManager*> alignedTracks() = 0;
    /// The string-table text textId formatted with the range's start and end as times.
    virtual std::string commandText(int textId, FrameRange range) = 0;
    /// The range as times: "start - end", or one time for an empty range.
    virtual std::string rangeTimes(FrameRange range) = 0;
    virtual double secondsPerFrameOfDocument() = 0;
    /// The document's note sliders and markers (never null).
    virtual SliderData& noteSliders() = 0;
    virtual FileMarkerData& markerList() = 0;

    // ---- updates after a change (the store's mutex is released) ----
    virtual void onFramesInserted(FrameRange range) = 0;
    virtual void onFramesRemoved(FrameRange range) = 0;
    /// The samples of range changed, the length did not.
    virtual void onRangeTransformed(FrameRange range) = 0;
    /// replaced was replaced by insertedFrames frames.
    virtual void onRangeReplaced(FrameRange replaced, int insertedFrames) = 0;
    /// Only kept remains (it now starts at frame 0).
    virtual void onRangeCropped(FrameRange kept) = 0;
    /// The audio changed as a whole.
    virtual void onFileDataChanged() = 0;
    /// What the views select once the edit is through: null keeps the selection, an empty range
    /// clears it, a range selects it (cursor at its start); showWholeFile fits the views to the file.
    virtual void setPendingSelection(const FrameRange* range, bool showWholeFile) = 0;
    /// The document became empty: the transport goes back to the start.
    virtual void goToStart() = 0;
    /// Frames were inserted where the user may not see them: the window's frequency views move
    /// onto `range` (keeping their length) unless they show it all, and the play cursor goes to
    /// its start.
    virtual void showInsertedRange(FrameRange range) = 0;

protected:
    ~AudioEditDocument() = default;
};
