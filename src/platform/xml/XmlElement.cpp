#include "platform/xml/XmlElement.h"

#include "platform/xml/XmlTreeData.h"

#include <algorithm>

namespace XmlElementImpl {

std::unique_ptr<XmlTree::NodeData> makeNode(XmlNodeKind kind, std::string_view value, XmlTree::NodeData* parent)
{
    auto node = std::make_unique<XmlTree::NodeData>();
    node->kind = kind;
    node->value.assign(value.data(), value.size());
    node->parent = parent;
    return node;
}

// "--" may not occur inside a comment and it may not end with "-".
std::string safeComment(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '-' && !out.empty() && out.back() == '-')
            out.push_back(' ');
        out.push_back(c);
    }
    if (!out.empty() && out.back() == '-')
        out.push_back(' ');
    return out;
}

bool isElementNamed(const XmlTree::NodeData& node, std::string_view name)
{
    return node.kind == XmlNodeKind::Element && node.value == name;
}

} // namespace XmlElementImpl

XmlElement::XmlElement(XmlTree::NodeData* data)
    : m_data(data && data->kind == XmlNodeKind::Element ? data : nullptr)
{
}

const std::string& XmlElement::name() const
{
    return m_data ? m_data->value : XmlTree::emptyString();
}

int XmlElement::line() const
{
    return m_data ? m_data->line : 0;
}

int XmlElement::column() const
{
    return m_data ? m_data->column : 0;
}

int XmlElement::offset() const
{
    return m_data ? m_data->offset : 0;
}

XmlElement XmlElement::parent() const
{
    return m_data ? XmlElement(m_data->parent) : XmlElement();
}

XmlAttribute XmlElement::findAttribute(std::string_view name) const
{
    if (!m_data)
        return {};
    for (const auto& attribute : m_data->attributes)
        if (attribute->name == name)
            return XmlAttribute(attribute.get());
    return {};
}

XmlAttribute XmlElement::getOrCreateAttribute(std::string_view name)
{
    if (!m_data)
        return {};
    if (XmlAttribute found = findAttribute(name))
        return found;
    auto attribute = std::make_unique<XmlTree::AttributeData>();
    attribute->name.assign(name.data(), name.size());
    m_data->attributes.push_back(std::move(attribute));
    return XmlAttribute(m_data->attributes.back().get());
}

bool XmlElement::removeAttribute(std::string_view name)
{
    if (!m_data)
        return false;
    auto& list = m_data->attributes;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a->name == name; });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

std::vector<XmlAttribute> XmlElement::attributes() const
{
    std::vector<XmlAttribute> result;
    if (m_data) {
        result.reserve(m_data->attributes.size());
        for (const auto& attribute : m_data->attributes)
            result.emplace_back(attribute.get());
    }
    return result;
}

std::size_t XmlElement::attributeCount() const
{
    return m_data ? m_data->attributes.size() : 0;
}

XmlElement XmlElement::findChild(std::string_view name, int n) const
{
    if (!m_data || n < 0)
        return {};
    for (const auto& child : m_data->children) {
        if (XmlElementImpl::isElementNamed(*child, name) && n-- == 0)
            return XmlElement(child.get());
    }
    return {};
}

XmlElement XmlElement::getOrCreateChild(std::string_view name, int n)
{
    if (!m_data || n < 0)
        return {};
    if (XmlElement found = findChild(name, n))
        return found;
    XmlElement last;
    for (int missing = n + 1 - countChildren(name); missing > 0; --missing)
        last = appendChild(name);
    return last;
}

XmlElement XmlElement::appendChild(std::string_view name)
{
    if (!m_data)
        return {};
    m_data->children.push_back(XmlElementImpl::makeNode(XmlNodeKind::Element, name, m_data));
    return XmlElement(m_data->children.back().get());
}

XmlElement XmlElement::appendCopy(const XmlElement& source)
{
    if (!m_data || !source.m_data)
        return {};
    auto copy = XmlTree::cloneTree(*source.m_data);
    copy->parent = m_data;
    m_data->children.push_back(std::move(copy));
    return XmlElement(m_data->children.back().get());
}

std::vector<XmlElement> XmlElement::childElements() const
{
    std::vector<XmlElement> result;
    if (m_data)
        for (const auto& child : m_data->children)
            if (child->kind == XmlNodeKind::Element)
                result.emplace_back(child.get());
    return result;
}

std::vector<XmlElement> XmlElement::childElements(std::string_view name) const
{
    std::vector<XmlElement> result;
    if (m_data)
        for (const auto& child : m_data->children)
            if (XmlElementImpl::isElementNamed(*child, name))
                result.emplace_back(child.get());
    return result;
}

int XmlElement::countChildren(std::string_view name) const
{
    if (!m_data)
        return 0;
    return int(std::count_if(m_data->children.begin(), m_data->children.end(),
                             [&](const auto& child) { return XmlElementImpl::isElementNamed(*child, name); }));
}

bool XmlElement::removeChild(const XmlNode& child)
{
    if (!m_data || child.isNull())
        return false;
    auto& list = m_data->children;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == child.data()) {
            std::unique_ptr<XmlTree::NodeData> removed = std::move(*it);
            list.erase(it);
            XmlTree::destroyTree(std::move(removed));
            return true;
        }
    }
    return false;
}

bool XmlElement::removeChild(const XmlElement& child)
{
    return removeChild(XmlNode(child.m_data));
}

std::size_t XmlElement::childCount() const
{
    return m_data ? m_data->children.size() : 0;
}

XmlNode XmlElement::childAt(std::size_t i) const
{
    if (!m_data || i >= m_data->children.size())
        return {};
    return XmlNode(m_data->children[i].get());
}

void XmlElement::appendText(std::string_view text)
{
    if (m_data)
        m_data->children.push_back(XmlElementImpl::makeNode(XmlNodeKind::Text, text, m_data));
}

void XmlElement::appendComment(std::string_view text)
{
    if (m_data)
        m_data->children.push_back(
            XmlElementImpl::makeNode(XmlNodeKind::Comment, XmlElementImpl::safeComment(text), m_data));
}

std::string XmlElement::text() const
{
    std::string result;
    if (m_data)
        for (const auto& child : m_data->children)
            if (child->kind == XmlNodeKind::Text)
                result += child->value;
    return result;
}

void XmlElement::setText(std::string_view text)
{
    if (!m_data)
        return;
    auto& list = m_data->children;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const auto& child) { return child->kind == XmlNodeKind::Text; }),
               list.end());
    if (!text.empty())
        appendText(text);
}
