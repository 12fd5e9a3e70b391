// Editing a schema table: unique names, storing, renaming, deleting, updating and assigning.
#include "Engine/settings/SchemaTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SchemaManagerEditingTests {

using Table = HotkeySchemaManager;

struct EntrySpec
{
    const char* name;
    bool readOnly;
    bool isDefault;
};

// A table holding the given entries (no display names), with `current` current.
Table makeTable(const std::vector<EntrySpec>& entries, const std::string& current)
{
    Table table;
    for (const EntrySpec& spec : entries) {
        HotkeySchema& record = table.schemas[spec.name];
        record.readOnly = spec.readOnly;
        record.isDefault = spec.isDefault;
        table.displayNames[spec.name] = std::string("shown ") + spec.name;
    }
    table.setCurrentSchema(current);
    return table;
}

std::vector<std::string> keys(const Table& table)
{
    std::vector<std::string> names;
    for (const auto& entry : table.schemas)
        names.push_back(entry.first);
    return names;
}

void expectCurrent(Table& table, const std::string& name)
{
    EXPECT_EQ(table.currentName, name);
    if (name.empty())
        EXPECT_EQ(table.currentSchema, nullptr);
    else
        EXPECT_EQ(table.currentSchema, &table.schemas.at(name));
}

using Names = std::vector<std::string>;


TEST(SchemaManagerUniqueNameTest, TrailingNumberIsReplacedByTheNextFreeOne)
{
    struct Case
    {
        Names taken;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {{"Custom"}, "Custom", "Custom1"},
        {{"Custom", "Custom1", "Custom2"}, "Custom", "Custom3"},
        {{"Preset 9"}, "Preset 9", "Preset 10"},
        // Trailing digits are decimal whatever their leading zeros; the next number has none.
        {{"Take 09"}, "Take 09", "Take 10"},
        {{"Preset08"}, "Preset08", "Preset9"},
        {{"Preset010"}, "Preset010", "Preset11"},
        {{"Take 007", "Take 8"}, "Take 007", "Take 9"},
        {{"A1", "A3"}, "A1", "A2"},
        {{"7"}, "7", "8"},
        {{"Other"}, "Free", "Free"},
        {{"Max2147483647"}, "Max2147483647", "Max2147483648"}, // no overflow at the 32-bit limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        for (const std::string& name : c.taken)
            table.schemas[name];
        EXPECT_EQ(table.makeUniqueName(c.name), c.expected);
    }
}

