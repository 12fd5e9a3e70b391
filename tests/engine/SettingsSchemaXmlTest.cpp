// A settings schema's own element: its attributes, its embedded profile and its content texts.
#include "Engine/settings/SettingsSchema.h"

#include "core/SettingsLoadingFlag.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace SettingsSchemaXmlTests {

void read(SettingsSchema& schema, const std::string& xml)
{
    const XmlDocument document = XmlDocument::parse(xml);
    schema.readXML(document.root());
}

TEST(SettingsSchemaXml, ReadsTypeMaskTagProfileAndTexts)
{
    SettingsSchema schema;
    read(schema, "<SettingsSchema type=\"1\" included=\"3\" tag=\"T\">"
                 "<Profile><TimeZoom desiredTimeRange=\"10.0\"/></Profile>"
                 "<ContentDescription timeZoom=\"10.0s\"/></SettingsSchema>");
    EXPECT_EQ(schema.type, 1);
    EXPECT_EQ(schema.includedContent, 3);
    EXPECT_EQ(schema.tag, "T");
    EXPECT_EQ(schema.contentDescriptions.at(1), "10.0s");
    EXPECT_TRUE(schema.profile.isIncluded("TimeZoom"));

    read(schema, "<SettingsSchema type=\"5\" included=\"\" tag=\"\"/>");
    EXPECT_EQ(schema.type, 0) << "out of range";
    EXPECT_EQ(schema.includedContent, 3) << "an empty mask keeps the value";
    EXPECT_EQ(schema.tag, "T");
    EXPECT_FALSE(schema.profile.isIncluded("TimeZoom")) << "a missing Profile gives an empty profile";
}

TEST(SettingsSchemaXml, WritesMarksAndTagExplicitlyAndTheProfileAsChild)
{
    SettingsSchema schema;
    XmlDocument out("SettingsSchema");
    schema.writeXML(out.root());
    EXPECT_EQ(out.toString(), XmlDocument::parse("<SettingsSchema readOnly=\"false\" isDefault=\"false\" isVisible=\"true\" "
                                                 "type=\"0\" included=\"0\" tag=\"\">"
                                                 "<Profile name=\"\" tag=\"\" category=\"\" description=\"\" included=\"\"/>"
                                                 "</SettingsSchema>")
                                  .toString());

    // Written again after reading, the element is the same.
    SettingsSchema back;
    read(back, out.toString());
    XmlDocument again("SettingsSchema");
    back.writeXML(again.root());
    EXPECT_EQ(again.toString(), out.toString());
}

} // namespace SettingsSchemaXmlTests
