#pragma once
// ToolbarElement: one item of a toolbar row -- a command (by command id), a separator or a spacer.
//
// XML (one child of a row element):
//   <Tool id="ID_FILE_NEW"/>    a command 0..377 (CommandIds.h); a "Tool" without "id" for 378
//   <Separator/>                379; a "Separator" whose "width" is above 0 reads as a spacer
//   <Spacer/>                   380
// Other attributes ("type", "showIcon" in older files) are not read.
//
// Threads: main thread only.

#include "Engine/settings/CommandIds.h"
#include "Engine/settings/LoadableFromXML.h"

#include <string>

class ToolbarElement : public LoadableFromXML
{
public:
    /// No command (378).
    ToolbarElement() = default;
    explicit ToolbarElement(int commandId) : commandId(commandId) {}
    ToolbarElement(const ToolbarElement&) = default;
    ToolbarElement& operator=(const ToolbarElement&) = default;
    ~ToolbarElement() override;

    /// Does nothing: an item is read with readElement, which looks at the tag.
    void readXML(const XmlElement& element) override;
    /// By the tag of `element`: "Separator" (379, or 380 with a width above 0), "Spacer" (380),
    /// "Tool" (the id named by "id"; answers false when that names no command), any other tag
    /// leaves the id as it is. True when the item belongs in its row.
    bool readElement(const XmlElement& element) override;
    /// Appends a child to `parent`: "Separator" (379), "Spacer" (380) or "Tool" with "id" set
    /// to the command's name for 0..377 (no "id" for other values).
    void writeXML(XmlElement parent) override;
    /// The tag writeXML uses.
    std::string getTagName() const;

    bool operator==(const ToolbarElement& other) const { return commandId == other.commandId; }

    /// 0..377 a command, 378 none, 379 separator, 380 spacer.
    int commandId = CommandIds::noCommand;
};
