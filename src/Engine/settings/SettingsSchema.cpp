#include "Engine/settings/SettingsSchema.h"

#include "Engine/settings/SchemaManagerBase.h"
#include "Engine/settings/XmlIntInRange.h"

#include "core/IOTempFiles.h"

SettingsSchema::SettingsSchema()
    : contentDescriptions(contentKindCount)
{
}

SettingsSchema::SettingsSchema(const Profile& loaded)
    : includedContent(loaded.includedContent),
      category(loaded.category),
      description(loaded.description),
      tag(loaded.tag),
      contentDescriptions(loaded.contentDescriptions),
      profile(loaded)
{
    contentDescriptions.resize(contentKindCount);
}

SettingsSchema::~SettingsSchema() = default;

void SettingsSchema::readXML(const XmlElement& element)
{
    // The table stores the name; it is not part of what this record keeps.
    retained.retain(element,
                    {"name", "readOnly", "isDefault", "isVisible", "type", "included", "category", "description",
                     "tag"},
                    {"Profile", "ContentDescription"});
    getXmlBool(readOnly, element, "readOnly");
    getXmlBool(isDefault, element, "isDefault");
    getXmlBool(isVisible, element, "isVisible");
    getXmlIntInRange(type, element, "type", 3, 0);
    getXmlInt64(includedContent, element, "included");
    categorySource = element.findAttribute("category").value();
    descriptionSource = element.findAttribute("description").value();
    category = SchemaManagerBase::translateContentName(categorySource);
    description = SchemaManagerBase::translateContentName(descriptionSource);
    getXmlNonEmptyString(tag, element, "tag");

    const XmlElement embedded = element.findChild(Profile::alternativeRootName);
    if (embedded.isNull())
        readEmptyProfile();
    else
        profile.readProfile(embedded, false);
    readContentDescription(element, contentDescriptions);
}

void SettingsSchema::readEmptyProfile()
{
    const XmlDocument empty(Profile::alternativeRootName);
    profile.readProfile(empty.root(), false);
}

void SettingsSchema::writeXML(XmlElement element)
{
    retained.restore(element);
    setXmlBool(element, "readOnly", readOnly);
    setXmlBool(element, "isDefault", isDefault);
    setXmlBool(element, "isVisible", isVisible);
    setXmlInt(element, "type", type);
    setXmlInt64(element, "included", includedContent);
    setXmlStringIfNotEmpty(element, "category", category);
    setXmlStringIfNotEmpty(element, "description", description);
    setXmlString(element, "tag", tag);
    // A schema that never read a profile writes the one it would read back, so that a file
    // written again after loading stays the same.
    if (!profile.hasDocument())
        readEmptyProfile();
    profile.writeXML(element.appendChild(Profile::alternativeRootName));
    writeContentDescription(contentDescriptions, element);
}

void SettingsSchema::fillProfileHeader(const std::string& name)
{
    if (!profile.hasDocument())
        profile.storeItems(false, true);
    profile.name = name;
    profile.category = category;
    profile.description = description;
    profile.tag = tag;
    profile.includedContent = includedContent;
    profile.contentDescriptions = contentDescriptions;
    std::string text;
    profile.writeHeader(text, false);
}

std::string SettingsSchema::getElementName() const
{
    return entryElementName;
}

void SettingsSchema::translateTexts()
{
    if (!descriptionSource.empty())
        description = SchemaManagerBase::translateContentName(descriptionSource);
    if (!categorySource.empty())
        category = SchemaManagerBase::translateContentName(categorySource);
}

std::string SettingsSchema::getCategoryOrContent() const
{
    return category.empty() ? describeContentKinds(includedContent) : category;
}

std::string SettingsSchema::getDescriptionFirstLine() const
{
    return description.substr(0, description.find_first_of("\t\n\r"));
}

std::string SettingsSchema::getContentDescription(int kind) const
{
    if (kind < 0 || kind >= contentKindCount || (includedContent & (1LL << kind)) == 0)
        return std::string();
    const auto index = static_cast<std::size_t>(kind);
    return index < contentDescriptions.size() ? contentDescriptions[index] : std::string();
}

namespace {

bool kindIncluded(long long mask, int kind)
{
    return kind >= 0 && kind < 64 && (mask & (1LL << kind)) != 0;
}

} // namespace

void SettingsSchema::clearContent()
{
    includedContent = 0;
    contentDescriptions.clear();
}

void SettingsSchema::resizeContentDescriptions()
{
    contentDescriptions.resize(contentKindCount);
}

bool SettingsSchema::registerForCapture(int kind, LoadableFromXML* record)
{
    if (!kindIncluded(includedContent, kind))
        return false;
    if (kind < contentKindCount) {
        resizeContentDescriptions();
        contentDescriptions[static_cast<std::size_t>(kind)] = record != nullptr ? record->getDescription() : std::string();
    }
    profile.addItem(record);
    return true;
}

bool SettingsSchema::registerForApply(int kind, LoadableFromXML* record, Profile* target) const
{
    if (target == nullptr || !kindIncluded(includedContent, kind))
        return false;
    target->addItem(record);
    return true;
}

Profile& SettingsSchema::registrationTarget(Profile* target)
{
    return target != nullptr ? *target : profile;
}

void SettingsSchema::resetProfile()
{
    profile = Profile(false);
}

std::string SettingsSchema::capturedText()
{
    std::string text;
    saveToString(text, false);
    return text;
}

void SettingsSchema::storeCapturedProfile(const std::string* previous)
{
    profile.storeItems(true, true);
    // The records are live objects of the application; the stored schema keeps only their text.
    for (const auto& [name, entry] : Profile::ItemMap(profile.items()))
        if (entry.item != nullptr)
            profile.removeItem(entry.item);
    if (previous != nullptr && capturedText() == *previous)
        return;
    tag = uuidString();
}
