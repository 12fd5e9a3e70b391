#include "common/LogCapture.h"
#include "Engine/filestore/AudioFileRecordCommand.h"
#include "Engine/filestore/Command.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/CommandVisitor.h"
#include "Engine/filestore/FindLastRecordCommand.h"
#include "core/Logger.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace CommandHistoryTestCommands {

using Strings = std::vector<std::string>;

// A command that writes what happens to it into a shared event list and answers execute with
// the next scripted result (true once the script is used up).
class ScriptedCommand : public Command
{
public:
    ScriptedCommand(std::string name, Strings& events, std::deque<bool> results = {})
        : name(std::move(name)), events(events), results(std::move(results))
    {
    }
    ~ScriptedCommand() override { events.push_back("delete " + name); }
    bool execute() override
    {
        events.push_back("execute " + name);
        bool ok = true;
        if (!results.empty()) {
            ok = results.front();
            results.pop_front();
        }
        if (ok)
            perform();
        return ok;
    }
    void perform() override { events.push_back("perform " + name); }
    void undo() override { events.push_back("undo " + name); }
    std::string text() const override { return name; }
    std::string description() const override { return "<" + name + ">"; }

private:
    std::string name;
    Strings& events;
    std::deque<bool> results;
};

class TakeCommand : public FileManagerCommands::AudioFileRecordCommand
{
public:
    void perform() override {}
    void undo() override {}
};

namespace Inner {
class NestedName : public Command
{
public:
    void perform() override {}
    void undo() override {}
};
} // namespace Inner

} // namespace CommandHistoryTestCommands

class CommandHistoryGlobalNameCommand : public Command
{
public:
    void perform() override {}
    void undo() override {}
};

