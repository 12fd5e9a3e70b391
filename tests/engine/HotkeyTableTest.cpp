// Hotkey tables: slots, key sequences, profile slots and their XML form.
#include "Engine/settings/HotkeySchema.h"
#include "Engine/settings/HotkeyTable.h"
#include "Engine/settings/SchemaTables.h"

#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace HotkeyTableTests {

using Instance = HotkeyTable::HotkeyTableInstance;

Instance read(const std::string& children)
{
    const XmlDocument document = XmlDocument::parse("<HotkeyTable2>" + children + "</HotkeyTable2>");
    Instance table;
    table.readXML(document.root());
    return table;
}

std::string written(Instance& table)
{
    XmlDocument out("HotkeyTable2");
    table.writeXML(out.root());
    return out.toString();
}

QKeySequence keys(const char* text)
{
    return QKeySequence::fromString(QString::fromUtf8(text), QKeySequence::PortableText);
}

class HotkeyTableXml : public ::testing::Test
{
protected:
    void TearDown() override { hotkeySettingsSource = nullptr; }
};

TEST_F(HotkeyTableXml, PlatformsNamesAndValues)
{
    const int exit = HotkeyTable::slotOfXmlName("Exit");
    const int record = HotkeyTable::slotOfXmlName("Record");
    const int save = HotkeyTable::slotOfXmlName("Save");
    ASSERT_EQ(exit, 13);
    Instance table = read("<Hotkey name=\"Exit\" value=\"Alt+F4\" os=\"win\"/>"
                          "<Hotkey name=\"Exit\" value=\"Meta+Q\" os=\"mac\"/>"
                          "<Hotkey name=\"Record\" value=\"Meta+Space\" value1=\"R\" os=\"mac\"/>"
                          "<Hotkey value=\"Ctrl+S\" name=\"Save\"/>"
                          "<Hotkey name=\"No such slot\" value=\"F1\"/>"
                          "<Hotkey value=\"F2\"/>");
    EXPECT_EQ(table.keySequence(exit, 0), keys("Meta+Q"));
    EXPECT_TRUE(table.keySequence(exit, 1).isEmpty());
    EXPECT_EQ(table.keySequence(record, 0), keys("Meta+Space"));
    EXPECT_EQ(table.keySequence(record, 1), keys("R"));
    EXPECT_TRUE(table.keySequence(save, 0).isEmpty()) << "a value before the name is not taken";
    EXPECT_EQ(table.keyCount(exit), 1);
    EXPECT_LT(table.keyCount(record), 0);
    EXPECT_EQ(table.keyCount(save), 0);

    const std::string out = written(table);
    EXPECT_NE(out.find("<Hotkey name=\"Record\" value=\"Meta+Space\" value1=\"R\"/>"), std::string::npos) << out;
    EXPECT_EQ(out.find("os="), std::string::npos);
}

TEST_F(HotkeyTableXml, ProfileSlots)
{
    std::string children;
    for (int i = 0; i < 14; ++i)
        children += "<Profile name=\"P" + std::to_string(i) + "\" value=\"Ctrl+F" + std::to_string(i + 1) + "\"/>";
    Instance table = read(children);
    EXPECT_EQ(table.slotOfProfile("P0"), 172);
    EXPECT_EQ(table.slotOfProfile("P12"), 184);
    EXPECT_EQ(table.slotOfProfile("P13"), HotkeyTable::noSlot) << "the fourteenth name is skipped";
    EXPECT_EQ(table.firstFreeProfileSlot(), HotkeyTable::noSlot);
    table.releaseProfileSlot("P3");
    EXPECT_EQ(table.firstFreeProfileSlot(), 175);
    EXPECT_EQ(table.profileNameOfSlot(175), "");

    // A profile slot set through its XML name is written only when a schema is assigned to it.
    Instance loose = read("<Hotkey name=\"SelectProfile03\" value=\"Ctrl+Shift+3\"/>");
    EXPECT_EQ(loose.keySequence(175, 0), keys("Ctrl+Shift+3"));
    EXPECT_EQ(written(loose).find("<Profile "), std::string::npos);

    // With the settings-schema table, only schemas it holds are written.
    SettingsSchemaManager schemas;
    schemas.schemas["P1"];
    hotkeySettingsSource = &schemas;
    Instance two = read("<Profile name=\"P1\" value=\"F5\"/><Profile name=\"Gone\" value=\"F6\"/>");
    const std::string out = written(two);
    EXPECT_NE(out.find("<Profile name=\"P1\" value=\"F5\"/>"), std::string::npos) << out;
    EXPECT_EQ(out.find("Gone"), std::string::npos);
    EXPECT_EQ(two.profileOfSlot(172), &schemas.schemas["P1"]);
    EXPECT_EQ(two.profileOfSlot(173), nullptr);
}

TEST_F(HotkeyTableXml, HeadingsAndRemoval)
{
    Instance table;
    table.setKeySequence(0, 0, keys("F1")); // slot 0 is the heading "File"
    EXPECT_TRUE(table.isHeading(0));
    EXPECT_EQ(table.commandId(0), 378);
    EXPECT_EQ(written(table).find("<Hotkey "), std::string::npos);

    table.setKeySequence(1, 1, keys("Ctrl+N"));
    table.setKeySequence(2, 0, keys("Ctrl+N"));
    table.removeKeySequence(keys("Ctrl+N"));
    EXPECT_TRUE(table.keySequence(1, 1).isEmpty());
    EXPECT_TRUE(table.keySequence(2, 0).isEmpty());

    EXPECT_TRUE(HotkeyTable::getKeySequence(185).isEmpty());
    EXPECT_EQ(table.commandId(1), commandIdFromName("ID_FILE_NEW"));
}

TEST_F(HotkeyTableXml, SchemeWrapsItsTable)
{
    HotkeySchema schema;
    const XmlDocument in = XmlDocument::parse(
        "<HotkeySchema readOnly=\"true\"><Hotkeys2><Hotkey name=\"Open\" value=\"Ctrl+O\"/></Hotkeys2></HotkeySchema>");
    schema.readXML(in.root());
    EXPECT_EQ(schema.table.keySequence(2, 0), keys("Ctrl+O"));

    const XmlDocument bare = XmlDocument::parse("<HotkeySchema/>");
    schema.readXML(bare.root());
    EXPECT_TRUE(schema.table.keySequence(2, 0).isEmpty()) << "a missing Hotkeys2 leaves the table cleared";
    EXPECT_TRUE(schema.readOnly);
}

} // namespace HotkeyTableTests
