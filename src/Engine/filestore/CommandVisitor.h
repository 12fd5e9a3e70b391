#pragma once
// CommandVisitor: looks at the commands of a history one at a time (CommandHistory::visitUndoable).

class Command;

class CommandVisitor
{
public:
    virtual ~CommandVisitor() = default;
    /// Looks at one command; returns whether the search goes on.
    virtual bool visit(const Command& command) = 0;
};
