// The built-in toolbar layouts of the shipped defaults: five read-only built-in layouts with
// "OneLine" current, every listed command resolves (a misspelt id would silently drop a button),
// and the minimal layout's ten items.
#include "Engine/settings/CommandIds.h"
#include "common/TestMain.h"
#include "Engine/settings/SchemaTables.h"
#include "platform/xml/XmlDocument.h"

#include <QFile>

#include <gtest/gtest.h>

namespace DefaultToolbarLayoutsTest_detail {

XmlDocument shippedDefaults()
{
    QFile file(QString::fromUtf8(TestEnv::sourcePath("res/DefaultSettings.hv")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    return XmlDocument::parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

TEST(DefaultToolbarLayouts, FiveBuiltInLayoutsWhoseCommandsAllResolve)
{
    const XmlDocument document = shippedDefaults();
    const XmlElement element = document.root().findChild("ToolbarSchemaTable");
    ToolbarSchemaManager table;
    table.readXML(element);
    EXPECT_EQ(table.currentName, "OneLine");
    const std::vector<std::string> names = {"Standard", "Minimal", "Full", "OneLine", "Quickstart Toolbar"};
    EXPECT_EQ(table.schemas.size(), names.size());
    for (const XmlElement& entry : element.childElements("ToolbarSchema")) {
        const std::string name = entry.findAttribute("name").value();
        SCOPED_TRACE(name);
        ASSERT_TRUE(table.schemas.count(name));
        const ToolbarSchema& layout = table.schemas.at(name);
        EXPECT_TRUE(layout.readOnly);
        EXPECT_TRUE(layout.isDefault);
        size_t written = 0;
        for (const XmlElement& toolbar : entry.findChild("Toolbars").childElements("Toolbar"))
            for (const XmlElement& row : toolbar.childElements())
                written += row.childElements().size();
        size_t read = 0;
        for (const ToolbarTable::Row& row : layout.table.rows)
            read += row.size();
        EXPECT_EQ(read, written) << "an item whose id names no command was dropped";
    }

    const std::vector<ToolbarTable::Row>& minimal = table.schemas.at("Minimal").table.rows;
    ASSERT_EQ(minimal.size(), 1u);
    std::vector<int> ids;
    for (const ToolbarElement& item : minimal[0])
        ids.push_back(item.commandId);
    const std::vector<int> expected = {122, 123, 124, 125, 126, 127, 128, CommandIds::separator, 133, 361};
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(table.schemas.at("Standard").table.rows.size(), 2u);
    EXPECT_EQ(table.schemas.at("Full").table.rows.size(), 2u);
    EXPECT_EQ(table.schemas.at("OneLine").table.rows.size(), 1u);
    EXPECT_EQ(table.schemas.at("Quickstart Toolbar").table.rows.size(), 1u);
}

} // namespace DefaultToolbarLayoutsTest_detail
