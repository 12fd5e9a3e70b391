#pragma once
// Handle of one child node of an element: an element, a text or a comment.
//
// Same handle rules as XmlElement: a small value, valid while its document lives, null when a
// lookup found nothing. Text values are stored unescaped (entities already resolved) and comment
// values are the characters between "<!--" and "-->".

#include <string>

class XmlElement;

namespace XmlTree {
struct NodeData;
}

enum class XmlNodeKind { Element, Text, Comment };

class XmlNode
{
public:
    XmlNode() = default;
    explicit XmlNode(XmlTree::NodeData* data) : m_data(data) {}

    bool isNull() const { return m_data == nullptr; }
    explicit operator bool() const { return m_data != nullptr; }

    /// The kind of node; Element for a null handle (which is then a null element).
    XmlNodeKind kind() const;
    bool isElement() const;
    bool isText() const;
    bool isComment() const;

    /// The element this node is, or a null element when it is a text or a comment.
    XmlElement toElement() const;

    /// The text of a text or comment node; the tag name of an element; empty for null.
    const std::string& value() const;

    bool operator==(const XmlNode& other) const { return m_data == other.m_data; }
    XmlTree::NodeData* data() const { return m_data; }

private:
    XmlTree::NodeData* m_data = nullptr;
};
