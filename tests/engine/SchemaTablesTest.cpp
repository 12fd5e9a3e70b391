// The eight schema tables: their element names, their admission of invisible records, the
// process-wide instances, and the built-in colour maps read through their table.
#include "Engine/settings/SchemaTables.h"

#include "core/SettingsLoadingFlag.h"
#include "common/MissingService.h"
#include "common/TestMain.h"
#include "platform/xml/XmlDocument.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SchemaTablesTests {

// What each table is expected to be.
template <class Table>
struct Expected;

#define SCHEMA_TABLE_EXPECTATION(TableType, tableName, entryName, visibleOnly, instance)                         \
    template <>                                                                                                  \
    struct Expected<TableType>                                                                                   \
    {                                                                                                            \
        static constexpr const char* table = tableName;                                                          \
        static constexpr const char* entry = entryName;                                                          \
        static constexpr bool admitsOnlyVisible = visibleOnly;                                                   \
        static TableType& processWide() { return instance; }                                                     \
    };

SCHEMA_TABLE_EXPECTATION(AnalyzerDataSchemaManager, "AnalyzerDataTable", "AnalyzerData", true, analyzerDataSchemaTable)
SCHEMA_TABLE_EXPECTATION(ColorGradientSchemaManager, "ColorGradientTable", "ColorGradient", false,
                         colorGradientSchemaTable)
SCHEMA_TABLE_EXPECTATION(AmbitusDataSchemaManager, "AmbitusDataTable", "AmbitusData", true, ambitusDataSchemaTable)
SCHEMA_TABLE_EXPECTATION(FontAndColorSchemaManager, "FontAndColorTable", "FontAndColorSchema", false,
                         fontAndColorSchemaTable)
SCHEMA_TABLE_EXPECTATION(HotkeySchemaManager, "HotkeySchemaTable", "HotkeySchema", false, hotkeySchemaTable)
SCHEMA_TABLE_EXPECTATION(ToolbarSchemaManager, "ToolbarSchemaTable", "ToolbarSchema", false, toolbarSchemaTable)
SCHEMA_TABLE_EXPECTATION(ToneGeneratorSchemaManager, "ToneGeneratorOptionsTable", "ToneGeneratorOptions", false,
                         toneGeneratorSchemaTable)
SCHEMA_TABLE_EXPECTATION(SettingsSchemaManager, "SettingsSchemaTable", "SettingsSchema", true, settingsSchemaTable)

#undef SCHEMA_TABLE_EXPECTATION

template <class Table>
void readDefaults(Table& table, const std::string& text)
{
    SettingsLoadingScope scope(false);
    ASSERT_TRUE(table.loadFromString(text.c_str()));
}


template <class Table>
void readUserFile(Table& table, const std::string& text)
{
    SettingsLoadingScope scope(true);
    ASSERT_TRUE(table.loadFromString(text.c_str()));
}

template <class Table>
std::string written(Table& table)
{
    std::string text;
    table.saveToString(text, false);
    return text;
}


template <class Table>
class SchemaTablesTest : public ::testing::Test
{
};

using AllSchemaTables =
    ::testing::Types<AnalyzerDataSchemaManager, ColorGradientSchemaManager, AmbitusDataSchemaManager,
                     FontAndColorSchemaManager, HotkeySchemaManager, ToolbarSchemaManager,
                     ToneGeneratorSchemaManager, SettingsSchemaManager>;
TYPED_TEST_SUITE(SchemaTablesTest, AllSchemaTables);

TYPED_TEST(SchemaTablesTest, ElementNamesOfTableAndEntries)
{
    using Table = TypeParam;
    using E = Expected<Table>;
    Table table;
    EXPECT_EQ(table.getElementName(), E::table);
    EXPECT_EQ(Table::entryElementName(), E::entry);
    EXPECT_EQ(typename Table::Record().getElementName(), E::entry);

    // A user entry is written under the entry element, "name" first; a built-in one is not.
    readDefaults(table, std::string("<") + E::table + "><" + E::entry + " name=\"Builtin\" isDefault=\"true\"/><" +
                            E::entry + " name=\"Own\" isDefault=\"false\"/></" + E::table + ">");
    ASSERT_EQ(table.schemas.size(), 2u);
    EXPECT_TRUE(table.schemas.at("Builtin").isDefault);
    std::string text;
    table.saveToString(text, false);
    const XmlDocument document = XmlDocument::parse(text);
    EXPECT_EQ(document.root().name(), E::table);
    ASSERT_EQ(document.root().childElements().size(), 1u);
    const XmlElement entry = document.root().findChild(E::entry);
    ASSERT_FALSE(entry.isNull());
    EXPECT_EQ(entry.attributes().front().name(), "name");
    EXPECT_EQ(entry.findAttribute("name").value(), "Own");
}

