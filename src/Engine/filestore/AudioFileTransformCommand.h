#pragma once
// FileManagerCommands::AudioFileTransformCommand: changes the samples of a range of the main track
// without changing its length. perform writes the transformed frames into the command's own temp
// file (rewritten completely every time, from the document as it is then) and lets the document
// read the range from it; the replaced blocks go to the command's list, so undo puts them back
// without recomputing anything and the old frames stay untouched in their files. The range stays
// selected after perform and undo.
//
// Subclasses give transformFrames: the frames of one chunk, read forward from the range's start
// (the reverse reads backward, see AudioFileReverseCommand).
//
// Units: frames of the document's time line; samples are floats, channels interleaved.
//
// Threads: main thread; perform holds the store's recursive mutex for the whole transform.

#include "Engine/filestore/AudioFileCommandBase.h"
#include "Engine/filestore/DataCommand.h"

#include <vector>

class FileManager;
class SoundFile;

namespace FileManagerCommands {

class AudioFileTransformCommand : public DataCommand, public AudioFileCommandBase
{
public:
    /// Frames per chunk of the transform.
    static constexpr int chunkFrames = 16384;

    void perform() override;
    void undo() override;
    std::string text() const override;

protected:
    AudioFileTransformCommand(AudioEditDocument* document, int32_t start, int32_t end, int textId);

    /// Writes the transformed range into outputFile (emptied and positioned by the caller); false
    /// when it could not, and the document is then left as it is.
    virtual bool transformRange(FileManager& store, SoundFile& output);
    /// Transforms one chunk of frames frames in place; position is the chunk's offset from the
    /// range's start. Nothing in the base.
    virtual void transformChunk(float* samples, int frames, int channels, int64_t position);
};

} // namespace FileManagerCommands
