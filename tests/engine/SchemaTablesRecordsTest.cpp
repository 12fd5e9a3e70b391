// The schema part of the table records: marks, visibility, and category and description in their
// stored and shown forms.
#include "Engine/settings/SchemaTables.h"

#include "core/SettingsLoadingFlag.h"
#include "core/StringTableQt.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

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

// `source` is either the attributes of an element ("a=\"v\" ...") or a whole element ("<R .../>").
template <class Record>
void readRecord(Record& record, const std::string& source, bool settingsLoading)
{
    SettingsLoadingScope scope(settingsLoading);
    const bool wholeElement = source.find('<') != std::string::npos;
    const XmlDocument document = XmlDocument::parse(wholeElement ? source : "<R " + source + "/>");
    record.readXML(document.root());
}

// The record's attributes as written, in order: ` a="v" b="w"`; with schemaPartOnly only its texts
// and marks (the rest is the record's own business).
template <class Record>
std::string writtenAttributes(Record& record, bool schemaPartOnly = false)
{
    static const std::set<std::string> schemaNames{"category", "description", "readOnly", "isDefault", "isVisible"};
    XmlDocument document("R");
    record.writeXML(document.root());
    std::string text;
    for (const XmlAttribute& attribute : document.root().attributes()) {
        if (!schemaPartOnly || schemaNames.count(attribute.name()) != 0)
            text += " " + attribute.name() + "=\"" + attribute.value() + "\"";
    }
    return text;
}

template <class Record>
std::string schemaAttributes(Record& record)
{
    return writtenAttributes(record, true);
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

struct MarksCase
{
    const char* attributes;
    bool readOnly;
    bool isDefault;
    bool isVisible;
};

// Reads `c.attributes` into a record whose marks are set up so that "kept" shows: readOnly set,
// isDefault clear, and isVisible clear where the type resets it itself before reading.
template <class Record>
void expectMarksRead(const MarksCase& c, bool settingsLoading)
{
    SCOPED_TRACE(Record().getElementName());
    Record record;
    record.readOnly = true;
    record.isDefault = false;
    // The schema base makes a record visible before it reads "isVisible"; the other types with a
    // visibility flag read it over the value they hold (true from construction).
    if constexpr (std::is_base_of_v<SchemaBase, Record>)
        record.isVisible = false;
    readRecord(record, c.attributes, settingsLoading);
    EXPECT_EQ(record.readOnly, c.readOnly);
    EXPECT_EQ(record.isDefault, c.isDefault);
    if constexpr (requires { record.isVisible; }) {
        EXPECT_EQ(record.isVisible, c.isVisible);
    }
}

TEST(SchemaTablesMarksTest, MarksAreTrueOnlyForExactlyTrueAndKeptWhenAbsentOrEmpty)
{
    const MarksCase cases[] = {
        {"", true, false, true},
        {"readOnly=\"false\" isDefault=\"true\" isVisible=\"false\"", false, true, false},
        {"readOnly=\"True\" isDefault=\"1\" isVisible=\"TRUE\"", false, false, false},
        {"readOnly=\"\" isDefault=\"\" isVisible=\"\"", true, false, true},
    };
    for (const MarksCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        expectMarksRead<Options::AnalyzerData>(c, false);
        expectMarksRead<Options::ToneGeneratorOptions>(c, true);
        expectMarksRead<Options::AmbitusData>(c, false);
        expectMarksRead<SettingsSchema>(c, false);
        expectMarksRead<ColorGradientModel>(c, false);
        expectMarksRead<FontAndColorSchema>(c, false);
        expectMarksRead<HotkeySchema>(c, false);
        expectMarksRead<ToolbarSchema>(c, false);
    }
}

// Each record writes its marks in its own form; these are the forms that stored files rely on.
TEST(SchemaTablesMarksTest, MarksAreWrittenInTheFormOfEachRecord)
{
    // The schema base: marks only when they differ from a new record, ahead of the record's own
    // settings.
    Options::AnalyzerData analyzer;
    const std::string plainAnalyzer = schemaAttributes(analyzer);
    analyzer.category = "K";
    analyzer.description = "D";
    analyzer.readOnly = true;
    analyzer.isDefault = true;
    analyzer.isVisible = false;
    const std::string markedAnalyzer = schemaAttributes(analyzer);
    EXPECT_EQ(writtenAttributes(analyzer).rfind(markedAnalyzer, 0), 0u) << "schema attributes lead";

    // A voice-range chart starts built-in and read-only, so it always writes its marks and texts.
    Options::AmbitusData ambitus;
    ambitus.description = "D";
    const std::string newAmbitus = schemaAttributes(ambitus);
    ambitus.readOnly = false;
    ambitus.isDefault = false;
    ambitus.isVisible = false;
    const std::string ownAmbitus = schemaAttributes(ambitus);

    // A font-and-colour scheme always writes both marks.
    FontAndColorSchema fonts;
    const std::string newFonts = schemaAttributes(fonts);
    fonts.readOnly = true;
    const std::string readOnlyFonts = schemaAttributes(fonts);

    struct Case
    {
        const char* label;
        const std::string& written;
        const char* expected;
    };
    const Case cases[] = {
        {"new analysis preset", plainAnalyzer, ""},
        {"marked analysis preset", markedAnalyzer,
         " category=\"K\" description=\"D\" readOnly=\"true\" isDefault=\"true\" isVisible=\"false\""},
        {"new voice-range chart", newAmbitus,
         " category=\"\" description=\"D\" readOnly=\"true\" isDefault=\"true\" isVisible=\"true\""},
        {"user's voice-range chart", ownAmbitus,
         " category=\"\" description=\"D\" readOnly=\"false\" isDefault=\"false\" isVisible=\"false\""},
        {"new font-and-colour scheme", newFonts, " readOnly=\"false\" isDefault=\"false\""},
        {"read-only font-and-colour scheme", readOnlyFonts, " readOnly=\"true\" isDefault=\"false\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.written, c.expected) << c.label;
}

// A table writes a record and later reads it into a new one: the marks must come back whatever
// the type starts with (a voice-range chart starts built-in) and whatever form it writes them in.
template <class Record>
void expectMarksSurviveWriteAndRead()
{
    SCOPED_TRACE(Record().getElementName());
    for (int bits = 0; bits < 8; ++bits) {
        SCOPED_TRACE(bits);
        Record record;
        record.readOnly = (bits & 1) != 0;
        record.isDefault = (bits & 2) != 0;
        if constexpr (requires { record.isVisible; })
            record.isVisible = (bits & 4) != 0;
        XmlDocument document("R");
        record.writeXML(document.root());

        Record back;
        readRecord(back, document.toString(), true);
        EXPECT_EQ(back.readOnly, record.readOnly);
        EXPECT_EQ(back.isDefault, record.isDefault);
        if constexpr (requires { record.isVisible; }) {
            EXPECT_EQ(back.isVisible, record.isVisible);
        }
    }
}

TEST(SchemaTablesMarksTest, MarksSurviveWritingAndReadingIntoANewRecord)
{
    expectMarksSurviveWriteAndRead<Options::AnalyzerData>();
    expectMarksSurviveWriteAndRead<Options::ToneGeneratorOptions>();
    expectMarksSurviveWriteAndRead<Options::AmbitusData>();
    expectMarksSurviveWriteAndRead<SettingsSchema>();
    expectMarksSurviveWriteAndRead<ColorGradientModel>();
    expectMarksSurviveWriteAndRead<FontAndColorSchema>();
    expectMarksSurviveWriteAndRead<HotkeySchema>();
    expectMarksSurviveWriteAndRead<ToolbarSchema>();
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
