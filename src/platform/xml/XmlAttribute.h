#pragma once
// Handle of one attribute of an XmlElement.
//
// A handle is a small value (copy it freely). It stays valid as long as its document lives and the
// attribute is not removed; it does not own anything. A null handle (what a lookup that finds
// nothing returns) reads as "absent": name() and value() are empty, isNull() is true, and
// setValue() does nothing.
//
// Values are UTF-8 text, stored unescaped; the writer escapes them.
// Threads: a document and its handles belong to one thread at a time; no locking.

#include <string>
#include <string_view>

namespace XmlTree {
struct AttributeData;
}

class XmlAttribute
{
public:
    XmlAttribute() = default;
    explicit XmlAttribute(XmlTree::AttributeData* data) : m_data(data) {}

    bool isNull() const { return m_data == nullptr; }
    explicit operator bool() const { return m_data != nullptr; }

    /// The attribute's name; empty for a null handle.
    const std::string& name() const;
    /// The attribute's value; empty for a null handle.
    const std::string& value() const;
    /// True when the value is empty, and for a null handle.
    bool isEmpty() const { return value().empty(); }

    /// Replaces the value (does nothing on a null handle).
    void setValue(std::string_view value);

    bool operator==(const XmlAttribute& other) const { return m_data == other.m_data; }

private:
    XmlTree::AttributeData* m_data = nullptr;
};
