#include "Engine/settings/RetainedElement.h"

#include <algorithm>

namespace RetainedElementDetail {

bool isNamed(std::string_view name, RetainedElement::Names names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace RetainedElementDetail

void RetainedElement::retain(const XmlElement& element, Names knownAttributes, Names knownChildren)
{
    using RetainedElementDetail::isNamed;
    m_copy = XmlDocument();
    if (element.isNull())
        return;
    XmlElement root;
    auto ensureRoot = [&] {
        if (root.isNull())
            root = m_copy.createRoot("Retained");
        return root;
    };
    for (const XmlAttribute& attribute : element.attributes()) {
        if (!isNamed(attribute.name(), knownAttributes))
            ensureRoot().getOrCreateAttribute(attribute.name()).setValue(attribute.value());
    }
    for (std::size_t i = 0; i < element.childCount(); ++i) {
        const XmlNode node = element.childAt(i);
        if (node.isElement()) {
            if (!isNamed(node.value(), knownChildren))
                ensureRoot().appendCopy(node.toElement());
        } else if (node.isComment()) {
            ensureRoot().appendComment(node.value());
        } else {
            ensureRoot().appendText(node.value());
        }
    }
}

void RetainedElement::restore(XmlElement target) const
{
    const XmlElement root = m_copy.root();
    if (root.isNull() || target.isNull())
        return;
    for (const XmlAttribute& attribute : root.attributes()) {
        if (target.findAttribute(attribute.name()).isNull())
            target.getOrCreateAttribute(attribute.name()).setValue(attribute.value());
    }
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const XmlNode node = root.childAt(i);
        if (node.isElement())
            target.appendCopy(node.toElement());
        else if (node.isComment())
            target.appendComment(node.value());
        else
            target.appendText(node.value());
    }
}

void RetainedElement::clear()
{
    m_copy = XmlDocument();
}

bool RetainedElement::isEmpty() const
{
    return m_copy.root().isNull();
}
