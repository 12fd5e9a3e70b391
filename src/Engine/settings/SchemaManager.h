#pragma once
// A table of named, selectable settings schemas of one record type T (analysis presets, colour
// maps, voice-range charts, font-and-colour, hotkey and toolbar schemes, tone-generator and
// settings profiles): the built-in entries of the built-in defaults and the user's own entries,
// the current entry, the names the user has hidden and the order in which categories are listed.
//
// The table is one XML element of a settings file (SchemaRecordElementNames<T>::table()):
//   <Table current="name">                     "current" always written, possibly empty
//     <Entry name="stored name" .../>          one per entry whose built-in mark is clear
//     <Hidden h0=".." h1=".."/>                 only when hiddenNames is not empty
//     <Unhidden h0=".."/>                       only when unhiddenNames is not empty
//     <CategoryOrder w0=".."/>                  read only (built-in defaults)
//   </Table>                                    attribute "categoryAtEnd": read only, defaults mode
//
// Reading has two modes, chosen by the process-wide settings-loading flag (isSettingsLoading()):
//   - clear, defaults mode: the built-in defaults replace the table's content (current name,
//     un-hidden names and contentIndex stay); built-in entries are collected in builtInNames, their
//     display names are translated, and an empty table gets one read-only entry `fallbackName`;
//   - set, user mode: the user's file is laid over the table: its entries are added or replace
//     those of the same stored name, except that built-in entries are skipped (release version 2
//     and later: entries marked isDefault="true"; older files: names the table already holds), so
//     built-in entries always come from the built-in defaults. Names stay untranslated.
// Built-in entries, display names, categoryOrder, categoryAtEnd, builtInNames, fallbackName and
// contentIndex are never written.
//
// Invariant: currentSchema is null exactly when currentName names no entry; otherwise it points to
// the record stored under currentName. Entries are held by value in a std::map, so the pointer
// stays valid while entries are added; every operation that removes entries restores it.
//
// Editors copy a table, change the copy and assign it back when the user accepts; they read the
// members directly, hence the public data.
// Threads: main thread only; no locks.

#include "Engine/settings/SchemaManagerBase.h"
#include "Engine/settings/SchemaManagerTraits.h"

#include "core/SettingsLoadingFlag.h"
#include "platform/xml/XmlValues.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

template <class T, class CategoryPolicy, class NamePolicy = TranslateNames>
class SchemaManager : public SchemaManagerBase
{
public:
    using Record = T;
    static constexpr bool categorized = std::is_same_v<CategoryPolicy, IsCategorized>;

    /// Empty table, fallbackName "Standard", no current entry.
    SchemaManager() = default;
    /// An empty table assigned from `other` (so uncategorizedLabel and contentIndex start empty).
    SchemaManager(const SchemaManager& other) : SchemaManagerBase(other) { *this = other; }
    /// Copies everything but uncategorizedLabel and contentIndex; the current record is then the
    /// one in this table's own map.
    SchemaManager& operator=(const SchemaManager& other)
    {
        if (this == &other)
            return *this;
        schemas = other.schemas;
        displayNames = other.displayNames;
        hiddenNames = other.hiddenNames;
        unhiddenNames = other.unhiddenNames;
        categoryOrder = other.categoryOrder;
        categoryAtEnd = other.categoryAtEnd;
        builtInNames = other.builtInNames;
        currentName = other.currentName;
        fallbackName = other.fallbackName;
        currentSchema = nullptr;
        setCurrentSchema(currentName);
        return *this;
    }
    ~SchemaManager() override = default;

    static std::string tableElementName() { return SchemaRecordElementNames<T>::table(); }
    static std::string entryElementName() { return SchemaRecordElementNames<T>::entry(); }

