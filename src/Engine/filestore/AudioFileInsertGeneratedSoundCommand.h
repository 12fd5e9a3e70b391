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
// After the insertion the frequency views are moved onto the sound (when they do not show it all)
// and the play cursor goes to its start.
//
// Progress: while a main window exists, execute renders under its progress display ("Insert
// generated sound", then "Normalize sound" for a gain pass), whose Cancel ends execute with false:
// nothing is inserted and the history drops the command. The generator reports to the display
// while it renders a block too (a sound of up to a minute is one block). Without a main window
// nothing can cancel.
//
// Threads: main thread; rendering and the gain pass write only the command's own temp file, which
// no block list refers to yet, and run before the store's recursive mutex is taken; only the
// insertion and its undo run under it.

#include "Engine/filestore/AudioFileModifyFileLengthCommand.h"
#include "Engine/filestore/DataInsertCommand.h"

class SoundFile;
class WaveViewLoadListener;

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

    /// Renders, then inserts; false when the user cancelled or nothing could be rendered into the
    /// temp file (the document has no file store, or the file could not be written).
    bool execute() override;
    /// Inserting needs the rendered file: execute does it all.
    void perform() override {}
    void undo() override;
    std::string text() const override;
    void relink(const IdMap& map, std::int64_t context) override;

    int getSoundNumber() const { return soundNumber; }

    /// The gain pass: the first `frames` frames of `file` are read back and written again times
    /// `gain`, in chunks of at most 16384 frames, from frame 0. With a display, after each chunk
    /// its progress is (total - frames still to do) x 100 / total; false as soon as it answers
    /// that the user cancelled (the chunks done so far stay scaled).
    static bool applyGain(SoundFile& file, int frames, float gain, WaveViewLoadListener* display, double total);

private:
    /// Writes the sound into the temp file (with its gain pass when the generator asks for one);
    /// the frames written, -1 when the user cancelled.
    int render(WaveViewLoadListener* display);
    /// Adds one note slider per generated note to the "after" snapshot when the settings ask.
    void addNoteSliders(int32_t position);

    const Options::ToneGeneratorOptions* settings;
    bool selectInserted;
    int soundNumber;
    /// The "after" snapshot holds the generated notes.
    bool addedNoteSliders = false;
};

} // namespace FileManagerCommands