namespace CommandHistoryTestSupport {

using CommandHistoryTestCommands::ScriptedCommand;
using CommandHistoryTestCommands::Strings;


Strings undoTexts(const CommandHistory& history)
{
    Strings out;
    history.undoTexts(out);
    return out;
}

Strings redoTexts(const CommandHistory& history)
{
    Strings out;
    history.redoTexts(out);
    return out;
}


TEST(CommandHistory, ExecuteUndoRedoWithinLimitAndLogLines)
{
    LogCapture log;
    Strings events;
    CommandHistory history(2);
    for (const char* name : {"A", "B", "C"})
        history.execute(new ScriptedCommand(name, events), false);
    // A was trimmed (and deleted) when C arrived.
    EXPECT_EQ(events, (Strings{"execute A", "perform A", "execute B", "perform B", "delete A",
                               "execute C", "perform C"}));
    EXPECT_EQ(history.getPosition(), 2);
    EXPECT_EQ(undoTexts(history), (Strings{"C", "B"}));
    EXPECT_TRUE(redoTexts(history).empty());

    events.clear();
    history.undo();
    EXPECT_EQ(undoTexts(history), (Strings{"B"}));
    EXPECT_EQ(redoTexts(history), (Strings{"C"}));
    history.undo();
    history.undo(); // nothing left to undo: no effect, no log line
    EXPECT_EQ(history.getPosition(), 0);
    EXPECT_EQ(redoTexts(history), (Strings{"B", "C"}));
    history.redo();
    history.redo();
    history.redo(); // nothing left to redo
    EXPECT_EQ(history.getPosition(), 2);
    // Redo goes through execute, not perform alone.
    EXPECT_EQ(events, (Strings{"undo C", "undo B", "execute B", "perform B", "execute C", "perform C"}));

    EXPECT_EQ(log.lines("(Message)"), (QStringList{
                                  "Executing command: ScriptedCommand <A>",
                                  "Executing command: ScriptedCommand <B>",
                                  "Executing command: ScriptedCommand <C>",
                                  "Undoing command: ScriptedCommand <C>",
                                  "Undoing command: ScriptedCommand <B>",
                                  "Redoing command: ScriptedCommand <B>",
                                  "Redoing command: ScriptedCommand <C>",
                              }));
    events.clear();
    history.clear();
    EXPECT_EQ(events, (Strings{"delete C", "delete B"}));
    EXPECT_EQ(history.size(), 0);
    EXPECT_EQ(history.getPosition(), 0);
}

TEST(CommandHistory, NewCommandDeletesRedoTail)
{
    Strings events;
    {
        CommandHistory history(50);
        for (const char* name : {"A", "B", "C"})
            history.execute(new ScriptedCommand(name, events), false);
        history.undo();
        history.undo();
        EXPECT_EQ(history.getPosition(), 1);
        events.clear();
        history.execute(new ScriptedCommand("D", events), false);
        EXPECT_EQ(events, (Strings{"delete C", "delete B", "execute D", "perform D"}));
        EXPECT_EQ(history.getPosition(), 2);
        EXPECT_EQ(undoTexts(history), (Strings{"D", "A"}));
        EXPECT_TRUE(redoTexts(history).empty());

        // dropRedoTail does the same without a new command.
        history.undo();
        events.clear();
        history.dropRedoTail();
        EXPECT_EQ(events, (Strings{"delete D"}));
        EXPECT_EQ(history.size(), 1);
        events.clear();
    }
    EXPECT_EQ(events, (Strings{"delete A"})); // the destructor deletes what is left
}

TEST(CommandHistory, FailingExecuteNeverEntersHistory)
{
    LogCapture log;
    Strings events;
    CommandHistory history(2);
    history.execute(new ScriptedCommand("A", events), false);
    history.execute(new ScriptedCommand("B", events), false);
    history.undo();
    events.clear();
    // C fails: the redo tail (B) and the trimming already happened; C is deleted without undo.
    history.execute(new ScriptedCommand("C", events, {false}), false);
    EXPECT_EQ(events, (Strings{"delete B", "execute C", "delete C"}));
    EXPECT_EQ(history.getPosition(), 1);
    EXPECT_EQ(undoTexts(history), (Strings{"A"}));
    EXPECT_TRUE(redoTexts(history).empty());
    EXPECT_TRUE(log.lines("(Message)").contains("Executing command: ScriptedCommand <C>"));

    // With a full history a failing command has still pushed the oldest out.
    history.execute(new ScriptedCommand("D", events), false);
    events.clear();
    history.execute(new ScriptedCommand("E", events, {false}), false);
    EXPECT_EQ(events, (Strings{"delete A", "execute E", "delete E"}));
    EXPECT_EQ(undoTexts(history), (Strings{"D"}));
}

TEST(CommandHistory, FailingRedoDropsWholeRedoTail)
{
    LogCapture log;
    Strings events;
    CommandHistory history(10);
    history.execute(new ScriptedCommand("A", events), false);
    history.execute(new ScriptedCommand("B", events, {true, false}), false);
    history.execute(new ScriptedCommand("C", events), false);
    history.undo();
    history.undo();
    history.undo();
    history.redo(); // A comes back
    events.clear();
    history.redo(); // B is cancelled this time
    EXPECT_EQ(events, (Strings{"execute B", "delete C", "delete B"}));
    EXPECT_EQ(history.getPosition(), 1);
    EXPECT_EQ(history.size(), 1);
    EXPECT_EQ(undoTexts(history), (Strings{"A"}));
    const QStringList messages = log.lines("(Message)");
    ASSERT_GE(messages.size(), 2);
    EXPECT_EQ(messages.mid(messages.size() - 2),
              (QStringList{"Redoing command: ScriptedCommand <B>", "redo command was cancelled."}));
}

TEST(CommandHistory, AlreadyPerformedIsLoggedButNotRun)
{
    LogCapture log;
    Strings events;
    CommandHistory history(5);
    history.execute(new ScriptedCommand("S", events, {false}), true);
    EXPECT_TRUE(events.empty()); // neither execute nor perform; its scripted failure is unused
    EXPECT_EQ(log.lines("(Message)"), (QStringList{"Executing command: ScriptedCommand <S>"}));
    history.undo();
    history.redo(); // redo runs execute, which now fails and removes the command
    EXPECT_EQ(events, (Strings{"undo S", "execute S", "delete S"}));
    EXPECT_EQ(history.size(), 0);
}

// What the program publishes of its history: every kept step counts, a failed execute or a
// cancelled redo does not, and at a full history a second step of the same command still
// counts while the position stays.
TEST(CommandHistory, StepCountAndTheNamesOfTheNextUndoAndRedo)
{
    using CommandHistoryTestCommands::TakeCommand;
    Strings events;
    CommandHistory history(1);
    EXPECT_EQ(history.getStepCount(), 0);
    EXPECT_EQ(history.undoName(), "");
    EXPECT_EQ(history.redoName(), "");
    struct Step
    {
        const char* what;
        std::function<void()> take;
        int steps;
        const char* undo;
        const char* redo;
    };
    const std::vector<Step> steps{
        {"execute", [&] { history.execute(new TakeCommand, false); }, 1, "TakeCommand", ""},
        {"the same again at the limit", [&] { history.execute(new TakeCommand, false); }, 2,
         "TakeCommand", ""},
        {"undo", [&] { history.undo(); }, 3, "", "TakeCommand"},
        {"undo with nothing left", [&] { history.undo(); }, 3, "", "TakeCommand"},
        {"redo", [&] { history.redo(); }, 4, "TakeCommand", ""},
        {"a failing execute", [&] { history.execute(new ScriptedCommand("F", events, {false}), false); }, 4, "",
         ""},
        {"a kept execute", [&] { history.execute(new ScriptedCommand("G", events, {true, false}), false); }, 5,
         "ScriptedCommand", ""},
        {"undo of it", [&] { history.undo(); }, 6, "", "ScriptedCommand"},
        {"a cancelled redo", [&] { history.redo(); }, 6, "", ""},
    };
    for (const Step& step : steps) {
        step.take();
        EXPECT_EQ(history.getStepCount(), step.steps) << step.what;
        EXPECT_EQ(history.undoName(), step.undo) << step.what;
        EXPECT_EQ(history.redoName(), step.redo) << step.what;
    }
}

TEST(CommandHistory, LowerLimitTrimsAtNextExecute)
{
    Strings events;
    CommandHistory history(5);
    for (const char* name : {"A", "B", "C", "D"})
        history.execute(new ScriptedCommand(name, events), false);
    events.clear();
    history.setLimit(2);
    EXPECT_EQ(history.size(), 4); // nothing trimmed yet
    EXPECT_TRUE(events.empty());
    history.execute(new ScriptedCommand("E", events), false);
    EXPECT_EQ(events, (Strings{"delete A", "delete B", "delete C", "execute E", "perform E"}));
    EXPECT_EQ(undoTexts(history), (Strings{"E", "D"}));
}

TEST(CommandHistory, LimitBelowOneKeepsTheExecutedCommand)
{
    // A limit of 0 would delete the command while it is being executed.
    for (int limit : {0, -3}) {
        Strings events;
        CommandHistory history(limit);
        history.execute(new ScriptedCommand("A", events), false);
        history.execute(new ScriptedCommand("B", events), false);
        history.setLimit(limit);
        history.execute(new ScriptedCommand("C", events), false);
        EXPECT_EQ(events, (Strings{"execute A", "perform A", "delete A", "execute B", "perform B",
                                   "delete B", "execute C", "perform C"}))
            << limit;
        EXPECT_EQ(undoTexts(history), (Strings{"C"})) << limit;
        history.undo();
        EXPECT_EQ(events.back(), "undo C") << limit;
    }
}

TEST(CommandHistory, VisitUndoableFindsNewestTake)
{
    Strings events;
    CommandHistory history(10);
    FileManagerCommands::FindLastRecordCommand empty;
    history.visitUndoable(empty);
    EXPECT_EQ(empty.found, nullptr);

    auto* olderTake = new CommandHistoryTestCommands::TakeCommand;
    auto* newerTake = new CommandHistoryTestCommands::TakeCommand;
    history.execute(olderTake, false);
    history.execute(new ScriptedCommand("A", events), false);
    history.execute(newerTake, false);
    history.execute(new ScriptedCommand("B", events), false);

    struct Case {
        int undos;
        const Command* want;
    };
    // Undone takes do not count; with everything undone nothing is visited.
    for (const Case& c : {Case{0, newerTake}, Case{1, newerTake}, Case{1, olderTake}, Case{1, olderTake},
                          Case{1, nullptr}}) {
        for (int i = 0; i < c.undos; ++i)
            history.undo();
        FileManagerCommands::FindLastRecordCommand finder;
        history.visitUndoable(finder);
        EXPECT_EQ(finder.found, c.want) << history.getPosition();
    }
    EXPECT_EQ(history.getPosition(), 0);
}

TEST(CommandHistory, VisitUndoableStopsAtFirstFalse)
{
    struct Recorder : CommandVisitor {
        std::vector<const Command*> seen;
        bool visit(const Command& command) override
        {
            seen.push_back(&command);
            return seen.size() < 2;
        }
    };
    Strings events;
    CommandHistory history(10);
    std::vector<Command*> commands;
    for (const char* name : {"A", "B", "C", "D"}) {
        commands.push_back(new ScriptedCommand(name, events));
        history.execute(commands.back(), false);
    }
    history.undo();
    Recorder recorder;
    history.visitUndoable(recorder);
    EXPECT_EQ(recorder.seen, (std::vector<const Command*>{commands[2], commands[1]}));
}

TEST(CommandHistory, CommandNameDropsFirstNamespace)
{
    Strings events;
    const ScriptedCommand scripted("A", events);
    const CommandHistoryTestCommands::Inner::NestedName nested;
    const CommandHistoryGlobalNameCommand global;
    struct Case {
        const Command* command;
        std::string want;
    };
    for (const Case& c : {Case{&scripted, "ScriptedCommand"}, Case{&nested, "Inner::NestedName"},
                          Case{&global, "CommandHistoryGlobalNameCommand"}})
        EXPECT_EQ(CommandHistory::commandName(*c.command), c.want);
}

TEST(CommandHistory, BaseCommandSlots)
{
    struct Plain : Command {
        int performed = 0;
        void perform() override { ++performed; }
        void undo() override {}
    };
    Plain plain;
    EXPECT_TRUE(plain.execute());
    EXPECT_EQ(plain.performed, 1);
    EXPECT_EQ(plain.text(), "");
    EXPECT_EQ(plain.description(), "");
}

} // namespace CommandHistoryTestSupport
