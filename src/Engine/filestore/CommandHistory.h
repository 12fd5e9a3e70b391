#pragma once
// CommandHistory: the bounded undo/redo list of one file session.
//
// commands holds the owned commands oldest first; commands[0 .. position-1] are done (can be
// undone), commands[position .. size-1] are undone (can be redone). Every step (execute, undo,
// redo) writes one Message-level log line naming the command's class without its namespace.
// Commands are never merged: each execute adds exactly one command.
//
// The limit is the most commands kept after an execute. It is at least 1 (smaller values are
// raised to 1, since a limit of 0 would delete the command being executed); a new limit takes
// effect at the next execute.
//
// Threads: main thread only, by the owning session; no lock is held while commands run.

#include <deque>
#include <memory>
#include <string>
#include <vector>

class Command;
class CommandVisitor;

class CommandHistory
{
public:
    /// Empty, position 0, the given limit (at least 1).
    explicit CommandHistory(int limit);
    /// Deletes every command.
    ~CommandHistory();
    CommandHistory(const CommandHistory&) = delete;
    CommandHistory& operator=(const CommandHistory&) = delete;

    /// Stores the limit (at least 1); nothing is trimmed until the next execute.
    void setLimit(int limit);
    int getLimit() const { return limit; }

    /// Takes ownership of command, drops the redo tail, appends it as the newest done command,
    /// trims the oldest beyond the limit, logs "Executing command: <name> <description>" and,
    /// unless alreadyPerformed, runs Command::execute. A command whose execute answers false is
    /// removed and deleted again; commands trimmed for it stay dropped.
    void execute(Command* command, bool alreadyPerformed);
    /// Undoes the newest done command, if any ("Undoing command: ...").
    void undo();
    /// Re-runs the oldest undone command through Command::execute, if any ("Redoing command: ...").
    /// When it answers false, "redo command was cancelled." is logged and the whole redo tail is
    /// deleted.
    void redo();
    /// Deletes all commands (newest first); position 0.
    void clear();
    /// Deletes the undone commands (newest first).
    void dropRedoTail();

    /// Texts of the done commands, newest first (exactly position entries).
    void undoTexts(std::vector<std::string>& out) const;
    /// Texts of the undone commands, next redo first (exactly size - position entries).
    void redoTexts(std::vector<std::string>& out) const;
    /// Calls visitor.visit for the done commands newest first, stopping after the first false.
    void visitUndoable(CommandVisitor& visitor) const;

    int getPosition() const { return position; }
    int size() const { return static_cast<int>(commands.size()); }
    /// The steps taken since construction: each command executed and kept, undone or redone
    /// (a cancelled one is not counted). Tells a step from the one before even when both are
    /// the same command and the limit keeps the position where it was.
    int getStepCount() const { return steps; }
    /// commandName of the command undo takes back, or of the one redo does again; empty when
    /// there is none.
    std::string undoName() const;
    std::string redoName() const;

    /// The command's dynamic class name, readable, with everything up to and including the first
    /// "::" removed ("FileManagerCommands::AudioFileDeleteCommand" -> "AudioFileDeleteCommand").
    static std::string commandName(const Command& command);

private:
    void removeFrom(int index);

    std::deque<std::unique_ptr<Command>> commands; // oldest first
    int position = 0;                               // number of done commands
    int limit = 1;                                  // most commands kept after an execute, >= 1
    int steps = 0;                                  // executes kept, undos and redos
};
