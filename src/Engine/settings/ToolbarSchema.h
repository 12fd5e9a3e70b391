#pragma once
// ToolbarSchema: a toolbar layout (the rows of toolbar items), kept by name in its schema table
// (element "ToolbarSchemaTable", entries "ToolbarSchema"; the table stores the name).
//
// XML of the "ToolbarSchema" element:
//   "readOnly", "isDefault"  read when present and not empty (true exactly for "true", otherwise
//                            the value is kept); always written, "true" or "false"
//   "Toolbars"               first child: the rows (ToolbarTable); a missing child reads as an
//                            empty layout
// Attributes and children the record does not know are kept and written back (RetainedElement).
// Every entry is taken into the table.
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/RetainedElement.h"
#include "Engine/settings/ToolbarTable.h"

#include <string>

class ToolbarSchema : public LoadableFromXML
{
public:
    static constexpr const char* tableElementName = "ToolbarSchemaTable";
    static constexpr const char* entryElementName = "ToolbarSchema";

    ToolbarSchema() = default;
    ToolbarSchema(const ToolbarSchema&) = default;
    ToolbarSchema& operator=(const ToolbarSchema&) = default;
    ~ToolbarSchema() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// Removes all rows.
    void clear() { table.clear(); }

    /// The layout's rows.
    ToolbarTable table;
    /// A scheme the user cannot change, rename or delete.
    bool readOnly = false;
    /// A built-in scheme (from the built-in defaults; never written to the user's file).
    bool isDefault = false;
    /// What the element held beyond the above.
    RetainedElement retained;
};
