#include "core/NMException.h"

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlParseError.h"

#include <gtest/gtest.h>

#include <string>

TEST(NMException, WhatReturnsTheTextItWasBuiltFromEveryTime)
{
    const NMException e("marker database is locked");
    const char* first = e.what();
    EXPECT_STREQ(first, "marker database is locked");
    EXPECT_STREQ(e.what(), first);
    EXPECT_EQ(e.message, "marker database is locked");

    try {
        throw IOException("ERROR: Could not open file: /x for reading.");
    } catch (const NMException& caught) { // IOException is caught as the base
        EXPECT_STREQ(caught.what(), "ERROR: Could not open file: /x for reading.");
    }
    try {
        throw InvalidXMLException("Settings", XmlTextPlace{1, 0, 0}, InvalidXMLException::NewerFileVersion, "");
    } catch (const std::runtime_error& caught) {
        EXPECT_NE(std::string(caught.what()).find("more recent than yours"), std::string::npos);
    }
}

TEST(InvalidXMLExceptionMessages, EachCodeFillsElementNameThenArgument)
{
    struct Case
    {
        int code;
        const char* expected;
    };
    const Case cases[] = {
        {0, "<Foo> is unexpected in this context"},
        {1, "Invalid Reference: The element <Foo> referred to Bar which does not exist"},
        {2, "The element <Foo> is inconsistent with the previous element Bar found in this context"},
        {3, "Element <Foo> can only occur once in this context"},
        {4, "The Foo type 'Bar' is unknown"},
        {5, "The name 'Bar' for the element 'Foo' can only occur once in this context"},
        {6, "<Foo> cannot be a child of <Bar> in this context."},
        {7, "XML Validation Error: The element <Bar> is not defined in the XML schema."},
        {8, "XML Validation Error: The attribute with the name \"Bar\" is not defined as a child of <Foo>."},
        {9, "Repeated <Character> element. If one of your characters is the background, rename the "
            "<Character> tag of that one into <Background>!"},
        {10, "The file you are trying to load was created with a version of the program that is more "
             "recent than yours."},
        {11, ""},
        {-1, ""},
    };
    for (const Case& c : cases) {
        const std::string argument = c.code == 0 ? "" : "Bar";
        const InvalidXMLException e("Foo", XmlTextPlace{7, 3, 120}, c.code, argument);
        EXPECT_STREQ(e.what(), c.expected) << "code " << c.code;
        EXPECT_EQ(e.line, 7);
        EXPECT_EQ(e.column, 3);
        EXPECT_EQ(e.offset, 120);
    }
}

TEST(InvalidXMLExceptionMessages, ParseErrorShowsTheLineOfTheError)
{
    const std::string text = "<a>\n  <b x=\"1\" y>\n</a>\n";
    // Line 2 starts at offset 4; the error is 16 bytes into it.
    const InvalidXMLException e("attribute without value", XmlTextPlace{2, 16, 20}, "Profile.hv", text);
    EXPECT_STREQ(e.what(), "XML Parsing Error in file 'Profile.hv' at line 2, position 16:\n"
                           "  <b x=\"1\" y>\n"
                           "attribute without value");
}

TEST(InvalidXMLExceptionMessages, FromTheXmlLayersOwnError)
{
    const std::string text = "<Settings>\n<Item></Other>\n</Settings>";
    try {
        XmlDocument::parse(text);
        FAIL() << "the text is not well-formed";
    } catch (const XmlParseError& error) {
        const InvalidXMLException e(error, "UserSettings.hv", text);
        const std::string what = e.what();
        EXPECT_EQ(what.rfind("XML Parsing Error in file 'UserSettings.hv' at line 2, position ", 0), 0u) << what;
        EXPECT_NE(what.find(":\n<Item></Other>\n" + error.message()), std::string::npos) << what;
        EXPECT_EQ(e.line, error.line());
    }
    const XmlDocument doc = XmlDocument::parse("<Settings>\n  <Odd/>\n</Settings>");
    const XmlElement odd = doc.root().findChild("Odd");
    const InvalidXMLException e(odd, InvalidXMLException::UnexpectedElement, " of a profile");
    EXPECT_STREQ(e.what(), "<Odd> is unexpected in this context of a profile");
    EXPECT_EQ(e.line, 2);
}

TEST(InvalidXMLExceptionMessages, AddFileContextPutsPlaceAndExcerptBeforeTheOldMessage)
{
    const std::string fileText = "<Profile>\n<Bogus/>\n</Profile>\n";
    InvalidXMLException e("Bogus", XmlTextPlace{2, 0, 10}, InvalidXMLException::UnexpectedElement, "");
    InvalidXMLException::addFileContext(e, "/data/UserSettings.hv", fileText);
    EXPECT_STREQ(e.what(), "Error in file '/data/UserSettings.hv' at line 2, position 0:\n"
                           "<Bogus/>\n"
                           "<Bogus> is unexpected in this context");
}

TEST(InvalidXMLExceptionExcerpt, EdgesOfTheText)
{
    const std::string longLast = "<a>\n" + std::string(100, 'x');
    struct Case
    {
        const char* name;
        std::string text;
        XmlTextPlace place;
        std::string expected;
    };
    const Case cases[] = {
        {"middle line up to its line feed", "ab\ncdef\ngh", {2, 2, 5}, "cdef"},
        {"last line without line feed: at most 80", longLast, {2, 5, 9}, std::string(80, 'x')},
        {"short last line without line feed", "ab\ncd", {2, 1, 4}, "cd"},
        {"line feed right at the start: 80 from there", "ab\n\nrest", {3, 0, 3}, "\nrest"},
        {"start before the text counts as 0", "abc\ndef", {1, 9, 2}, "abc"},
        {"start beyond the end", "abc", {1, 0, 10}, ""},
        {"start at the very end", "abc", {1, 0, 3}, ""},
        {"no UTF-8 sequence cut", std::string(79, 'a').append("\xC3\xA4").append("bbb"), {1, 0, 0}, std::string(79, 'a')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InvalidXMLException::excerpt(c.text, c.place), c.expected) << c.name;
}