TEST(SchemaManagerStoreTest, OverwriteReplacesOnlyAWritableUserEntry)
{
    struct Case
    {
        const char* label;
        EntrySpec existing;
        bool overwrite;
        const char* storedAs;
    };
    const Case cases[] = {
        {"writable, overwrite", {"S", false, false}, true, "S"},
        {"writable, no overwrite", {"S", false, false}, false, "S1"},
        {"read-only, overwrite", {"S", true, false}, true, "S1"},
        {"built-in, overwrite", {"S", false, true}, true, "S1"},
        {"free name, no overwrite", {"Other", true, true}, false, "S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Table table = makeTable({c.existing}, c.existing.name);
        HotkeySchema record;
        record.readOnly = true; // the stored copy is writable whatever the record says
        record.isDefault = true;
        std::string name = "S";
        ASSERT_TRUE(table.storeSchema(name, record, c.overwrite));
        EXPECT_EQ(name, c.storedAs);
        expectCurrent(table, c.storedAs);
        EXPECT_FALSE(table.schemas.at(c.storedAs).readOnly);
        EXPECT_FALSE(table.schemas.at(c.storedAs).isDefault);
        EXPECT_EQ(table.displayNames.count(c.storedAs), std::string(c.storedAs) == c.existing.name ? 1u : 0u);
    }
}

TEST(SchemaManagerStoreTest, StoringACopyOfABuiltInEntryGivesAWritableUserEntry)
{
    Table table = makeTable({{"Standard", true, true}}, "Standard");
    std::string name = "Standard";
    ASSERT_TRUE(table.storeSchema(name, *table.currentSchema, true));
    EXPECT_EQ(keys(table), (Names{"Standard", "Standard1"}));
    expectCurrent(table, "Standard1");
    EXPECT_FALSE(table.currentSchema->readOnly);
    EXPECT_FALSE(table.currentSchema->isDefault);
    EXPECT_TRUE(table.schemas.at("Standard").isDefault);

    std::string empty;
    EXPECT_FALSE(table.storeSchema(empty, HotkeySchema(), true));
    expectCurrent(table, "Standard1");
    EXPECT_EQ(table.schemas.size(), 2u);
}

TEST(SchemaManagerRenameTest, RenamesOnlyWritableEntriesAndAvoidsTakenNames)
{
    struct Case
    {
        const char* label;
        EntrySpec current;
        const char* newName;
        bool result;
        Names entries;
        const char* currentAfter;
    };
    const Case cases[] = {
        {"free name", {"Mine", false, false}, "Yours", true, {"Other", "Yours"}, "Yours"},
        {"taken name", {"Mine", false, false}, "Other", true, {"Other", "Other1"}, "Other1"},
        {"same name", {"Mine", false, false}, "Mine", true, {"Mine", "Other"}, "Mine"},
        {"empty name", {"Mine", false, false}, "", false, {"Mine", "Other"}, "Mine"},
        {"read-only", {"Mine", true, false}, "Yours", false, {"Mine", "Other"}, "Mine"},
        {"built-in", {"Mine", false, true}, "Yours", false, {"Mine", "Other"}, "Mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Table table = makeTable({c.current, {"Other", false, false}}, "Mine");
        EXPECT_EQ(table.renameCurrentSchema(c.newName), c.result);
        EXPECT_EQ(keys(table), c.entries);
        expectCurrent(table, c.currentAfter);
    }

    Table none;
    EXPECT_FALSE(none.renameCurrentSchema("X"));
}

TEST(SchemaManagerDeleteTest, DeletingSelectsTheNeighbourBeforeOrElseAfter)
{
    struct Case
    {
        const char* current;
        bool allowLast;
        bool result;
        Names entries;
        const char* currentAfter;
    };
    const Case cases[] = {
        {"B", false, true, {"A", "C"}, "A"},
        {"A", false, true, {"B", "C"}, "B"},
        {"C", false, true, {"A", "B"}, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        Table table = makeTable({{"A", false, false}, {"B", false, false}, {"C", false, false}}, c.current);
        EXPECT_EQ(table.deleteCurrentSchema(c.allowLast), c.result);
        EXPECT_EQ(keys(table), c.entries);
        expectCurrent(table, c.currentAfter);
        // Display names keep any mention of the removed name.
        EXPECT_EQ(table.displayNames.count(c.current), 1u);
    }
}

TEST(SchemaManagerDeleteTest, ProtectedAndLastEntriesStay)
{
    for (const EntrySpec& spec : {EntrySpec{"A", true, false}, EntrySpec{"A", false, true}}) {
        Table table = makeTable({spec, {"B", false, false}}, "A");
        EXPECT_FALSE(table.deleteCurrentSchema(true));
        EXPECT_EQ(keys(table), (Names{"A", "B"}));
        expectCurrent(table, "A");
    }

    Table single = makeTable({{"Only", false, false}}, "Only");
    EXPECT_FALSE(single.deleteCurrentSchema(false));
    expectCurrent(single, "Only");
    EXPECT_TRUE(single.deleteCurrentSchema(true));
    EXPECT_TRUE(single.schemas.empty());
    expectCurrent(single, "");

    Table none;
    EXPECT_FALSE(none.deleteCurrentSchema(true));
}

TEST(SchemaManagerUpdateTest, ReadOnlyEntriesAreForkedWritableOnesChangedInPlace)
{
    Table table = makeTable({{"Mine", false, true}, {"Factory", true, true}}, "Mine");
    HotkeySchema edited;
    edited.readOnly = true;
    EXPECT_FALSE(table.updateCurrentSchema(edited));
    EXPECT_EQ(keys(table), (Names{"Factory", "Mine"}));
    EXPECT_FALSE(table.schemas.at("Mine").readOnly);
    EXPECT_FALSE(table.schemas.at("Mine").isDefault);

    table.setCurrentSchema("Factory");
    EXPECT_TRUE(table.updateCurrentSchema(*table.currentSchema));
    EXPECT_EQ(keys(table), (Names{"Factory", "Factory1", "Mine"}));
    expectCurrent(table, "Factory1");
    EXPECT_FALSE(table.currentSchema->readOnly);
    EXPECT_TRUE(table.schemas.at("Factory").readOnly);

    Table none;
    EXPECT_FALSE(none.updateCurrentSchema(edited));
    EXPECT_TRUE(none.schemas.empty());
}

TEST(SchemaManagerCopyTest, CopiesPointAtTheirOwnCurrentRecord)
{
    Table source = makeTable({{"A", false, false}, {"B", true, true}}, "B");
    source.hiddenNames = {"A"};
    source.categoryOrder = {"K"};
    source.builtInNames = {"B"};
    source.fallbackName = "Fallback";
    source.uncategorizedLabel = "(none)";
    source.contentIndex[QByteArray("digest")] = "A";

    Table copied(source);
    Table assigned;
    assigned.uncategorizedLabel = "kept";
    assigned = source;
    for (Table* target : {&copied, &assigned}) {
        EXPECT_EQ(keys(*target), (Names{"A", "B"}));
        EXPECT_EQ(target->displayNames, source.displayNames);
        EXPECT_EQ(target->hiddenNames, source.hiddenNames);
        EXPECT_EQ(target->categoryOrder, source.categoryOrder);
        EXPECT_EQ(target->builtInNames, source.builtInNames);
        EXPECT_EQ(target->fallbackName, "Fallback");
        expectCurrent(*target, "B");
        EXPECT_NE(target->currentSchema, source.currentSchema);
        EXPECT_TRUE(target->contentIndex.empty());
    }
    EXPECT_EQ(copied.uncategorizedLabel, "");
    EXPECT_EQ(assigned.uncategorizedLabel, "kept");

    assigned = assigned;
    expectCurrent(assigned, "B");
}

TEST(SchemaManagerCurrentTest, SetCurrentSchemaReportsChanges)
{
    Table table = makeTable({{"A", false, false}, {"B", false, false}}, "A");
    EXPECT_FALSE(table.setCurrentSchema("A"));
    EXPECT_FALSE(table.setCurrentSchema("Missing"));
    expectCurrent(table, "A");
    EXPECT_TRUE(table.setCurrentSchema("B"));
    expectCurrent(table, "B");
}

} // namespace SchemaManagerEditingTests
