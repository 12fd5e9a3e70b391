#pragma once
// FileManagerCommands::FindLastRecordCommand: run through CommandHistory::visitUndoable, it stops
// at the newest undoable AudioFileRecordCommand and keeps it in `found` (null when there is none).
// The pointer stays owned by the history and is valid until the history changes.
//
// Threads: main thread only, like the history it visits.

#include "Engine/filestore/CommandVisitor.h"

namespace FileManagerCommands {

class AudioFileRecordCommand;

class FindLastRecordCommand : public CommandVisitor
{
public:
    /// Stores the command when it is a record command (null otherwise); goes on exactly when it
    /// is not.
    bool visit(const Command& command) override;

    const AudioFileRecordCommand* found = nullptr;
};

} // namespace FileManagerCommands
