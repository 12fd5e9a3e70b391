#pragma once
// Handle of one element of an XmlDocument: its name, its attributes in the order in which they
// were first set, and its children (elements, texts and comments) in document order.
//
// A handle is a small value (copy it freely, pass it by value or const reference). It does not own
// the element; it stays valid while its document lives and the element is not removed. Lookups
// that find nothing return a null handle; on a null handle every read answers "absent" (null
// handles, empty texts, zero counts) and every write does nothing.
//
// Names and texts are UTF-8. Names are compared byte for byte (case-sensitive).
// Threads: a document and its handles belong to one thread at a time; no locking.

#include "platform/xml/XmlAttribute.h"
#include "platform/xml/XmlNode.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace XmlTree {
struct NodeData;
}

class XmlElement
{
public:
    XmlElement() = default;
    explicit XmlElement(XmlTree::NodeData* data);

    bool isNull() const { return m_data == nullptr; }
    explicit operator bool() const { return m_data != nullptr; }
    bool operator==(const XmlElement& other) const { return m_data == other.m_data; }

    /// The tag name; empty for a null handle.
    const std::string& name() const;

    /// Where the element's start tag ("<") stood in the parsed text (see XmlParseError for the
    /// units); 0, 0, 0 for an element that was created rather than parsed, and for null.
    int line() const;
    int column() const;
    int offset() const;

    /// The element that contains this one; null for the root and for null.
    XmlElement parent() const;

    // ---- attributes ----
    /// The attribute of that name, or a null handle.
    XmlAttribute findAttribute(std::string_view name) const;
    /// The attribute of that name; a missing one is appended after the existing attributes with an
    /// empty value. Null on a null element.
    XmlAttribute getOrCreateAttribute(std::string_view name);
    /// Removes the attribute of that name; true when there was one.
    bool removeAttribute(std::string_view name);
    /// All attributes in their order.
    std::vector<XmlAttribute> attributes() const;
    std::size_t attributeCount() const;

    // ---- child elements ----
    /// The n-th child element (counted from 0) with that name, or a null handle.
    XmlElement findChild(std::string_view name, int n = 0) const;
    /// The n-th child element with that name; when there are fewer, new children of that name are
    /// appended until it exists. Null on a null element or for a negative n.
    XmlElement getOrCreateChild(std::string_view name, int n = 0);
    /// Appends a new child element with that name and answers it.
    XmlElement appendChild(std::string_view name);
    /// Appends a deep copy of `source` (from any document) as the last child and answers the copy.
    XmlElement appendCopy(const XmlElement& source);
    /// All child elements in document order, optionally only those with a given name.
    std::vector<XmlElement> childElements() const;
    std::vector<XmlElement> childElements(std::string_view name) const;
    /// Number of child elements with that name.
    int countChildren(std::string_view name) const;
    /// Removes the child (element, text or comment) and everything below it; true when it was a
    /// child of this element. Handles into the removed part become invalid.
    bool removeChild(const XmlNode& child);
    bool removeChild(const XmlElement& child);

    // ---- all child nodes (elements, texts, comments) ----
    std::size_t childCount() const;
    /// The i-th child node, or null when i is out of range.
    XmlNode childAt(std::size_t i) const;
    /// Appends a text node (stored unescaped) / a comment node. A comment must not contain "--"
    /// nor end with "-": such a comment is stored with those dashes separated by a blank.
    void appendText(std::string_view text);
    void appendComment(std::string_view text);
    /// The concatenated texts of the direct text children; empty when there are none.
    std::string text() const;
    /// Replaces all direct text children by one text node holding `text` (none when empty).
    void setText(std::string_view text);

    XmlTree::NodeData* data() const { return m_data; }

private:
    XmlTree::NodeData* m_data = nullptr;
};
