// Capturing settings into a schema and registering records for applying it: which kinds a schema
// takes, what it records about them, and when its tag changes.
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SettingsSchema.h"
#include "Engine/settings/StringSaver.h"

#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace SettingsSchemaCaptureTests {

/// A settings record with one value and a description of it.
class Knob : public LoadableFromXML
{
public:
    explicit Knob(std::string element) : element(std::move(element)) {}
    void readXML(const XmlElement& e) override { getXmlInt(value, e, "value"); }
    void writeXML(XmlElement e) override { setXmlInt(e, "value", value); }
    std::string getElementName() const override { return element; }
    std::string getDescription() const override { return "value " + std::to_string(value); }
    int value = 0;

private:
    std::string element;
};

long long bit(int kind)
{
    return 1LL << kind;
}

void capture(SettingsSchema& schema, Knob& zoom, Knob& colours)
{
    const std::string before = schema.capturedText();
    schema.resetProfile();
    schema.registerForCapture(1, &zoom);
    schema.registerForCapture(4, &colours);
    schema.storeCapturedProfile(&before);
}

TEST(SettingsSchemaCapture, TakesOnlyIncludedKindsAndDescribesThem)
{
    SettingsSchema schema;
    schema.includedContent = bit(1);
    Knob zoom("TimeZoom");
    Knob colours("ColorGradientTable");
    zoom.value = 7;
    EXPECT_TRUE(schema.registerForCapture(1, &zoom));
    EXPECT_FALSE(schema.registerForCapture(4, &colours)) << "bit 4 is not set";
    EXPECT_FALSE(schema.registerForCapture(-1, &colours));
    EXPECT_EQ(schema.contentDescriptions.at(1), "value 7");
    EXPECT_EQ(schema.contentDescriptions.at(4), "");
    EXPECT_EQ(schema.profile.items().count("TimeZoom"), 1U);
    EXPECT_EQ(schema.profile.items().count("ColorGradientTable"), 0U);
    EXPECT_EQ(schema.getContentDescription(1), "value 7");

    // A schema whose texts were cleared (the table's empty fallback entry) grows them back.
    schema.clearContent();
    EXPECT_EQ(schema.includedContent, 0);
    EXPECT_TRUE(schema.contentDescriptions.empty());
    EXPECT_EQ(schema.getContentDescription(1), "");
    schema.includedContent = bit(17);
    EXPECT_TRUE(schema.registerForCapture(17, &zoom));
    EXPECT_EQ(schema.contentDescriptions.size(), 18U);
    EXPECT_EQ(schema.getContentDescription(17), "value 7");
    schema.includedContent |= bit(18);
    EXPECT_EQ(schema.getContentDescription(18), "") << "no kind 18, whatever the mask says";
}

TEST(SettingsSchemaCapture, RegistersForApplyingOnlyWithATargetAndAnIncludedKind)
{
    SettingsSchema schema;
    schema.includedContent = bit(0);
    Knob scale("LinLog");
    Profile target(false);
    EXPECT_FALSE(schema.registerForApply(0, &scale, nullptr));
    EXPECT_FALSE(schema.registerForApply(1, &scale, &target));
    EXPECT_TRUE(target.items().empty());
    EXPECT_TRUE(schema.registerForApply(0, &scale, &target));
    EXPECT_EQ(target.items().count("LinLog"), 1U);
    EXPECT_TRUE(schema.profile.items().empty()) << "applying leaves the schema's own profile alone";
    EXPECT_EQ(&schema.registrationTarget(&target), &target);
    EXPECT_EQ(&schema.registrationTarget(nullptr), &schema.profile);
}

TEST(SettingsSchemaCapture, TheTagChangesOnlyWithTheCapturedContent)
{
    SettingsSchema schema;
    schema.includedContent = bit(1) | bit(4);
    Knob zoom("TimeZoom");
    Knob colours("ColorGradientTable");
    capture(schema, zoom, colours);
    const std::string first = schema.tag;
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(schema.profile.items().empty()) << "no pointers to live records stay behind";
    const XmlElement root = schema.profile.rootElement();
    ASSERT_FALSE(root.findChild("TimeZoom").isNull());
    EXPECT_EQ(root.findChild("TimeZoom").findAttribute("value").value(), "0");

    capture(schema, zoom, colours);
    EXPECT_EQ(schema.tag, first) << "the same settings captured again";

    colours.value = 3;
    capture(schema, zoom, colours);
    EXPECT_NE(schema.tag, first);
    EXPECT_FALSE(schema.tag.empty());
    EXPECT_EQ(schema.contentDescriptions.at(4), "value 3");

    // Without a previous text every capture is new content.
    const std::string third = schema.tag;
    schema.resetProfile();
    schema.storeCapturedProfile(nullptr);
    EXPECT_NE(schema.tag, third);
}

TEST(SettingsSchemaCapture, ResetProfileLeavesAnEmptyProfile)
{
    SettingsSchema schema;
    const XmlDocument document = XmlDocument::parse("<SettingsSchema included=\"2\"><Profile name=\"P\">"
                                                    "<TimeZoom desiredTimeRange=\"10.0\"/></Profile></SettingsSchema>");
    schema.readXML(document.root());
    ASSERT_TRUE(schema.profile.hasDocument());
    schema.resetProfile();
    EXPECT_FALSE(schema.profile.hasDocument());
    EXPECT_TRUE(schema.profile.items().empty());
    EXPECT_EQ(schema.profile.name, "");
    EXPECT_EQ(schema.includedContent, 2) << "the schema's own fields stay";
}

TEST(SettingsSchemaCapture, AnEmptyTableGetsAFallbackWithoutContent)
{
    SettingsSchemaManager table;
    table.readXML(XmlDocument::parse("<SettingsSchemaTable current=\"\"/>").root());
    ASSERT_EQ(table.schemas.count("Standard"), 1U);
    const SettingsSchema& fallback = table.schemas["Standard"];
    EXPECT_TRUE(fallback.readOnly);
    EXPECT_EQ(fallback.includedContent, 0);
    EXPECT_TRUE(fallback.contentDescriptions.empty());
}

TEST(StringSaver, KeepsItsTextUnderTheGivenElement)
{
    StringSaver saver("Notes", "<a b=\"1\"/>");
    EXPECT_EQ(saver.getElementName(), "Notes");
    std::string text;
    saver.saveToString(text, false);
    const XmlDocument written = XmlDocument::parse(text);
    EXPECT_EQ(written.root().name(), "Notes");
    EXPECT_EQ(written.root().findChild("XMLContent").text(), "<a b=\"1\"/>");

    StringSaver back("Notes", "old");
    back.readXML(written.root());
    EXPECT_EQ(back.text(), "<a b=\"1\"/>");

    // An element without content leaves the text as it was.
    for (const char* xml : {"<Notes/>", "<Notes><XMLContent/></Notes>"}) {
        StringSaver kept("Notes", "old");
        kept.readXML(XmlDocument::parse(xml).root());
        EXPECT_EQ(kept.text(), "old") << xml;
    }
}

} // namespace SettingsSchemaCaptureTests
