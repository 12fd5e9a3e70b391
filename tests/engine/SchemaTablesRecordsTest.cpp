// The schema part of the table records: marks, visibility, and category and description in their
// stored and shown forms.
#include "Engine/settings/SchemaTables.h"

#include "app/core/SettingsLoadingFlag.h"
#include "app/core/StringTableQt.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace SchemaTablesRecordsTests {

class Translated : public ::testing::Test
{
protected:
    void SetUp() override
    {
        strings.contentTranslator().addTranslation("Presets", "Voreinstellungen");
        strings.contentTranslator().addTranslation("Built-in", "Eingebaut");
    }

    StringTableQt strings;
};

template <class Record>
void readRecord(Record& record, const std::string& attributes, bool settingsLoading)
{
    SettingsLoadingScope scope(settingsLoading);
    const XmlDocument document = XmlDocument::parse("<R " + attributes + "/>");
    record.readXML(document.root());
}

// The record's attributes as written, in order: ` a="v" b="w"`.
template <class Record>
std::string writtenAttributes(Record& record)
{
    XmlDocument document("R");
    record.writeXML(document.root());
    std::string text;
    for (const XmlAttribute& attribute : document.root().attributes())
        text += " " + attribute.name() + "=\"" + attribute.value() + "\"";
    return text;
}


using SchemaTablesSchemaBaseTest = Translated;

