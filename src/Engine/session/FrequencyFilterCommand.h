#pragma once
// FileManagerCommands::FrequencyFilterCommand: one undoable change of a document's frequency
// filter bands, made with the pointer (an edge or the move handle dragged, the strength slider,
// the delete, enable and mode buttons) or by a filter command of the menus (a band added, all
// deleted, enabled or disabled, the mode or the preview switched). The document copies its bands before the change
// (FileSessionImplementation::beginFilterEdit), the change is made, and the command copies them
// after; the history stores it as already performed. perform (redo) puts the "after" bands back,
// undo the "before" ones; both then tell the document as a slider edit does (modified, session
// record written, redrawn), so the bands a crash restore brings back are the ones on screen.
//
// The solo band is a view state, not part of the document (it is neither saved nor copied), so
// a solo switch makes no command.
//
// Threads: main thread only.

#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/filestore/Command.h"

#include <string>

class FileSessionImplementation;

namespace FileManagerCommands {

class FrequencyFilterCommand : public Command
{
public:
    /// Copies `before`; takes "after" from the document's bands as they are now.
    FrequencyFilterCommand(FileSessionImplementation& document, const FrequencyFilterData& before);

    void perform() override;
    void undo() override;
    /// "Change frequency filter".
    std::string text() const override;

    /// The same bands (edges, strength, enabled flag, in order) and switches.
    static bool sameBands(const FrequencyFilterData& a, const FrequencyFilterData& b);

private:
    void apply(const FrequencyFilterData& bands);

    FileSessionImplementation& document;
    FrequencyFilterData before;
    FrequencyFilterData after;
};

} // namespace FileManagerCommands
