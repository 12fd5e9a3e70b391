// Reading and writing a schema table: the built-in defaults, the user's file laid over them, and
// what is written back.
#include "Engine/settings/SchemaTables.h"

#include "core/SettingsLoadingFlag.h"
#include "core/StringTableQt.h"
#include "common/TestMain.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace SchemaManagerTests {

using Table = AnalyzerDataSchemaManager;

// A German-like translation of some built-in texts, through the application's real string table.
class Translated : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserContentTranslator& translator = strings.contentTranslator();
        translator.addTranslation("Speech", "Sprechen");
        translator.addTranslation("Singing", "Singen");
        translator.addTranslation("Overtones", QString::fromUtf8("Obertöne"));
        translator.addTranslation("Presets", "Voreinstellungen");
        translator.addTranslation("Experimental", "Experimentell");
        translator.addTranslation("For the speaking voice", QString::fromUtf8("Für die Sprechstimme"));
    }

    StringTableQt strings;
};

std::string fixturePath(const char* name)
{
    return TestEnv::fixture(QString::fromUtf8(name)).toStdString();
}

void readFile(Table& table, const char* fixture, bool userFile)
{
    SettingsLoadingScope scope(userFile);
    ASSERT_TRUE(table.loadFromFile(fixturePath(fixture).c_str(), Table::tableElementName().c_str()));
}

// `text` is a settings document holding the table, or the table element alone.
void readText(Table& table, const std::string& text, bool userFile)
{
    SettingsLoadingScope scope(userFile);
    const bool wrapped = text.find("<Harvelin") != std::string::npos;
    const std::string tableName = Table::tableElementName();
    ASSERT_TRUE(table.loadFromString(text.c_str(), wrapped ? tableName.c_str() : nullptr));
}

std::string written(Table& table)
{
    std::string text;
    table.saveToString(text, false);
    return text;
}

std::vector<std::string> keys(const Table& table)
{
    std::vector<std::string> names;
    for (const auto& entry : table.schemas)
        names.push_back(entry.first);
    return names;
}

// The schema part of an entry element as written, in order: ` name="A" category="K" ...`. The
// record's own settings are left out: their form is the record's business, not the table's.
std::string schemaAttributes(const XmlElement& entry)
{
    static const std::set<std::string> schemaNames{"name",     "category",  "description",
                                                   "readOnly", "isDefault", "isVisible"};
    std::string text;
    for (const XmlAttribute& attribute : entry.attributes()) {
        if (schemaNames.count(attribute.name()) != 0)
            text += " " + attribute.name() + "=\"" + attribute.value() + "\"";
    }
    return text;
}

using Names = std::vector<std::string>;
using NameSet = std::set<std::string>;


using SchemaManagerReadTest = Translated;

TEST_F(SchemaManagerReadTest, BuiltInDefaultsDefineEntriesListsAndCurrent)
{
    Table table;
    readFile(table, "schema/defaults.hv", false);

    // "Retired" is invisible and not admitted; the map is in byte order of the stored names.
    EXPECT_EQ(keys(table), (Names{"Overtones", "Singing", "Speech"}));
    EXPECT_EQ(table.builtInNames, (Names{"Speech", "Singing", "Overtones"}));
    EXPECT_EQ(table.displayNames.at("Speech"), "Sprechen");
    EXPECT_EQ(table.displayNames.at("Overtones"), "Obertöne");
    EXPECT_EQ(table.hiddenNames, (NameSet{"Experimentell", "Obertöne"}));
    EXPECT_EQ(table.categoryOrder, (Names{"Voreinstellungen", "Experimentell"}));
    EXPECT_EQ(table.categoryAtEnd, "Experimental"); // kept as stored

    const Options::AnalyzerData& speech = table.schemas.at("Speech");
    EXPECT_EQ(speech.category, "Voreinstellungen");
    EXPECT_EQ(speech.categorySource, "Presets");
    EXPECT_EQ(speech.description, "Für die Sprechstimme");
    EXPECT_TRUE(speech.readOnly);
    EXPECT_TRUE(speech.isDefault);
    EXPECT_EQ(table.currentName, "Speech");
    EXPECT_EQ(table.currentSchema, &table.schemas.at("Speech"));
}

