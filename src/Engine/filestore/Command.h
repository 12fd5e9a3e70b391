#pragma once
// Command: one undoable edit of an open recording (audio edits, overlay-item paste, slider and
// marker edits). A command's constructor records what undo needs; from the moment it is handed to
// a CommandHistory the history owns it, runs it, undoes and redoes it and deletes it.
//
// Threads: main thread only. Commands that change audio data take the file store's recursive
// mutex themselves; the history calls them without holding any lock.

#include <cstdint>
#include <map>
#include <string>

class Command
{
public:
    /// Saved marker id -> id it has after a session's data were restored.
    using IdMap = std::map<std::int64_t, std::int64_t>;

    Command() = default;
    virtual ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    /// First run and every redo. The base performs and reports success; a command whose work can
    /// fail or be cancelled overrides it and, when it answers false, leaves the data as it found it.
    virtual bool execute();
    /// Carries the edit out (again).
    virtual void perform() = 0;
    /// Reverts what perform or execute did.
    virtual void undo() = 0;
    /// Short text for the undo and redo lists; empty in the base.
    virtual std::string text() const;
    /// Text written to the log; text() in the base.
    virtual std::string description() const;
    /// Maps saved references through idMap after a session's data were restored; `context` is the
    /// file id the references belong to. Nothing in the base.
    virtual void relink(const IdMap& idMap, std::int64_t context);
};
