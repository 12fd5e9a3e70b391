#pragma once
// ToolbarTable: the rows of toolbar items of one toolbar layout, in display order. The process-wide
// table (getInstance) holds the layout in use; the main window builds its toolbars from it.
//
// XML (element "ToolbarTable", or "Toolbars" inside a "ToolbarSchema"):
//   <Toolbars>
//     <Toolbar>                        reading: every "Toolbar" child, in order
//       <Row> <Tool id=".."/> <Separator/> <Spacer/> </Row>
//     </Toolbar>                       reading: every child whose tag begins with "Row"
//   </Toolbars>                        (at least three characters: "Row0", "Rows", "Row7")
// All rows of all "Toolbar" elements form one list; rows left without items are dropped. Writing
// appends one "Toolbar" with one "Row" per row (an empty table writes an empty "Toolbar").
//
// Threads: main thread only. The process-wide table is created on first use.

#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/ToolbarElement.h"

#include <string>
#include <vector>

class ToolbarTable : public LoadableFromXML
{
public:
    using Row = std::vector<ToolbarElement>;

    ToolbarTable() = default;
    ToolbarTable(const ToolbarTable&) = default;
    ToolbarTable& operator=(const ToolbarTable&) = default;
    ~ToolbarTable() override;

    /// Replaces the rows by those of `element` (see above).
    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    /// "ToolbarTable".
    std::string getElementName() const override;

    /// Removes all rows.
    void clear() { rows.clear(); }

    /// The process-wide table of the layout in use (empty until a layout is applied).
    static ToolbarTable& getInstance();

    std::vector<Row> rows;
};