TEST_F(SchemaManagerReadTest, UserFileIsLaidOverTheDefaultsAndOnlyUserEntriesAreWritten)
{
    Table table;
    readFile(table, "schema/defaults.hv", false);
    readFile(table, "schema/user-v7.hv", true);

    EXPECT_EQ(keys(table), (Names{"Mine", "Overtones", "Singing", "Speech"}));
    // The stale built-in copy is skipped; the user's "Singing" (no isDefault) replaces the built-in.
    EXPECT_EQ(table.schemas.at("Speech").description, "Für die Sprechstimme");
    const Options::AnalyzerData& singing = table.schemas.at("Singing");
    EXPECT_EQ(singing.description, "My singing");
    EXPECT_FALSE(singing.isDefault);
    EXPECT_FALSE(singing.readOnly);
    // User entries are shown under their stored names; built-in ones keep their translation.
    EXPECT_EQ(table.displayNames.at("Mine"), "Mine");
    EXPECT_EQ(table.displayNames.at("Singing"), "Singing");
    EXPECT_EQ(table.displayNames.at("Speech"), "Sprechen");
    // The hidden list grows, minus everything un-hidden; categoryAtEnd comes from the defaults only.
    EXPECT_EQ(table.hiddenNames, (NameSet{"Experimentell", "Mine 2"}));
    EXPECT_EQ(table.unhiddenNames, (NameSet{"Obertöne"}));
    EXPECT_EQ(table.categoryOrder, (Names{"Voreinstellungen", "Experimentell", "Own"}));
    EXPECT_EQ(table.categoryAtEnd, "Experimental");
    EXPECT_EQ(table.builtInNames, (Names{"Speech", "Singing", "Overtones"}));
    EXPECT_EQ(table.currentName, "Mine");
    EXPECT_EQ(table.currentSchema, &table.schemas.at("Mine"));

    // Only the user's entries, in table order, each as its record writes itself; then the current
    // name and both lists.
    XmlDocument expected(Table::tableElementName());
    for (const char* name : {"Mine", "Singing"}) {
        XmlElement entry = expected.root().appendChild(Table::entryElementName());
        entry.getOrCreateAttribute("name").setValue(name);
        table.schemas.at(name).writeXML(entry);
    }
    expected.root().getOrCreateAttribute("current").setValue("Mine");
    XmlElement hidden = expected.root().appendChild("Hidden");
    hidden.getOrCreateAttribute("h0").setValue("Experimentell");
    hidden.getOrCreateAttribute("h1").setValue("Mine 2");
    expected.root().appendChild("Unhidden").getOrCreateAttribute("h0").setValue("Obertöne");
    const std::string text = written(table);
    EXPECT_EQ(text, expected.toString());

    // User entries carry no built-in mark, so that they are read back as the user's own.
    const XmlDocument document = XmlDocument::parse(text);
    const std::vector<XmlElement> entries = document.root().childElements(Table::entryElementName());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(schemaAttributes(entries[0]), " name=\"Mine\" category=\"Own\" description=\"My preset\"");
    EXPECT_EQ(schemaAttributes(entries[1]), " name=\"Singing\" description=\"My singing\"");
}

TEST_F(SchemaManagerReadTest, WrittenTableReadsBackOverTheDefaultsUnchanged)
{
    Table merged;
    readFile(merged, "schema/defaults.hv", false);
    readFile(merged, "schema/user-v7.hv", true);
    const std::string userText = written(merged);

    Table again;
    readFile(again, "schema/defaults.hv", false);
    readText(again, userText, true);
    EXPECT_EQ(keys(again), keys(merged));
    EXPECT_EQ(again.hiddenNames, merged.hiddenNames);
    EXPECT_EQ(again.unhiddenNames, merged.unhiddenNames);
    EXPECT_EQ(again.currentName, "Mine");
    EXPECT_EQ(written(again), userText);
}

// A user entry named like a built-in one: before release version 2 the name decides, from 2 on the
// entry's own isDefault mark.
TEST(SchemaManagerReleaseVersionTest, BuiltInEntriesAlwaysComeFromTheDefaults)
{
    struct Case
    {
        const char* versionAttribute;
        const char* isDefaultAttribute;
        const char* expectedSpeech;
    };
    const Case cases[] = {
        {" releaseVersion=\"1\"", "", "built-in"},
        {" releaseVersion=\"1\"", " isDefault=\"true\"", "built-in"},
        {" releaseVersion=\"2\"", "", "user"},
        {" releaseVersion=\"2\"", " isDefault=\"true\"", "built-in"},
        {" releaseVersion=\"7\"", " isDefault=\"TRUE\"", "user"},
        {"", "", "user"}, // no version: the current one
    };
    const std::string defaults = "<Harvelin releaseVersion=\"2\"><AnalyzerDataTable current=\"Speech\">"
                                 "<AnalyzerData name=\"Speech\" description=\"built-in\" readOnly=\"true\" "
                                 "isDefault=\"true\"/></AnalyzerDataTable></Harvelin>";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.versionAttribute) + c.isDefaultAttribute);
        Table table;
        readText(table, defaults, false);
        readText(table,
                 std::string("<Harvelin") + c.versionAttribute +
                     "><AnalyzerDataTable><AnalyzerData name=\"Speech\" description=\"user\"" +
                     c.isDefaultAttribute + "/><AnalyzerData name=\"Other\"" + c.isDefaultAttribute +
                     "/></AnalyzerDataTable></Harvelin>",
                 true);
        EXPECT_EQ(table.schemas.at("Speech").description, c.expectedSpeech);
        // A new name is taken before version 2 whatever it says; from 2 on only without the mark.
        const bool otherTaken = std::string(c.versionAttribute) == " releaseVersion=\"1\"" ||
                                std::string(c.isDefaultAttribute) != " isDefault=\"true\"";
        EXPECT_EQ(table.schemas.count("Other"), otherTaken ? 1u : 0u);
        EXPECT_EQ(table.currentName, "Speech");
    }
}

