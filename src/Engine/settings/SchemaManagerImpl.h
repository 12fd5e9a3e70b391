#pragma once
// Member definitions of SchemaManager (included at the end of SchemaManager.h; include that one).

#include "Engine/settings/SchemaManager.h"

#include "Engine/settings/SchemaContentHash.h"
#include "Engine/settings/ScopedCLocale.h"

#include <algorithm>

template <class T, class C, class N>
void SchemaManager<T, C, N>::readXML(const XmlElement& element)
{
    const bool userMode = isSettingsLoading();

    if (!userMode) {
        schemas.clear();
        displayNames.clear();
        hiddenNames.clear();
        categoryOrder.clear();
        categoryAtEnd.clear();
        builtInNames.clear();
        currentSchema = nullptr; // looked up again below
    }

    // Only the first child of each list name counts; attribute names are not significant.
    readNameList(element.findChild("Hidden"), hiddenNames);
    readNameList(element.findChild("Unhidden"), unhiddenNames);
    for (const std::string& name : unhiddenNames)
        hiddenNames.erase(name);
    for (const XmlAttribute& attribute : element.findChild("CategoryOrder").attributes())
        categoryOrder.push_back(SchemaManagerBase::translateContentName(attribute.value()));

    if (!userMode) {
        const XmlAttribute atEnd = element.findAttribute("categoryAtEnd");
        if (atEnd)
            categoryAtEnd = atEnd.value();
    }

    try {
        readEntries(element, userMode);
    } catch (...) {
        // The entries read so far stay; keep the current pointer valid for them.
        currentSchema = findSchema(currentName);
        throw;
    }

    const std::string current = element.findAttribute("current").value();
    if (hiddenNames.count(current) == 0)
        setCurrentSchema(current);

    if (!userMode && schemas.empty() && !fallbackName.empty()) {
        T& fallback = schemas[fallbackName];
        fallback.readOnly = true;
        SchemaRecordTraits::clearContent(fallback);
    }

    currentSchema = findSchema(currentName);
    if (currentName.empty() && !schemas.empty())
        setCurrentSchema(schemas.begin()->first);
}

template <class T, class C, class N>
void SchemaManager<T, C, N>::readEntries(const XmlElement& element, bool userMode)
{
    for (const XmlElement& child : element.childElements(entryElementName())) {
        const std::string storedName = child.findAttribute("name").value();
        const std::string shownName =
            userMode ? storedName : SchemaManagerBase::translateContentName(storedName);

        if (userMode) {
            // Built-in entries always come from the built-in defaults of the running version.
            if (LoadableFromXML::loadedReleaseVersion < 2) {
                if (schemas.count(storedName) != 0)
                    continue;
            } else if (child.findAttribute("isDefault").value() == "true") {
                continue;
            }
        }

        T record;
        record.readXML(child);
        if (!SchemaRecordTraits::admits(record))
            continue;

        schemas[storedName] = record;
        displayNames[storedName] = shownName;
        if (!userMode && record.isDefault)
            builtInNames.push_back(storedName);
    }
}

template <class T, class C, class N>
void SchemaManager<T, C, N>::writeXML(XmlElement element)
{
    for (auto& [name, record] : schemas) {
        if (!record.isDefault)
            appendEntryElement(element, name, record);
    }
    setXmlString(element, "current", currentName);
    writeNameList(element, "Hidden", hiddenNames);
    writeNameList(element, "Unhidden", unhiddenNames);
}

template <class T, class C, class N>
void SchemaManager<T, C, N>::writeSelectedSchemas(XmlElement element, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        if (T* record = findSchema(name))
            appendEntryElement(element, name, *record);
    }
}

template <class T, class C, class N>
void SchemaManager<T, C, N>::writeNamedSchema(XmlElement element, const std::string& name,
                                              const LoadableFromXML& record)
{
    // writeXML is not const in the record base, but writing never changes a record.
    appendEntryElement(element, name, const_cast<LoadableFromXML&>(record));
}

template <class T, class C, class N>
bool SchemaManager<T, C, N>::setCurrentSchema(const std::string& name)
{
    T* record = findSchema(name);
    if (!record)
        return false;
    const bool changed = name != currentName || record != currentSchema;
    currentName = name;
    currentSchema = record;
    return changed;
}

