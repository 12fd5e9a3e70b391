// Toolbar layouts: reading rows of items from their XML form and writing them back.
#include "Engine/settings/CommandIds.h"
#include "Engine/settings/ToolbarSchema.h"
#include "Engine/settings/ToolbarTable.h"

#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ToolbarTableTests {

std::vector<std::vector<int>> rowsOf(const ToolbarTable& table)
{
    std::vector<std::vector<int>> out;
    for (const auto& row : table.rows) {
        auto& ids = out.emplace_back();
        for (const ToolbarElement& item : row)
            ids.push_back(item.commandId);
    }
    return out;
}

ToolbarTable read(const std::string& body)
{
    const XmlDocument document = XmlDocument::parse("<Toolbars>" + body + "</Toolbars>");
    ToolbarTable table;
    table.readXML(document.root());
    return table;
}

TEST(ToolbarTableRead, RowsItemsAndDroppedEntries)
{
    const int newFile = commandIdFromName("ID_FILE_NEW");
    const int options = commandIdFromName("ID_TOOLS_OPTIONS");
    struct Case
    {
        const char* label;
        const char* body;
        std::vector<std::vector<int>> rows;
    };
    const Case cases[] = {
        {"separator with a width is a spacer",
         "<Toolbar><Row><Separator width=\"2\"/><Separator/><Separator width=\"0\"/><Spacer/></Row></Toolbar>",
         {{380, 379, 379, 380}}},
        {"unknown commands are dropped, then the empty row",
         "<Toolbar><Row><Tool id=\"ID_NOPE\"/><Tool/></Row><Row><Tool id=\"ID_FILE_NEW\"/></Row></Toolbar>",
         {{newFile}}},
        {"rows of several toolbars form one list",
         "<Toolbar><Row0><Tool id=\"ID_FILE_NEW\"/></Row0></Toolbar>"
         "<Toolbar><Row1><Tool id=\"ID_TOOLS_OPTIONS\"/></Row1></Toolbar>",
         {{newFile}, {options}}},
        {"row tags: Rows and Row7 count, Ro does not; other children of Toolbars are ignored",
         "<Toolbar><Rows><Spacer/></Rows><Row7><Separator/></Row7><Ro><Spacer/></Ro></Toolbar><Other><Row><Spacer/></Row></Other>",
         {{380}, {379}}},
        {"other tags in a row become items without a command", "<Toolbar><Row><Button/></Row></Toolbar>", {{378}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowsOf(read(c.body)), c.rows) << c.label;
}

TEST(ToolbarTableWrite, OneToolbarWithARowPerRow)
{
    const ToolbarTable table = read("<Toolbar><Row><Tool id=\"ID_FILE_NEW\"/><Separator width=\"3\"/><Button/></Row></Toolbar>"
                                    "<Toolbar><Row><Separator/></Row></Toolbar>");
    XmlDocument out("Toolbars");
    ToolbarTable copy = table;
    copy.writeXML(out.root());
    EXPECT_EQ(out.toString(),
              XmlDocument::parse("<Toolbars><Toolbar><Row><Tool id=\"ID_FILE_NEW\"/><Spacer/><Tool/></Row>"
                                 "<Row><Separator/></Row></Toolbar></Toolbars>")
                  .toString());
    // The item without a command is dropped when read again.
    EXPECT_EQ(rowsOf(read("<Toolbar><Row><Tool/></Row></Toolbar>")), (std::vector<std::vector<int>>{}));

    XmlDocument empty("Toolbars");
    ToolbarTable().writeXML(empty.root());
    EXPECT_EQ(empty.root().countChildren("Toolbar"), 1);
}

TEST(ToolbarSchemaXml, MissingToolbarsGivesNoRowsAndMarksAreAlwaysWritten)
{
    ToolbarSchema schema;
    schema.table = read("<Toolbar><Row><Spacer/></Row></Toolbar>");
    const XmlDocument in = XmlDocument::parse("<ToolbarSchema readOnly=\"true\"/>");
    schema.readXML(in.root());
    EXPECT_TRUE(schema.table.rows.empty());
    EXPECT_TRUE(schema.readOnly);

    XmlDocument out("ToolbarSchema");
    schema.writeXML(out.root());
    EXPECT_EQ(out.root().findAttribute("readOnly").value(), "true");
    EXPECT_EQ(out.root().findAttribute("isDefault").value(), "false");
}

TEST(CommandIdNames, BothDirections)
{
    EXPECT_EQ(commandIdName(0), "ID_FILE_NEW");
    EXPECT_EQ(commandIdName(377), "IDC_PLAYBACK_SPEED");
    for (int id : {378, 379, -1, 150})
        EXPECT_EQ(commandIdName(id), "") << id;
    EXPECT_EQ(commandIdFromName("ID_FILE_NEW"), 0);
    EXPECT_EQ(commandIdFromName("IDC_PLAYBACK_SPEED"), 377);
    EXPECT_EQ(commandIdFromName("id_file_new"), 378);
    EXPECT_EQ(commandIdFromName(""), 378);
}

} // namespace ToolbarTableTests
