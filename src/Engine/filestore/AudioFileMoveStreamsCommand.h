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
// changes. perform and undo hand the entries to the session (applyTrackMove), which writes the
// offsets, places the tracks and updates caches and cursors.
//
// This is the command as far as the sessions use it today; the file store subsystem adds the
// marker snapshots and the shift of timed note sliders.
//
// Threads: main thread only.

#include "Engine/filestore/Command.h"

#include <map>
#include <vector>

class DataManager;
class FileSession;
class FileSessionImplementation;

namespace FileManagerCommands {

class AudioFileMoveStreamsCommand : public Command
{
public:
    struct Entry
    {
        int role = 0;
        DataManager* data = nullptr; ///< the track's data (not owned)
        int offsetChange = 0;        ///< added to the role's offset by perform
        int frameChange = 0;         ///< new start - old start: frames inserted (> 0) or removed at the track's start
    };

    AudioFileMoveStreamsCommand(FileSession* session, int roleMask, int frames);
    AudioFileMoveStreamsCommand(FileSession* session, const std::map<int, int>& requested);

    bool isValid() const { return valid; }
    const std::vector<Entry>& getEntries() const { return entries; }
    int getCursorChange() const { return cursorChange; }

    void perform() override;
    void undo() override;
    std::string text() const override;

private:
    void build(const std::map<int, int>& requested);

    /// The document (not owned): the command lives in its history, which the document outlives.
    FileSessionImplementation* document = nullptr;
    std::vector<Entry> entries;
    int cursorChange = 0;
    bool valid = false;
};

} // namespace FileManagerCommands