template <class T, class C, class N>
bool SchemaManager<T, C, N>::storeSchema(std::string& name, const T& record, bool overwrite,
                                         std::map<std::string, long long>* search)
{
    if (name.empty())
        return false;
    const T* existing = findSchema(name);
    if (!overwrite || (existing && (existing->readOnly || existing->isDefault)))
        name = makeUniqueName(name, search);

    currentName = name;
    T& entry = schemas[name];
    if (&entry != &record)
        entry = record;
    currentSchema = &entry;
    entry.readOnly = false;
    entry.isDefault = false;
    return true;
}

template <class T, class C, class N>
std::string SchemaManager<T, C, N>::makeUniqueName(const std::string& name,
                                                   std::map<std::string, long long>* search) const
{
    if (schemas.count(name) == 0)
        return name;

    std::size_t digitsStart = name.size();
    while (digitsStart > 0 && name[digitsStart - 1] >= '0' && name[digitsStart - 1] <= '9')
        --digitsStart;
    const std::string prefix = name.substr(0, digitsStart);
    const std::string digits = name.substr(digitsStart);

    // Decimal, so "Take 09" is followed by "Take 10" (a leading zero must not switch to octal).
    // The value is kept in 32 bits like the original count; the candidates are counted in 64 bits
    // so that a name ending in 2147483647 cannot overflow.
    const long parsed = std::strtol(digits.c_str(), nullptr, 10);
    const long long number = static_cast<std::int32_t>(parsed);
    long long next = number + 1;
    if (search != nullptr) {
        const auto resumed = search->find(name);
        if (resumed != search->end())
            next = std::max(next, resumed->second);
    }
    for (;; ++next) {
        std::string candidate = prefix + std::to_string(next);
        if (schemas.count(candidate) == 0) {
            if (search != nullptr)
                (*search)[name] = next + 1;
            return candidate;
        }
    }
}

template <class T, class C, class N>
bool SchemaManager<T, C, N>::renameCurrentSchema(const std::string& newName)
{
    if (!currentSchema || currentSchema->readOnly || currentSchema->isDefault)
        return false;
    const std::string oldName = currentName;
    std::string name = newName;
    const bool stored = storeSchema(name, *currentSchema, newName == oldName);
    if (stored && currentName != oldName)
        schemas.erase(oldName);
    return stored;
}

template <class T, class C, class N>
bool SchemaManager<T, C, N>::deleteCurrentSchema(bool allowRemovingLast)
{
    auto it = schemas.find(currentName);
    if (it == schemas.end() || it->second.readOnly || it->second.isDefault)
        return false;
    if (schemas.size() <= 1 && !allowRemovingLast)
        return false;

    std::string neighbour;
    bool hasNeighbour = false;
    if (it != schemas.begin()) {
        neighbour = std::prev(it)->first;
        hasNeighbour = true;
    } else if (std::next(it) != schemas.end()) {
        neighbour = std::next(it)->first;
        hasNeighbour = true;
    }

    schemas.erase(it);
    currentSchema = nullptr;
    if (hasNeighbour) {
        setCurrentSchema(neighbour);
    } else {
        currentName.clear();
    }
    return true;
}

template <class T, class C, class N>
bool SchemaManager<T, C, N>::updateCurrentSchema(const T& edited)
{
    if (!currentSchema)
        return false;
    if (!currentSchema->readOnly) {
        if (currentSchema != &edited)
            *currentSchema = edited;
        currentSchema->readOnly = false;
        currentSchema->isDefault = false;
        return false;
    }
    std::string name = makeUniqueName(currentName);
    storeSchema(name, edited, false);
    return true;
}

template <class T, class C, class N>
void SchemaManager<T, C, N>::retranslateNames()
{
    for (auto& entry : schemas)
        SchemaRecordTraits::retranslate(entry.second);
    displayNames.clear();
    for (const auto& entry : schemas)
        displayNames[entry.first] = SchemaManagerBase::translateContentName(entry.first);
}

template <class T, class C, class N>
void SchemaManager<T, C, N>::rebuildContentIndex(std::vector<std::string>* duplicates)
{
    const ScopedCLocale numbers;
    contentIndex.clear();
    for (const auto& [name, record] : schemas) {
        T copy = record;
        const bool added = contentIndex.emplace(schemaContentHash(copy), name).second;
        if (!added && duplicates != nullptr)
            duplicates->push_back(name);
    }
}