// Whatever marks a record type starts with and however it writes them, a user's copy of a built-in
// entry must come back from the user's file as the user's own, and the built-in one must not.
TYPED_TEST(SchemaTablesTest, StoredCopyOfABuiltInEntrySurvivesTheUserFile)
{
    using Table = TypeParam;
    using E = Expected<Table>;
    const std::string defaults = std::string("<") + E::table + " current=\"Builtin\"><" + E::entry +
                                 " name=\"Builtin\" readOnly=\"true\" isDefault=\"true\"/></" + E::table + ">";
    Table table;
    readDefaults(table, defaults);
    std::string name = "Mine";
    ASSERT_TRUE(table.storeSchema(name, table.schemas.at("Builtin"), false));
    ASSERT_EQ(name, "Mine");
    const std::string userText = written(table);
    const XmlDocument userFile = XmlDocument::parse(userText);
    ASSERT_EQ(userFile.root().childElements().size(), 1u);
    EXPECT_EQ(userFile.root().findChild(E::entry).findAttribute("name").value(), "Mine");

    Table again;
    readDefaults(again, defaults);
    readUserFile(again, userText);
    ASSERT_EQ(again.schemas.size(), 2u);
    const typename Table::Record& mine = again.schemas.at("Mine");
    EXPECT_FALSE(mine.readOnly);
    EXPECT_FALSE(mine.isDefault);
    EXPECT_TRUE(again.schemas.at("Builtin").isDefault);
    EXPECT_EQ(again.builtInNames, std::vector<std::string>{"Builtin"});
    EXPECT_EQ(again.currentName, "Mine");
    EXPECT_EQ(written(again), userText);
}

TYPED_TEST(SchemaTablesTest, InvisibleRecordsAreDroppedOnlyWhereTheTypeSaysSo)
{
    using Table = TypeParam;
    using E = Expected<Table>;
    Table table;
    readDefaults(table, std::string("<") + E::table + "><" + E::entry +
                            " name=\"Hidden away\" isVisible=\"false\"/></" + E::table + ">");
    if (E::admitsOnlyVisible) {
        // Nothing admitted: the fallback entry stands in.
        ASSERT_EQ(table.schemas.size(), 1u);
        EXPECT_EQ(table.schemas.count("Standard"), 1u);
    } else {
        ASSERT_EQ(table.schemas.size(), 1u);
        EXPECT_EQ(table.schemas.count("Hidden away"), 1u);
    }
}

TYPED_TEST(SchemaTablesTest, ProcessWideInstanceStartsEmptyWithStandardFallback)
{
    using Table = TypeParam;
    Table& table = Expected<Table>::processWide();
    EXPECT_TRUE(table.schemas.empty());
    EXPECT_EQ(table.currentSchema, nullptr);
    EXPECT_EQ(table.fallbackName, "Standard");
    EXPECT_EQ(table.getElementName(), Expected<Table>::table);
}

TEST(SchemaTablesColorMapTest, BuiltInColorMapsAreReadButNeverWritten)
{
    // The built-in colour maps as authored for the defaults file (a table element without root).
    QFile fragment(QString::fromUtf8(TestEnv::sourcePath("res/defaults-fragments/ColorGradientTable.xml")));
    if (!fragment.open(QIODevice::ReadOnly))
        SKIP_OR_FAIL_WITHOUT("res/defaults-fragments/ColorGradientTable.xml") << "the built-in colour-map table is not in this tree";
    const std::string text = "<Harvelin releaseVersion=\"2\">" + fragment.readAll().toStdString() + "</Harvelin>";

    ColorGradientSchemaManager table;
    {
        SettingsLoadingScope scope(false);
        ASSERT_TRUE(table.loadFromString(text.c_str(), "ColorGradientTable"));
    }
    EXPECT_EQ(table.schemas.size(), 32u);
    EXPECT_EQ(table.builtInNames.size(), 32u);
    for (const auto& [name, map] : table.schemas) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(map.readOnly);
        EXPECT_TRUE(map.isDefault);
    }
    ASSERT_NE(table.currentSchema, nullptr);

    std::string written;
    table.saveToString(written, false);
    const XmlDocument document = XmlDocument::parse(written);
    EXPECT_EQ(document.root().countChildren("ColorGradient"), 0);
    EXPECT_EQ(document.root().findAttribute("current").value(), table.currentName);
}

} // namespace SchemaTablesTests