TEST(SchemaManagerCurrentTest, HiddenOrMissingCurrentNamesAreIgnored)
{
    const std::string defaults =
        "<AnalyzerDataTable current=\"B\"><AnalyzerData name=\"A\"/><AnalyzerData name=\"B\"/>"
        "<AnalyzerData name=\"C\"/></AnalyzerDataTable>";
    struct Case
    {
        const char* userTable;
        const char* expectedCurrent;
    };
    const Case cases[] = {
        {"<AnalyzerDataTable current=\"C\"/>", "C"},
        {"<AnalyzerDataTable current=\"C\"><Hidden x=\"C\"/></AnalyzerDataTable>", "B"},
        {"<AnalyzerDataTable current=\"Missing\"/>", "B"},
        {"<AnalyzerDataTable/>", "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userTable);
        Table table;
        readText(table, defaults, false);
        readText(table, c.userTable, true);
        EXPECT_EQ(table.currentName, c.expectedCurrent);
        EXPECT_EQ(table.currentSchema, &table.schemas.at(c.expectedCurrent));
    }

    // Without a usable "current" the first entry in table order is chosen.
    Table table;
    readText(table, "<AnalyzerDataTable current=\"Gone\"><AnalyzerData name=\"Z\"/><AnalyzerData name=\"M\"/>"
                    "</AnalyzerDataTable>",
             false);
    EXPECT_EQ(table.currentName, "M");
}

TEST(SchemaManagerFallbackTest, DefaultsWithoutAdmittedEntriesGiveOneReadOnlyStandardEntry)
{
    const std::string defaults = "<AnalyzerDataTable current=\"Retired\"><AnalyzerData name=\"Retired\" "
                                 "isDefault=\"true\" isVisible=\"false\"/></AnalyzerDataTable>";
    Table table;
    readText(table, defaults, false);
    ASSERT_EQ(keys(table), (Names{"Standard"}));
    const Options::AnalyzerData& standard = table.schemas.at("Standard");
    EXPECT_TRUE(standard.readOnly);
    EXPECT_FALSE(standard.isDefault);
    EXPECT_TRUE(standard.category.empty());
    EXPECT_TRUE(table.builtInNames.empty());
    EXPECT_EQ(table.displayNames.count("Standard"), 0u);
    EXPECT_EQ(table.currentName, "Standard");
    EXPECT_EQ(table.currentSchema, &table.schemas.at("Standard"));
    // Not built-in, so it is written to the user's file, read-only.
    const XmlDocument document = XmlDocument::parse(written(table));
    const std::vector<XmlElement> entries = document.root().childElements(Table::entryElementName());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(schemaAttributes(entries[0]), " name=\"Standard\" readOnly=\"true\"");

    Table noFallback;
    noFallback.fallbackName.clear();
    readText(noFallback, defaults, false);
    EXPECT_TRUE(noFallback.schemas.empty());
    EXPECT_EQ(noFallback.currentSchema, nullptr);

    // A user file never creates the fallback entry.
    Table user;
    readText(user, "<AnalyzerDataTable/>", true);
    EXPECT_TRUE(user.schemas.empty());
}

// The same table element read as built-in defaults and as a user file.
TEST_F(SchemaManagerReadTest, SettingsLoadingFlagSkipsBuiltInEntriesAndKeepsNamesUntranslated)
{
    const std::string text = "<AnalyzerDataTable current=\"Speech\">"
                             "<AnalyzerData name=\"Speech\" category=\"Presets\" isDefault=\"true\"/>"
                             "<AnalyzerData name=\"Singing\" category=\"Presets\"/>"
                             "<Hidden h0=\"Overtones\"/><CategoryOrder w0=\"Presets\"/></AnalyzerDataTable>";
    struct Case
    {
        bool userFile;
        Names entries;
        const char* singingShownAs;
        const char* singingCategory;
        const char* hidden;
        const char* firstCategory;
    };
    const Case cases[] = {
        {false, {"Singing", "Speech"}, "Singen", "Voreinstellungen", "Obertöne", "Voreinstellungen"},
        {true, {"Singing"}, "Singing", "Presets", "Overtones", "Presets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userFile ? "user file" : "defaults");
        Table table;
        readText(table, text, c.userFile);
        EXPECT_EQ(keys(table), c.entries);
        EXPECT_EQ(table.displayNames.at("Singing"), c.singingShownAs);
        EXPECT_EQ(table.schemas.at("Singing").category, c.singingCategory);
        EXPECT_EQ(table.hiddenNames, (NameSet{c.hidden}));
        EXPECT_EQ(table.categoryOrder, (Names{c.firstCategory}));
        EXPECT_EQ(table.builtInNames, c.userFile ? Names{} : Names{"Speech"});
    }
}

TEST(SchemaManagerWriteTest, EmptyListsAndBuiltInEntriesAreNotWritten)
{
    Table table;
    readText(table, "<AnalyzerDataTable categoryAtEnd=\"X\"><AnalyzerData name=\"Speech\" isDefault=\"true\"/>"
                    "<CategoryOrder w0=\"X\"/></AnalyzerDataTable>",
             false);
    EXPECT_EQ(written(table), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<AnalyzerDataTable current=\"Speech\"/>");

    Table empty;
    EXPECT_EQ(written(empty), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<AnalyzerDataTable current=\"\"/>");
}

TEST(SchemaManagerWriteTest, UnhiddenBuiltInNameLeavesHiddenAndIsWrittenAsUnhidden)
{
    Table table;
    readText(table, "<AnalyzerDataTable><AnalyzerData name=\"A\"/><Hidden h0=\"A\" h1=\"B\"/></AnalyzerDataTable>",
             false);
    readText(table, "<AnalyzerDataTable><Unhidden h0=\"B\"/></AnalyzerDataTable>", true);
    EXPECT_EQ(table.hiddenNames, (NameSet{"A"}));

    XmlDocument document = XmlDocument::parse(written(table));
    const XmlElement root = document.root();
    EXPECT_EQ(root.findChild("Hidden").attributeCount(), 1u);
    EXPECT_EQ(root.findChild("Hidden").findAttribute("h0").value(), "A");
    EXPECT_EQ(root.findChild("Unhidden").findAttribute("h0").value(), "B");
}

TEST(SchemaManagerWriteTest, SelectedAndNamedSchemasAreWrittenUnderTheEntryElement)
{
    Table table;
    readText(table, "<AnalyzerDataTable><AnalyzerData name=\"A\" description=\"a\"/>"
                    "<AnalyzerData name=\"B\" description=\"b\" isDefault=\"true\"/></AnalyzerDataTable>",
             false);
    XmlDocument document("Export");
    table.writeSelectedSchemas(document.root(), {"B", "Missing", "A"});
    Options::AnalyzerData loose;
    loose.description = "loose";
    table.writeNamedSchema(document.root(), "Loose", loose);

    const std::vector<XmlElement> children = document.root().childElements();
    ASSERT_EQ(children.size(), 3u);
    const char* expected[][2] = {{"B", "b"}, {"A", "a"}, {"Loose", "loose"}};
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i].name(), "AnalyzerData");
        EXPECT_EQ(children[i].attributes().front().name(), "name");
        EXPECT_EQ(children[i].findAttribute("name").value(), expected[i][0]);
        EXPECT_EQ(children[i].findAttribute("description").value(), expected[i][1]);
    }
    EXPECT_EQ(document.root().attributeCount(), 0u);
}

