#include "core/FrameRange.h"

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

#include <gtest/gtest.h>

#include <string>

TEST(FrameRangeXml, WritesDecimalAttributesAndReadsThemBack)
{
    XmlDocument doc("Selection");
    FrameRange(-12, 480).writeXML(doc.root());
    const std::string text = doc.toString();
    EXPECT_NE(text.find("start=\"-12\""), std::string::npos) << text;
    EXPECT_NE(text.find("end=\"480\""), std::string::npos) << text;

    FrameRange back(1, 2);
    back.readXML(XmlDocument::parse(text).root());
    EXPECT_EQ(back, FrameRange(-12, 480));
}

TEST(FrameRangeXml, ReadingTakesLeadingIntegersAndKeepsMissingFields)
{
    const struct { const char* element; FrameRange expected; } cases[] = {
        {"<R start=\"5\" end=\"9\"/>", {5, 9}},
        {"<R end=\"9\"/>", {7, 9}},               // missing start: unchanged
        {"<R/>", {7, 8}},
        {"<R start=\"12abc\" end=\" 40 \"/>", {12, 40}}, // leading integer, blanks skipped
        {"<R start=\"\" end=\"x\"/>", {0, 0}},    // present without a number: 0
        {"<R start=\"99999999999\"/>", {2147483647, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        FrameRange r(7, 8);
        r.readXML(XmlDocument::parse(c.element).root());
        EXPECT_EQ(r.toStdString(), c.expected.toStdString());
    }
}