    // ---- persistence ----
    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return tableElementName(); }
    void writeSelectedSchemas(XmlElement element, const std::vector<std::string>& names) override;
    void writeNamedSchema(XmlElement element, const std::string& name, const LoadableFromXML& record) override;

    // ---- selection and editing ----
    /// Makes the entry of `name` current when there is one; otherwise nothing changes. True when
    /// the current name or the current record differs from before.
    bool setCurrentSchema(const std::string& name);
    /// Stores a copy of `record` under `name` and makes it current, with its read-only and
    /// built-in marks cleared. Without `overwrite`, or when the entry of that name is read-only or
    /// built-in, the name becomes makeUniqueName(name) (the caller's string changes). False (and
    /// nothing changes) for an empty name.
    /// `search`: see makeUniqueName.
    bool storeSchema(std::string& name, const T& record, bool overwrite, std::map<std::string, long long>* search = nullptr);
    /// `name` when it names no entry; otherwise its trailing digits (read as a decimal number;
    /// none reads as 0) replaced by the first higher number, written without leading zeros, that
    /// gives a free name: "Custom" -> "Custom1", "Preset 9" -> "Preset 10", "Take 09" -> "Take 10".
    /// `search` (optional) keeps, per name, the number its next search starts at, for a run of
    /// stores that only adds entries and stores every name it gets (an import): the numbers handed
    /// out before are not tried again, so many entries of one name cost linear time, not
    /// quadratic. The answer is the same as without it.
    std::string makeUniqueName(const std::string& name, std::map<std::string, long long>* search = nullptr) const;
    /// Stores the current entry under `newName` (a taken name yields a numbered variant) and
    /// removes it under its old name. False when there is no current entry or it is read-only or
    /// built-in, or for an empty name.
    bool renameCurrentSchema(const std::string& newName);
    /// Removes the current entry and selects the entry before it in table order (the one after it
    /// when it was the first). False when there is no current entry, it is read-only or built-in,
    /// or it is the last entry and `allowRemovingLast` is false.
    bool deleteCurrentSchema(bool allowRemovingLast);
    /// Reports an edit of the current entry. A writable entry takes the edited record in place
    /// (marks cleared; answers false); a read-only one is forked into a writable copy under a
    /// numbered name, which becomes current (answers true: the caller refills its list). Without a
    /// current entry nothing happens (false).
    bool updateCurrentSchema(const T& edited);
    /// After a change of the interface language: every record re-derives its shown texts, and
    /// every display name becomes the translation of its stored name. Hidden names and the
    /// category order keep the language in which they were read.
    void retranslateNames();
    /// Fills contentIndex anew: the content hash of every entry -> its name; among entries of
    /// equal content the first in name order owns the hash, the others are appended to
    /// `duplicates` when given.
    void rebuildContentIndex(std::vector<std::string>* duplicates = nullptr);
    /// The record's shown category (settings profiles without one: the kinds of settings they
    /// hold), or the translated "uncategorized" when it has none.
    // A member template, so that explicit instantiations of uncategorized tables never
    // instantiate it (older clang instantiates constrained non-template members anyway).
    template <bool C = categorized>
        requires C
    std::string categoryName(const T& record) const
    {
        std::string shown;
        if constexpr (requires { record.getCategoryOrContent(); })
            shown = record.getCategoryOrContent();
        else
            shown = record.category;
        return shown.empty() ? SchemaManagerBase::uncategorizedText() : shown;
    }

    // ---- data (read directly by the editors) ----
    /// Stored name (UTF-8, exactly as the file holds it) -> record; byte-wise order.
    std::map<std::string, T> schemas;
    /// Stored name -> name to show; an entry without one is shown under its stored name.
    std::map<std::string, std::string> displayNames;
    /// Names of entries and categories that choice lists leave out.
    std::set<std::string> hiddenNames;
    /// Names the user has taken back out of the built-in hidden list.
    std::set<std::string> unhiddenNames;
    /// Categories listed first, in this order.
    std::vector<std::string> categoryOrder;
    /// The one category listed after all others; empty for none.
    std::string categoryAtEnd;
    /// Stored names of the built-in entries, in the order of the built-in defaults.
    std::vector<std::string> builtInNames;
    /// The record stored under currentName, or null (not owned).
    T* currentSchema = nullptr;
    /// Stored name of the current entry; empty for none.
    std::string currentName;
    /// Name of the entry the built-in defaults read creates when they leave the table empty.
    std::string fallbackName = "Standard";
    /// Group key an editor uses for records without a category; not copied by assignment.
    std::string uncategorizedLabel;
    /// SHA-256 digest of a record's XML text -> stored name. Filled and read only by the
    /// tone-generator profile importer; never copied by assignment nor touched by reading.
    std::map<QByteArray, std::string> contentIndex;

private:
    /// Step of readXML: every entry element, in document order.
    void readEntries(const XmlElement& element, bool userMode);
    T* findSchema(const std::string& name)
    {
        auto it = schemas.find(name);
        return it == schemas.end() ? nullptr : &it->second;
    }
    void appendEntryElement(XmlElement parent, const std::string& name, LoadableFromXML& record) const
    {
        XmlElement child = parent.appendChild(entryElementName());
        setXmlString(child, "name", name);
        record.writeXML(child);
    }
    static void readNameList(const XmlElement& list, std::set<std::string>& names)
    {
        for (const XmlAttribute& attribute : list.attributes())
            names.insert(SchemaManagerBase::translateContentName(attribute.value()));
    }
    static void writeNameList(XmlElement table, const char* childName, const std::set<std::string>& names)
    {
        if (names.empty())
            return;
        XmlElement list = table.appendChild(childName);
        int index = 0;
        for (const std::string& name : names)
            setXmlString(list, "h" + std::to_string(index++), name);
    }
};

#include "Engine/settings/SchemaManagerImpl.h"
