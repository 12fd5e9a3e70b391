// The XML document layer: exact written form, round trips, parse errors with their place, and the
// refusal of document types, oversized inputs and deep nesting.
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace XmlDocumentTestHelpers {

XmlDocument xmlSampleDocument()
{
    XmlDocument doc("Harvelin");
    XmlElement root = doc.root();
    root.getOrCreateAttribute("b").setValue("2");
    root.getOrCreateAttribute("a").setValue("1");
    root.appendComment(" colours ");
    XmlElement colour = root.appendChild("Color");
    colour.getOrCreateAttribute("name").setValue("Tom & Jerry's <\"best\">");
    colour.appendChild("Entry").getOrCreateAttribute("value").setValue("x");
    XmlElement marker = root.appendChild("Marker");
    marker.appendText("a < b & c");
    root.appendChild("Empty");
    return doc;
}

} // namespace XmlDocumentTestHelpers

using namespace XmlDocumentTestHelpers;

TEST(XmlDocumentWrite, ExactForm)
{
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<Harvelin b=\"2\" a=\"1\">\n"
                                 "  <!-- colours -->\n"
                                 "  <Color name=\"Tom &amp; Jerry&apos;s &lt;&quot;best&quot;&gt;\">\n"
                                 "    <Entry value=\"x\"/>\n"
                                 "  </Color>\n"
                                 "  <Marker>a &lt; b &amp; c</Marker>\n"
                                 "  <Empty/>\n"
                                 "</Harvelin>";
    EXPECT_EQ(xmlSampleDocument().toString(), expected);
}

TEST(XmlDocumentWrite, RootWithoutChildrenAndEmptyDocument)
{
    EXPECT_EQ(XmlDocument("R").toString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R/>");
    EXPECT_EQ(XmlDocument().toString(), "");
}

TEST(XmlDocumentWrite, RoundTripKeepsTreeAndText)
{
    const std::string first = xmlSampleDocument().toString();
    const XmlDocument parsed = XmlDocument::parse(first);
    EXPECT_EQ(parsed.toString(), first);
    EXPECT_EQ(parsed.root().findChild("Color").findAttribute("name").value(), "Tom & Jerry's <\"best\">");
    EXPECT_EQ(parsed.root().findChild("Marker").text(), "a < b & c");
    ASSERT_TRUE(parsed.root().childAt(0).isComment());
    EXPECT_EQ(parsed.root().childAt(0).value(), " colours ");
}

TEST(XmlDocumentWrite, WhitespaceInValuesAndTextsSurvivesReload)
{
    // A reader turns raw line breaks and tabs in attribute values into blanks, and raw CR into LF.
    XmlDocument doc("R");
    doc.root().getOrCreateAttribute("description").setValue("line 1\nline 2\ttab\r\n");
    doc.root().appendChild("Mixed").appendText("  lead\r\n");
    XmlElement mixed = doc.root().findChild("Mixed");
    mixed.appendChild("b").appendText("bold");
    mixed.appendText(" tail ");
    doc.root().appendChild("Blank").appendText("   ");

    const XmlDocument back = XmlDocument::parse(doc.toString());
    EXPECT_EQ(back.root().findAttribute("description").value(), "line 1\nline 2\ttab\r\n");
    EXPECT_EQ(back.root().findChild("Mixed").text(), "  lead\r\n tail ");
    EXPECT_EQ(back.root().findChild("Mixed").findChild("b").text(), "bold");
    EXPECT_EQ(back.root().findChild("Blank").text(), "   ");
    EXPECT_EQ(back.toString(), doc.toString());
}

TEST(XmlDocumentParse, KeepsAttributeOrderDropsLayoutAndSkipsBom)
{
    const std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<?pi x?>\r\n<R z=\"1\" a=\"2\" m=\"3\">\r\n"
                             "  <C/>\r\n  <![CDATA[<raw>]]>\r\n</R>";
    const XmlDocument doc = XmlDocument::parse(text);
    const auto attributes = doc.root().attributes();
    ASSERT_EQ(attributes.size(), 3u);
    EXPECT_EQ(attributes[0].name(), "z");
    EXPECT_EQ(attributes[1].name(), "a");
    EXPECT_EQ(attributes[2].name(), "m");
    EXPECT_EQ(doc.root().childElements().size(), 1u);
    EXPECT_NE(doc.root().text().find("<raw>"), std::string::npos);
}

TEST(XmlDocumentParse, RecordsElementPlaces)
{
    const std::string text = "<?xml version=\"1.0\"?>\n<Root>\n  <A/>\n    <B x=\"1\"/>\n</Root>";
    const XmlDocument doc = XmlDocument::parse(text);
    const XmlElement b = doc.root().findChild("B");
    EXPECT_EQ(doc.root().line(), 2);
    EXPECT_EQ(doc.root().column(), 0);
    EXPECT_EQ(b.line(), 4);
    EXPECT_EQ(b.column(), 4);
    EXPECT_EQ(b.offset(), int(text.find("<B")));
}

TEST(XmlDocumentParse, ErrorsCarryTheirPlace)
{
    struct Case
    {
        const char* name;
        std::string text;
        int line;
        int column;
    };
    const Case cases[] = {
        {"mismatched end tag", "<R>\n  <A>\n  </B>\n</R>", 3, 4},
        {"unclosed attribute", "<R>\n<A v=\"1/>\n</R>", 2, 0},
        {"truncated", "<R>\n  <A>", 2, 5},
        {"bad tag name", "<R>\n <1A/></R>", 2, 2},
        {"second root", "<R/>\n<S/>", 2, 0},
        {"no root", "<?xml version=\"1.0\"?>\n<!-- c -->", 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            XmlDocument::parse(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const XmlParseError& e) {
            EXPECT_FALSE(e.message().empty());
            EXPECT_EQ(e.line(), c.line) << e.what();
            // Parsers differ in which byte of a bad construct they blame; stay on the right line.
            EXPECT_GE(e.column(), 0);
            EXPECT_LE(e.column(), c.column + 8) << e.what();
            EXPECT_EQ(e.offset() - e.column(), int(c.text.rfind('\n', e.offset() - 1) + 1));
            EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)), std::string::npos);
        }
    }
}