TEST_F(SchemaManagerReadTest, RetranslateNamesFollowsTheNewLanguage)
{
    Table table;
    readFile(table, "schema/defaults.hv", false);
    readFile(table, "schema/user-v7.hv", true);

    strings.contentTranslator().addTranslation("Speech", "Parler");
    strings.contentTranslator().addTranslation("Presets", "Préréglages");
    table.retranslateNames();

    EXPECT_EQ(table.displayNames.at("Speech"), "Parler");
    EXPECT_EQ(table.displayNames.at("Mine"), "Mine");
    EXPECT_EQ(table.displayNames.size(), table.schemas.size());
    EXPECT_EQ(table.schemas.at("Speech").category, "Préréglages");
    EXPECT_EQ(table.schemas.at("Mine").category, "Own");
    // Lists keep the language in which they were read.
    EXPECT_EQ(table.categoryOrder.front(), "Voreinstellungen");
    EXPECT_EQ(table.hiddenNames.count("Experimentell"), 1u);
}

TEST(SchemaManagerCategoryTest, RecordsWithoutCategoryAreUncategorized)
{
    Table table;
    Options::AnalyzerData record;
    EXPECT_EQ(table.categoryName(record), "uncategorized");
    record.category = "Presets";
    EXPECT_EQ(table.categoryName(record), "Presets");
}

} // namespace SchemaManagerTests
