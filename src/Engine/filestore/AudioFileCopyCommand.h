#pragma once
// FileManagerCommands::AudioFileCopyCommand: a copied range of a document, kept as the document's
// pending copy for a later paste ("Copy %s - %s"). It is performed once when made and never put
// into a history. Its list holds the copied blocks (no audio is copied), so the files they read
// stay as they are while the copy lives, whatever the document does. It also keeps the note
// sliders (with kinds bit 2) and the markers of the range, counted from the range's start, and
// their text form; with toClipboard the range's audio and that text go to the system clipboard.
//
// A copy can also be made over a file of the store (audio brought in from another document or
// from the clipboard): its list then reads that file from position 0, and it owns the file.
//
// Units: `range` is a range of the document's time line; the list starts at range.start.
//
// Threads: main thread; perform takes the file store's recursive mutex.

#include "Engine/filestore/AudioFileCommandBase.h"
#include "Engine/filestore/BlockList.h"
#include "Engine/filestore/DataCommand.h"
#include "Engine/session/MarkerSnapshot.h"
#include "Engine/session/SliderSnapshot.h"

#include <cstdint>
#include <string>

namespace FileManagerCommands {

class AudioFileCopyCommand : public DataCommand, public AudioFileCommandBase
{
public:
    /// kinds bit: the note sliders of the range are copied.
    static constexpr int KindNoteSliders = 2;

    /// [start, end) of the document's main track; source (may be null) gives its sliders, markers
    /// and text instead of the document's.
    AudioFileCopyCommand(AudioEditDocument* document, int32_t start, int32_t end, const AudioFileCopyCommand* source,
                         int toClipboard, int kinds);
    /// frames [0, length) of file, a file of the document's store that the copy owns from now on.
    AudioFileCopyCommand(AudioEditDocument* document, int file, int32_t length);

    /// Copies the range's blocks, sliders and markers; with toClipboard puts the audio and the text
    /// on the clipboard unless it still holds this copy.
    void perform() override;
    void undo() override;
    std::string text() const override;

    /// The copied blocks (starting at getRange().start).
    const BlockList& getBlocks() const { return list(); }
    int32_t getLength() const { return range.length(); }
    const SliderSnapshot& getSliders() const { return sliders; }
    const MarkerSnapshot& getMarkers() const { return markers; }
    const std::string& getSliderText() const { return sliderText; }
    uint64_t getClipboardToken() const { return clipboardToken; }
    /// Sliders and markers brought with the audio (paste from the clipboard).
    void setOverlays(const SliderSnapshot& copiedSliders, const MarkerSnapshot& copiedMarkers);

private:
    void captureOverlays();

    int toClipboard = 0;
    int kinds = 0;
    bool fromFile = false;
    bool overlaysGiven = false;
    uint64_t clipboardToken = 0;
    SliderSnapshot sliders;
    MarkerSnapshot markers;
    std::string sliderText;
};

} // namespace FileManagerCommands
