#pragma once
// An XML document: one root element with its tree. Parsing and writing of settings, profile and
// project files go through it.
//
// Parsing (XmlDocument::parse) keeps elements, attributes, texts (CDATA sections become texts) and
// comments; it drops the XML declaration, processing instructions and blank text between elements
// (a blank text that is an element's only content is kept). Line ends are normalised to "\n";
// tabs and line breaks written raw inside attribute values are kept (not turned into blanks). It never loads
// anything from outside the text and never expands entities other than the five predefined ones
// and character references: a document type declaration (<!DOCTYPE ...>, which is where entities
// would be declared) is refused with XmlParseError. Inputs larger than maxInputBytes, nesting
// deeper than maxDepth and more elements than the limits allow (XmlElementLimits, counted before
// any tree is built) are refused too. The text is read as UTF-8 (a UTF-8 byte-order mark is
// skipped).
//
// Writing (toString) gives exactly this form:
//   <?xml version="1.0" encoding="UTF-8"?>\n
//   then the root; every element on its own line, indented by two blanks per level; attributes in
//   the order they were first set, each as ` name="value"`; in values and texts & < > " ' are
//   written as &amp; &lt; &gt; &quot; &apos; (and tab, line feed and carriage return in attribute
//   values as &#9; &#10; &#13;, so any XML reader keeps them); an element without children closes
//   with "/>"; an element that holds only elements and comments has them on their own lines and
//   its end tag on a line of its own; an element that holds any text is written on one line with
//   everything inside it (<a>text</a>, <a>x<b/>y</a>), so texts come back exactly as they were.
//   Comments are <!--text-->. Line breaks are single "\n"; no line break follows the root's end
//   tag. Carriage returns in texts are written as &#13;.
//
// Copying a document copies its whole tree; handles always point into the document they came from.
// Threads: one thread at a time per document; distinct documents are independent.

#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlElementLimits.h"
#include "platform/xml/XmlParseError.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class XmlDocument
{
public:
    /// Largest text parse() accepts, in bytes (64 MiB).
    static constexpr std::size_t maxInputBytes = std::size_t(64) * 1024 * 1024;
    /// Deepest element nesting parse() accepts (the root is level 1).
    static constexpr int maxDepth = 256;

    /// An empty document without a root.
    XmlDocument();
    /// A document whose root element is named `rootName`.
    explicit XmlDocument(std::string_view rootName);
    ~XmlDocument();

    XmlDocument(const XmlDocument& other);
    XmlDocument& operator=(const XmlDocument& other);
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;

    /// Parses a UTF-8 text. Throws XmlParseError (with line, column and offset) when the text is
    /// not well-formed, has no root element or more than one, declares a document type, holds a
    /// character reference to the character 0 in a text or value, is longer than maxInputBytes,
    /// nests deeper than maxDepth or holds more elements than `limits` allow ("the document has
    /// more than N elements", or N of a group's `what`, at line 1, column 0).
    static XmlDocument parse(std::string_view text, const XmlElementLimits& limits = XmlElementLimits());
    /// The error parse() throws for a text longer than maxInputBytes (line 1, column 0, offset 0),
    /// for a caller that refuses a file by its size before reading it.
    static XmlParseError inputTooLargeError();

    /// The root element; null when the document has none.
    XmlElement root() const;
    /// Replaces the whole tree by a new root element named `name` and answers it.
    XmlElement createRoot(std::string_view name);
    bool isEmpty() const { return !m_root; }

    /// The document's text in the form described above; an empty text when there is no root.
    std::string toString() const;

private:
    std::unique_ptr<XmlTree::NodeData> m_root;
};
