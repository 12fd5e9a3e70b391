#include "Engine/filestore/CommandHistory.h"

#include "Engine/filestore/Command.h"
#include "Engine/filestore/CommandVisitor.h"
#include "core/Logger.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

namespace CommandHistoryDetail {

int atLeastOne(int limit)
{
    return std::max(1, limit);
}

void logStep(const char* format, const Command& command)
{
    logf(LogLevel::Message, format, CommandHistory::commandName(command).c_str(),
         command.description().c_str());
}

} // namespace CommandHistoryDetail

CommandHistory::CommandHistory(int limit) : limit(CommandHistoryDetail::atLeastOne(limit)) {}

CommandHistory::~CommandHistory()
{
    clear();
}

void CommandHistory::setLimit(int newLimit)
{
    limit = CommandHistoryDetail::atLeastOne(newLimit);
}

void CommandHistory::execute(Command* command, bool alreadyPerformed)
{
    // Owned from here on, so it is deleted even when appending it throws.
    std::unique_ptr<Command> owned(command);
    dropRedoTail();
    commands.push_back(std::move(owned));
    position = size();
    while (position > limit) {
        --position;
        commands.pop_front();
    }
    CommandHistoryDetail::logStep("Executing command: %s %s", *command);
    if (!alreadyPerformed && !command->execute()) {
        commands.pop_back();
        position = size();
        return;
    }
    ++steps;
}

void CommandHistory::undo()
{
    if (position <= 0 || position > size())
        return;
    --position;
    Command& command = *commands[static_cast<std::size_t>(position)];
    CommandHistoryDetail::logStep("Undoing command: %s %s", command);
    command.undo();
    ++steps;
}

void CommandHistory::redo()
{
    if (position < 0 || position >= size())
        return;
    Command& command = *commands[static_cast<std::size_t>(position)];
    CommandHistoryDetail::logStep("Redoing command: %s %s", command);
    if (command.execute()) {
        ++position;
        ++steps;
        return;
    }
    logMessage("redo command was cancelled.");
    removeFrom(position);
}

void CommandHistory::clear()
{
    position = 0;
    removeFrom(0);
}

void CommandHistory::dropRedoTail()
{
    removeFrom(position);
}

void CommandHistory::removeFrom(int index)
{
    while (size() > index)
        commands.pop_back();
}

void CommandHistory::undoTexts(std::vector<std::string>& out) const
{
    out.clear();
    for (int i = position - 1; i >= 0; --i)
        out.push_back(commands[static_cast<std::size_t>(i)]->text());
}

void CommandHistory::redoTexts(std::vector<std::string>& out) const
{
    out.clear();
    for (int i = position; i < size(); ++i)
        out.push_back(commands[static_cast<std::size_t>(i)]->text());
}

void CommandHistory::visitUndoable(CommandVisitor& visitor) const
{
    for (int i = position - 1; i >= 0; --i) {
        if (!visitor.visit(*commands[static_cast<std::size_t>(i)]))
            return;
    }
}

std::string CommandHistory::undoName() const
{
    return position > 0 && position <= size() ? commandName(*commands[static_cast<std::size_t>(position - 1)])
                                              : std::string();
}

std::string CommandHistory::redoName() const
{
    return position >= 0 && position < size() ? commandName(*commands[static_cast<std::size_t>(position)])
                                              : std::string();
}

std::string CommandHistory::commandName(const Command& command)
{
    const char* raw = typeid(command).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = (status == 0 && readable) ? std::string(readable) : std::string(raw);
    std::free(readable);
    const std::size_t separator = name.find("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}
