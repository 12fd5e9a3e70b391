#include "platform/xml/XmlDocument.h"

#include "platform/xml/XmlTreeData.h"

#include <utility>

XmlDocument::XmlDocument() = default;

XmlDocument::XmlDocument(std::string_view rootName)
{
    createRoot(rootName);
}

XmlDocument::~XmlDocument()
{
    XmlTree::destroyTree(std::move(m_root));
}

XmlDocument::XmlDocument(const XmlDocument& other)
    : m_root(other.m_root ? XmlTree::cloneTree(*other.m_root) : nullptr)
{
}

XmlDocument& XmlDocument::operator=(const XmlDocument& other)
{
    if (this != &other) {
        auto copy = other.m_root ? XmlTree::cloneTree(*other.m_root) : nullptr;
        XmlTree::destroyTree(std::move(m_root));
        m_root = std::move(copy);
    }
    return *this;
}

XmlDocument::XmlDocument(XmlDocument&& other) noexcept = default;

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept
{
    if (this != &other) {
        XmlTree::destroyTree(std::move(m_root));
        m_root = std::move(other.m_root);
    }
    return *this;
}

XmlElement XmlDocument::root() const
{
    return XmlElement(m_root.get());
}

XmlElement XmlDocument::createRoot(std::string_view name)
{
    XmlTree::destroyTree(std::move(m_root));
    m_root = std::make_unique<XmlTree::NodeData>();
    m_root->kind = XmlNodeKind::Element;
    m_root->value.assign(name.data(), name.size());
    return XmlElement(m_root.get());
}
