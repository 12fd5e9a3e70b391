#pragma once
// FileManagerCommands::AudioFileMoveStreamsCommand: "Adjust track offset" -- moves the tracks of a
// document against each other on the common time line as one undoable command.
//
// Built from (session, role mask, frames): every track whose role bit is in the mask is asked to
// move by the frames; or from (session, map role -> frames). The command computes, for every
// track of the session's track list, the change of its offset (what was asked for its role) and
// the change of its start on the time line that follows from the session's placement rule (start
// = offset - detected silence - m, m the smallest of 0 and those differences); the cursor moves
// with the primary track's start. It is valid only when it moves the tracks against each other:
// every asked role is a role of the track list, the requests are not all equal, and something
// changes. perform and undo first write the new (or old) starts of all tracks while the stores'
// mutexes of all tracks are held (taken in track-list order), so that no reader sees one track
// moved and the other not, then hand the entries to the session (applyTrackMove), which keeps the
// offsets and updates caches and cursors. When the primary track moves, the time-bound note
// sliders and the markers move with it (snapshots as for the other length-changing edits).
//
// Threads: main thread only.

#include "Engine/filestore/AudioFileModifyFileLengthCommand.h"
#include "Engine/filestore/Command.h"

#include <map>
#include <vector>

class DataManager;
class FileManager;
class FileSession;
class FileSessionImplementation;

namespace FileManagerCommands {

class AudioFileMoveStreamsCommand : public Command, public AudioFileModifyFileLengthCommand
{
public:
    struct Entry
    {
        int role = 0;
        DataManager* data = nullptr; ///< the track's data (not owned)
        int offsetChange = 0;        ///< added to the role's offset by perform
        int frameChange = 0;         ///< new start - old start: frames inserted (> 0) or removed at the track's start
        FileManager* store = nullptr; ///< the track's store (not owned)
        int oldStart = 0;             ///< the track's lead-in before the move
    };

    AudioFileMoveStreamsCommand(FileSession* session, int roleMask, int frames);
    AudioFileMoveStreamsCommand(FileSession* session, const std::map<int, int>& requested);

    bool isValid() const { return valid; }
    const std::vector<Entry>& getEntries() const { return entries; }
    int getCursorChange() const { return cursorChange; }

    void perform() override;
    void undo() override;
    std::string text() const override;
    void relink(const IdMap& map, std::int64_t context) override;

private:
    void build(const std::map<int, int>& requested);
    /// Writes the new or old starts of entries[index..] with the stores' mutexes of all of them held.
    void installPlacements(bool useNew, std::size_t index = 0);

    /// The document (not owned): the command lives in its history, which the document outlives.
    FileSessionImplementation* document = nullptr;
    std::vector<Entry> entries;
    int cursorChange = 0;
    bool valid = false;
};

} // namespace FileManagerCommands
