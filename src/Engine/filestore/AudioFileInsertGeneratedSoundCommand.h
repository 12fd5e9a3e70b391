#pragma once
// FileManagerCommands::AudioFileInsertGeneratedSoundCommand: renders the sound the tone-generator
// settings describe into a temp file of its own and inserts its `length` frames at a position
// ("Insert generated sound at %s"). Every execute -- the first run and every redo -- renders again
// from the settings as they are at that moment, so a redo after an edit of the settings inserts
// the new sound (of the same length). The other tracks are left as they are.
//
// With the settings' addSliderPerNote and a fundamental that moves in steps, the command also adds
// one note slider per generated note, placed from the insertion time on (in the "after" slider
// snapshot; undo restores the slider set as it was before, also a screen-mode one).
//
// With selectInserted the sound is selected after execute and the selection cleared after undo.
//
// Threads: main thread; rendering runs before the store's recursive mutex is taken, only the
// insertion and its undo run under it.

#include "Engine/filestore/AudioFileModifyFileLengthCommand.h"
#include "Engine/filestore/DataInsertCommand.h"

namespace Options {
class ToneGeneratorOptions;
}

namespace FileManagerCommands {

class AudioFileInsertGeneratedSoundCommand : public DataInsertCommand, public AudioFileModifyFileLengthCommand
{
public:
    /// settings: the record to render from at each execute (not owned; it outlives the command,
    /// as the engine's record does).
    AudioFileInsertGeneratedSoundCommand(AudioEditDocument* document, const Options::ToneGeneratorOptions* settings,
                                         int32_t length, int32_t position, int soundNumber, bool selectInserted);

    /// Renders, then inserts; false when nothing could be rendered into the temp file.
    bool execute() override;
    /// Inserting needs the rendered file: execute does it all.
    void perform() override {}
    void undo() override;
    std::string text() const override;
    void relink(const IdMap& map, std::int64_t context) override;

    int getSoundNumber() const { return soundNumber; }

private:
    /// Writes the sound into the temp file; the frames written.
    int render();
    /// Adds one note slider per generated note to the "after" snapshot when the settings ask.
    void addNoteSliders(int32_t position);

    const Options::ToneGeneratorOptions* settings;
    bool selectInserted;
    int soundNumber;
    /// The "after" snapshot holds the generated notes.
    bool addedNoteSliders = false;
};

} // namespace FileManagerCommands