TEST_F(SchemaTablesSchemaBaseTest, CategoryAndDescriptionDependOnTheSettingsLoadingFlag)
{
    struct Case
    {
        const char* label;
        bool settingsLoading;
        const char* attributes;
        const char* category;
        const char* categorySource;
        const char* description;
        const char* descriptionSource;
    };
    const Case cases[] = {
        {"defaults", false, "category=\"Presets\" description=\"Built-in\"", "Voreinstellungen", "Presets",
         "Eingebaut", "Built-in"},
        {"defaults, absent", false, "", "", "", "", ""},
        {"settings load", true, "category=\"Presets\" description=\"Built-in\"", "Presets", "Presets", "Built-in",
         "Built-in"},
        // While loading settings an absent or empty text keeps the shown form, which the stored form
        // then copies.
        {"settings load, absent", true, "description=\"\"", "Old", "Old", "Old text", "Old text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Options::AnalyzerData record;
        record.category = "Old";
        record.description = "Old text";
        record.categorySource = "stale";
        record.descriptionSource = "stale";
        readRecord(record, c.attributes, c.settingsLoading);
        EXPECT_EQ(record.category, c.category);
        EXPECT_EQ(record.categorySource, c.categorySource);
        EXPECT_EQ(record.description, c.description);
        EXPECT_EQ(record.descriptionSource, c.descriptionSource);
    }
}

TEST(SchemaTablesMarksTest, MarksAreTrueOnlyForExactlyTrueAndKeptWhenAbsentOrEmpty)
{
    struct Case
    {
        const char* attributes;
        bool readOnly;
        bool isDefault;
        bool isVisible;
    };
    // Every record starts with readOnly set, isDefault clear and isVisible clear.
    const Case cases[] = {
        {"", true, false, true},
        {"readOnly=\"false\" isDefault=\"true\" isVisible=\"false\"", false, true, false},
        {"readOnly=\"True\" isDefault=\"1\" isVisible=\"TRUE\"", false, false, false},
        {"readOnly=\"\" isDefault=\"\" isVisible=\"\"", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // The schema base makes a record visible before it reads "isVisible".
        Options::AnalyzerData analyzer;
        analyzer.readOnly = true;
        analyzer.isVisible = false;
        readRecord(analyzer, c.attributes, false);
        EXPECT_EQ(analyzer.readOnly, c.readOnly);
        EXPECT_EQ(analyzer.isDefault, c.isDefault);
        EXPECT_EQ(analyzer.isVisible, c.isVisible);

        Options::ToneGeneratorOptions tone;
        tone.readOnly = true;
        readRecord(tone, c.attributes, true);
        EXPECT_EQ(tone.readOnly, c.readOnly);
        EXPECT_EQ(tone.isDefault, c.isDefault);

        HotkeySchema hotkeys;
        hotkeys.readOnly = true;
        readRecord(hotkeys, c.attributes, false);
        EXPECT_EQ(hotkeys.readOnly, c.readOnly);
        EXPECT_EQ(hotkeys.isDefault, c.isDefault);

        // Voice-range charts read "isVisible" over the value they hold (true from construction).
        Options::AmbitusData ambitus;
        ambitus.readOnly = true;
        readRecord(ambitus, c.attributes, false);
        EXPECT_EQ(ambitus.readOnly, c.readOnly);
        EXPECT_EQ(ambitus.isDefault, c.isDefault);
        EXPECT_EQ(ambitus.isVisible, c.isVisible);
    }
}

TEST(SchemaTablesMarksTest, MarksAreWrittenOnlyWhenTheyDifferFromTheDefault)
{
    Options::AnalyzerData analyzer;
    EXPECT_EQ(writtenAttributes(analyzer), "");
    analyzer.category = "K";
    analyzer.description = "D";
    analyzer.readOnly = true;
    analyzer.isDefault = true;
    analyzer.isVisible = false;
    EXPECT_EQ(writtenAttributes(analyzer),
              " category=\"K\" description=\"D\" readOnly=\"true\" isDefault=\"true\" isVisible=\"false\"");

    SettingsSchema profile;
    EXPECT_EQ(writtenAttributes(profile), "");
    profile.isVisible = false;
    profile.category = "K";
    EXPECT_EQ(writtenAttributes(profile), " isVisible=\"false\" category=\"K\"");

    Options::AmbitusData ambitus;
    ambitus.isDefault = true;
    ambitus.description = "D";
    EXPECT_EQ(writtenAttributes(ambitus), " description=\"D\" isDefault=\"true\"");

    FontAndColorSchema fonts;
    HotkeySchema hotkeys;
    ToolbarSchema toolbars;
    fonts.readOnly = true;
    hotkeys.isDefault = true;
    EXPECT_EQ(writtenAttributes(fonts), " readOnly=\"true\"");
    EXPECT_EQ(writtenAttributes(hotkeys), " isDefault=\"true\"");
    EXPECT_EQ(writtenAttributes(toolbars), "");
}

using SchemaTablesRetranslateTest = Translated;

TEST_F(SchemaTablesRetranslateTest, ShownTextsFollowTheLanguageWhileStoredTextsStay)
{
    const std::string attributes = "category=\"Presets\" description=\"Built-in\"";
    Options::AnalyzerData analyzer;
    Options::AmbitusData ambitus;
    SettingsSchema profile;
    Options::AnalyzerData uncategorized;
    readRecord(analyzer, attributes, false);
    readRecord(ambitus, attributes, false);
    readRecord(profile, attributes, false);
    uncategorized.category = "typed by the user";
    EXPECT_EQ(ambitus.category, "Voreinstellungen");
    EXPECT_EQ(profile.description, "Eingebaut");

    strings.contentTranslator().addTranslation("Presets", "Préréglages");
    strings.contentTranslator().addTranslation("Built-in", "Intégré");
    analyzer.translateTexts();
    ambitus.retranslate();
    profile.translateTexts();
    uncategorized.translateTexts();

    for (const auto* texts : {&analyzer.category, &ambitus.category, &profile.category})
        EXPECT_EQ(*texts, "Préréglages");
    for (const auto* texts : {&analyzer.description, &ambitus.description, &profile.description})
        EXPECT_EQ(*texts, "Intégré");
    EXPECT_EQ(analyzer.categorySource, "Presets");
    EXPECT_EQ(uncategorized.category, "typed by the user");
}

} // namespace SchemaTablesRecordsTests
