#pragma once
// FileManagerCommands::AudioFileModifyFileLengthCommand: the part of an edit that changes the
// document's length and keeps its time-bound note sliders and its markers in step. The
// constructor takes the "before" snapshots; the command then applies its frame change to the
// live sliders (only while they are temporal) and markers and takes the "after" snapshots.
// perform restores "after", undo restores "before" (sliders only when that snapshot is temporal).
//
// removeFramesFromNotes / insertFramesIntoNotes move note sliders (times in seconds) for frames
// removed from or inserted into the document; frames are times / secondsPerFrame rounded half away
// from zero.
//
// Threads: main thread.

#include "Engine/filestore/AudioFileCommandBase.h"
#include "Engine/session/MarkerSnapshot.h"
#include "Engine/session/SliderSnapshot.h"

#include <cstddef>
#include <vector>

class Slider;

namespace FileManagerCommands {

/// Sliders within range go; the others shrink or move left by the frames removed.
void removeFramesFromNotes(FrameRange range, std::vector<Slider>& notes, double secondsPerFrame);
/// From index first on: sliders at or behind range.start move right by its length; a slider that
/// spans range.start is split around the inserted frames.
void insertFramesIntoNotes(FrameRange range, std::vector<Slider>& notes, std::size_t first, double secondsPerFrame);

class AudioFileModifyFileLengthCommand : public AudioFileCommandBase
{
public:
    const SliderSnapshot& slidersBefore() const { return before; }
    const SliderSnapshot& slidersAfter() const { return after; }
    const MarkerSnapshot& markersBefore() const { return markerBefore; }
    const MarkerSnapshot& markersAfter() const { return markerAfter; }

protected:
    /// Takes the before snapshots of the document's sliders and markers.
    AudioFileModifyFileLengthCommand(AudioEditDocument* document, int textId);

    /// The live sliders (when temporal) and markers lose range's frames.
    void removeFramesFromDocument(FrameRange range);
    /// The live sliders (when temporal) and markers make room for range's frames.
    void insertFramesIntoDocument(FrameRange range);
    /// Takes the after snapshots.
    void takeAfter();
    void restoreBefore();
    void restoreAfter();
    /// The relink of both marker snapshots.
    void relinkMarkers(const Command::IdMap& map, std::int64_t fileId);

    SliderSnapshot before;
    SliderSnapshot after;
    MarkerSnapshot markerBefore;
    MarkerSnapshot markerAfter;
};

} // namespace FileManagerCommands
