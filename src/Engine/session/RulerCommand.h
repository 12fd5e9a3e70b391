#pragma once
// FileManagerCommands::RulerCommand: one undoable change of the free rulers made from the
// parameter table (a ruler's frequency typed or dragged in its row). The rulers are the document's
// own, or the ones all files share while the options share them; either way the change is an edit
// of the document it was made in: it lands in that document's history, marks it modified and
// writes its session record, as a slider or band edit does. The document changes the rulers, then
// records this command with the list from before; the history stores it as already performed.
// perform (redo) puts the "after" list back, undo the "before" one.
//
// The command refers to the ruler set it changed (the document's, or the engine's shared one,
// which lives as long as the engine) and to the document, which owns the history and so outlives
// every command in it.
//
// Threads: main thread only.

#include "Engine/filestore/Command.h"
#include "Engine/settings/RulerData.h"

#include <string>
#include <vector>

class FileSessionImplementation;

namespace FileManagerCommands {

class RulerCommand : public Command
{
public:
    /// Copies `before`; takes "after" from the free rulers of `rulers` as they are now.
    RulerCommand(FileSessionImplementation& document, RulerData& rulers, const std::vector<RulerData::Entry>& before);

    void perform() override;
    void undo() override;
    /// "Change ruler".
    std::string text() const override;

    /// The same rulers: their number and, in order, each one's value (what a document keeps of a
    /// free ruler; the level shown with it and its drawn positions are not its own).
    static bool sameRulers(const std::vector<RulerData::Entry>& a, const std::vector<RulerData::Entry>& b);

private:
    void apply(const std::vector<RulerData::Entry>& list);

    FileSessionImplementation& document;
    RulerData& rulers;
    std::vector<RulerData::Entry> before;
    std::vector<RulerData::Entry> after;
};

} // namespace FileManagerCommands
