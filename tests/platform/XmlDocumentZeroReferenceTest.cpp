// Regression: a character reference to the character 0 ("&#0;", "&#x0;", or a number that wraps
// to 0 in 32 bits) used to be read as a zero byte that silently cut the attribute value or text
// there ("a&#0;b" read as "a", and the document then wrote back differently). It is refused now;
// the same text in a comment, a CDATA section or a processing instruction stays as it is.
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

TEST(XmlDocumentZeroReference, IsRefusedWhereReferencesAreDecoded)
{
    struct Case
    {
        const char* text;
        int line;
        int column;
    };
    const Case cases[] = {
        {"<r a=\"x&#0;y\"/>", 1, 7},
        {"<r>\n  x&#x0;y</r>", 2, 3},
        {"<r a='&#00;'/>", 1, 6},
        {"<r>&#4294967296;</r>", 1, 3}, // 2^32 wraps to 0
        {"<r><!-- &#1; --><c a=\"&#x100000000;\"/></r>", 1, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            XmlDocument::parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const XmlParseError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.column(), c.column);
        }
    }
}

TEST(XmlDocumentZeroReference, OtherPlacesAndReferencesAreUnchanged)
{
    const XmlDocument doc = XmlDocument::parse(
        "<?pi &#0;?><r a=\"&#65;&#x9;&#;\"><!-- &#0; --><![CDATA[&#0;]]><c b=\"&#x41;\"/></r>");
    EXPECT_EQ(doc.root().findAttribute("a").value(), "A\t&#;");
    EXPECT_EQ(doc.root().findChild("c").findAttribute("b").value(), "A");
    EXPECT_NE(doc.toString().find("<!-- &#0; -->"), std::string::npos) << doc.toString();
    EXPECT_NE(doc.toString().find("&amp;#0;"), std::string::npos) << doc.toString(); // the CDATA text
}