TEST(XmlDocumentParse, RefusesDocumentTypesSoNoEntityIsExpanded)
{
    const std::string cases[] = {
        // Recursive expansion ("billion laughs").
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n <!ENTITY a \"aaaaaaaaaa\">\n <!ENTITY b \"&a;&a;&a;&a;&a;\">\n]>\n"
        "<r>&b;</r>",
        // External entity.
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
        // External DTD only.
        "<!DOCTYPE r SYSTEM \"http://127.0.0.1/x.dtd\"><r/>",
    };
    for (const std::string& text : cases) {
        try {
            XmlDocument::parse(text);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const XmlParseError& e) {
            EXPECT_NE(e.message().find("DOCTYPE"), std::string::npos) << e.what();
            EXPECT_EQ(text.compare(std::size_t(e.offset()), 9, "<!DOCTYPE"), 0);
        }
    }
}

// Earlier versions wrote line breaks in descriptions raw; they must not turn into blanks.
TEST(XmlDocumentParse, RawLineBreaksInAttributesAreKept)
{
    const XmlDocument doc = XmlDocument::parse("<r description=\"first\r\nsecond\tthird\"/>");
    EXPECT_EQ(doc.root().findAttribute("description").value(), "first\nsecond\tthird");
}

TEST(XmlDocumentParse, UndeclaredEntityStaysLiteralText)
{
    const XmlDocument doc = XmlDocument::parse("<r a=\"&x;\">&amp;&#65;&y;</r>");
    EXPECT_EQ(doc.root().findAttribute("a").value(), "&x;");
    EXPECT_EQ(doc.root().text(), "&A&y;");
}

TEST(XmlDocumentParse, SizeLimit)
{
    std::string text = "<r>";
    text.resize(XmlDocument::maxInputBytes - 4, ' ');
    text += "</r>";
    ASSERT_EQ(text.size(), XmlDocument::maxInputBytes);
    EXPECT_NO_THROW(XmlDocument::parse(text));

    text.insert(3, " ");
    try {
        XmlDocument::parse(text);
        ADD_FAILURE() << "parsed";
    } catch (const XmlParseError& e) {
        EXPECT_NE(e.message().find("64 MiB"), std::string::npos) << e.what();
    }
}

TEST(XmlDocumentParse, NestingLimit)
{
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<e>";
        for (int i = 0; i < depth; ++i)
            text += "</e>";
        return text;
    };
    EXPECT_NO_THROW(XmlDocument::parse(nested(XmlDocument::maxDepth)));
    try {
        XmlDocument::parse(nested(100000));
        ADD_FAILURE() << "parsed";
    } catch (const XmlParseError& e) {
        EXPECT_EQ(e.offset(), 3 * XmlDocument::maxDepth);
    }
}
