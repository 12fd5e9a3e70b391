#include "Engine/settings/Profile.h"

#include "Engine/settings/ScopedCLocale.h"
#include "Engine/settings/XmlReleaseVersion.h"
#include "core/NMException.h"
#include "core/StringTable.h"
#include "platform/xml/XmlValues.h"

#include <cstring>
#include <string_view>
#include <utility>

namespace ProfileImpl {

std::string translateContentName(const std::string& text)
{
    StringTable* table = StringTable::instance();
    return table != nullptr ? table->translateContentName(text) : text;
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool isAcceptedRoot(const std::string& rootName, const char* expected)
{
    if (expected)
        return rootName == expected;
    return rootName == Profile::rootElementName || rootName == Profile::alternativeRootName;
}

} // namespace ProfileImpl

Profile::Profile(bool applyOnLoad) : m_applyOnLoad(applyOnLoad)
{
}

Profile::Profile(const Profile& other, bool withDocument) : LoadableFromXML(other)
{
    copyHeaderAndRegistry(other);
    if (withDocument && other.m_document)
        m_document = std::make_unique<XmlDocument>(*other.m_document);
}

Profile& Profile::operator=(const Profile& other)
{
    if (this == &other)
        return *this;
    // Copy the document first: if that fails, this profile stays as it was.
    std::unique_ptr<XmlDocument> document;
    if (other.m_document)
        document = std::make_unique<XmlDocument>(*other.m_document);
    copyHeaderAndRegistry(other);
    m_document = std::move(document);
    return *this;
}

Profile::~Profile() = default;

void Profile::copyHeaderAndRegistry(const Profile& other)
{
    name = other.name;
    displayName = other.displayName;
    category = other.category;
    description = other.description;
    tag = other.tag;
    includedContent = other.includedContent;
    contentDescriptions = other.contentDescriptions;
    m_items = other.m_items;
}

void Profile::addItem(LoadableFromXML* item)
{
    if (!item)
        return;
    const std::string elementName = item->getElementName();
    if (elementName.empty())
        return;
    m_items[elementName].item = item;
}

void Profile::removeItem(LoadableFromXML* item)
{
    if (!item)
        return;
    const auto it = m_items.find(item->getElementName());
    if (it != m_items.end() && it->second.item == item)
        m_items.erase(it);
}

bool Profile::isIncluded(const std::string& elementName) const
{
    const auto it = m_items.find(elementName);
    return it != m_items.end() && it->second.included;
}

void Profile::readXML(const XmlElement& element)
{
    readProfile(element, m_applyOnLoad);
}

void Profile::readProfile(const XmlElement& element, bool apply)
{
    ScopedCLocale scope;
    if (!m_document || !(element == m_document->root())) {
        // Keep a copy of our own: the element may belong to another document (a schema's
        // "Profile" element) that does not outlive this profile.
        // A null element (a schema without its "Profile" child) gives an empty "Profile" root.
        const std::string rootName = element.isNull() ? std::string(alternativeRootName) : element.name();
        auto document = std::make_unique<XmlDocument>(rootName);
        copyElement(element, document->root(), false);
        m_document = std::move(document);
    }
    XmlElement root = m_document->root();

    // A document once read carries all five header attributes (empty when they were missing).
    const XmlAttribute nameAttribute = root.getOrCreateAttribute("name");
    const XmlAttribute tagAttribute = root.getOrCreateAttribute("tag");
    const XmlAttribute categoryAttribute = root.getOrCreateAttribute("category");
    const XmlAttribute descriptionAttribute = root.getOrCreateAttribute("description");
    const XmlAttribute includedAttribute = root.getOrCreateAttribute("included");
    name = nameAttribute.value();
    displayName = ProfileImpl::translateContentName(name);
    tag = tagAttribute.value();
    category = ProfileImpl::translateContentName(categoryAttribute.value());
    description = ProfileImpl::translateContentName(descriptionAttribute.value());
    getXmlInt64(includedContent, includedAttribute); // an empty value keeps the mask
    readContentDescription(root, contentDescriptions);

    for (auto& entry : m_items)
        entry.second.included = false;
    for (const XmlElement& child : root.childElements()) {
        Entry& entry = m_items[child.name()];
        entry.included = true;
        if (apply && entry.item)
            entry.item->readXML(child);
    }
}

bool Profile::loadFromString(const char* text, const char* expectedRootName, std::size_t length)
{
    ScopedCLocale scope;
    if (!text)
        return false;
    if (length == 0)
        length = std::strlen(text);
    if (length == 0)
        return false;

    // Everything is checked on a document of its own before it replaces ours, so a rejected
    // import leaves the profile (document, header, flags, records) as it was.
    auto document = std::make_unique<XmlDocument>(XmlDocument::parse(std::string_view(text, length), elementLimits()));
    const XmlElement root = document->root();

    loadedReleaseVersion = XmlReleaseVersion::current;
    const XmlAttribute versionAttribute = root.findAttribute("releaseVersion");
    if (!versionAttribute.isEmpty()) {
        loadedReleaseVersion = XmlValues::parseInt(versionAttribute.value());
        if (loadedReleaseVersion > XmlReleaseVersion::current)
            throw InvalidXMLException(root, InvalidXMLException::NewerFileVersion,
                                      std::to_string(loadedReleaseVersion));
    }
    if (!ProfileImpl::isAcceptedRoot(root.name(), expectedRootName))
        throw InvalidXMLException(root, InvalidXMLException::UnexpectedElement, std::string());

    m_document = std::move(document);
    readProfile(m_document->root(), m_applyOnLoad);
    return true;
}

void Profile::applyItems(bool all)
{
    if (!m_document)
        return;
    ScopedCLocale scope;
    loadedReleaseVersion = getDocumentReleaseVersion(*m_document);
    const XmlElement root = m_document->root();
    for (const auto& [elementName, entry] : m_items) {
        if (!entry.item || !(entry.included || all))
            continue;
        const XmlElement child = root.findChild(elementName);
        if (child)
            entry.item->readXML(child);
    }
}

void Profile::applyItemsFrom(const Profile& other)
{
    if (!other.m_document)
        return;
    ScopedCLocale scope;
    const XmlElement otherRoot = other.m_document->root();
    for (const auto& [elementName, entry] : m_items) {
        if (!entry.item || !other.isIncluded(elementName))
            continue;
        const XmlElement child = otherRoot.findChild(elementName);
        if (child) {
            entry.item->readXML(child);
        } else {
            // The record sees every attribute as absent.
            const XmlDocument empty(elementName);
            entry.item->readXML(empty.root());
        }
    }
}

void Profile::storeItems(bool all, bool rebuild)
{
    ScopedCLocale scope;
    if (!m_document || rebuild || m_document->isEmpty())
        m_document = std::make_unique<XmlDocument>(getElementName());
    writeItems(m_document->root(), all);
}

void Profile::writeItems(XmlElement root, bool all)
{
    if (root.isNull())
        return;
    ScopedCLocale scope;
    for (const auto& [elementName, entry] : m_items) {
        if (!entry.item || !(entry.included || all) || !entry.item->isWritable())
            continue;
        if (const XmlElement old = root.findChild(elementName))
            root.removeChild(old);
        entry.item->writeXML(root.appendChild(elementName));
    }
}

void Profile::writeXML(XmlElement element)
{
    if (!m_document || element.isNull())
        return;
    const XmlElement root = m_document->root();
    if (element == root || element.childCount() != 0)
        return;
    copyElement(root, element, false);
}

void Profile::writeHeader(std::string& out, bool withVersion)
{
    if (!m_document)
        return;
    ScopedCLocale scope;
    XmlElement root = m_document->root();
    if (withVersion) {
        setXmlInt(root, "releaseVersion", XmlReleaseVersion::current);
        setXmlInt(root, "build", XmlReleaseVersion::build);
    }
    setXmlStringIfNotEmpty(root, "name", name);
    setXmlStringIfNotEmpty(root, "tag", tag);
    setXmlStringIfNotEmpty(root, "category", category);
    setXmlStringIfNotEmpty(root, "description", description);
    if (includedContent != 0)
        setXmlInt64(root, "included", includedContent);
    writeContentDescription(contentDescriptions, root);
    out = m_document->toString();
}

std::string Profile::getElementName() const
{
    return rootElementName;
}

XmlElement Profile::rootElement() const
{
    return m_document ? m_document->root() : XmlElement();
}

void Profile::copyElement(const XmlElement& source, XmlElement target, bool asChild)
{
    if (source.isNull() || target.isNull())
        return;
    if (asChild)
        target = target.appendChild(source.name());
    // A kept profile is written back as it was read; a non-finite number in it ("inf", "nan",
    // "1e400") is kept as an empty value, which every setting refuses alike.
    for (const XmlAttribute& attribute : source.attributes()) {
        const std::string value = attribute.value();
        target.getOrCreateAttribute(attribute.name())
            .setValue(XmlValues::isNonFiniteNumber(value) ? std::string() : value);
    }

    // Take the child list first: copying an element into itself or into one of its descendants
    // then still ends.
    std::vector<XmlNode> children;
    children.reserve(source.childCount());
    for (std::size_t i = 0; i < source.childCount(); ++i)
        children.push_back(source.childAt(i));

    // Texts are trimmed (indentation of hand-written files is not content); texts that meet join.
    std::string pendingText;
    const auto flushText = [&] {
        if (!pendingText.empty())
            target.appendText(pendingText);
        pendingText.clear();
    };
    for (const XmlNode& child : children) {
        if (child.isElement()) {
            flushText();
            copyElement(child.toElement(), target, true);
        } else if (child.isComment()) {
            // Comments stay comments: as text they would become content of the element.
            flushText();
            target.appendComment(child.value());
        } else {
            pendingText += ProfileImpl::trimmed(child.value());
        }
    }
    flushText();
}

bool Profile::copyElementFrom(const Profile& source, const std::string& path)
{
    if (!source.m_document)
        return false;
    if (!m_document)
        m_document = std::make_unique<XmlDocument>(source.m_document->root().name());

    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        names.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }

    XmlElement sourceLevel = source.m_document->root();
    XmlElement targetLevel = m_document->root();
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        sourceLevel = sourceLevel.findChild(names[i]); // null: the walk goes on in "nothing"
        targetLevel = targetLevel.getOrCreateChild(names[i]);
    }
    const XmlElement found = sourceLevel.findChild(names.back());
    if (found.isNull())
        return false;
    if (this == &source) {
        // The element may be the one about to be replaced: copy it out first.
        const XmlDocument copy(found.name());
        copyElement(found, copy.root(), false);
        if (const XmlElement old = targetLevel.findChild(names.back()))
            targetLevel.removeChild(old);
        copyElement(copy.root(), targetLevel, true);
        return true;
    }
    if (const XmlElement old = targetLevel.findChild(names.back()))
        targetLevel.removeChild(old);
    copyElement(found, targetLevel, true);
    return true;
}
