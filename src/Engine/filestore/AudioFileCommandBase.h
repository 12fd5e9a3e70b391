#pragma once
// FileManagerCommands::AudioFileCommandBase: what ties an audio edit command to its document --
// the document, the string-table id of the command's text, and the per-track commands that keep
// the document's other tracks aligned (run after the command's own change, undone in reverse
// after its own undo, all under the main store's mutex).
//
// Threads: main thread.

#include "Engine/filestore/Command.h"
#include "core/FrameRange.h"

#include <memory>
#include <string>
#include <vector>

class AudioEditDocument;
class DataManager;

namespace FileManagerCommands {

class AudioFileCommandBase
{
public:
    AudioEditDocument* getDocument() const { return document; }
    /// The data of document's main track; null without a document.
    static DataManager* mainDataOf(AudioEditDocument* document);
    /// A new temp file of document's main track; -1 when none could be made.
    static int newTempFileOf(AudioEditDocument* document);
    int getTextId() const { return textId; }

protected:
    AudioFileCommandBase(AudioEditDocument* document, int textId);
    ~AudioFileCommandBase();
    AudioFileCommandBase(const AudioFileCommandBase&) = delete;
    AudioFileCommandBase& operator=(const AudioFileCommandBase&) = delete;

    /// The document's text of textId over range.
    std::string formatText(FrameRange range) const;
    void performSubCommands();
    void undoSubCommands();

    AudioEditDocument* document; ///< not owned
    int textId;
    std::vector<std::unique_ptr<Command>> subCommands;
};

} // namespace FileManagerCommands
