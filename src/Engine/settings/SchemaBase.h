#pragma once
// The common part of the named schema records kept in schema tables (analysis presets,
// tone-generator profiles): a category and a description, each in a stored form (as the settings
// file holds it, English for built-in content) and a shown form (translated), and the read-only,
// built-in and visibility marks.
//
// XML attributes on the record's element:
//   "category", "description"  read: outside a settings load the stored forms take the values
//                              (absent = empty) and the shown forms their translations; during a
//                              settings load (isSettingsLoading()) a present, non-empty value
//                              replaces the shown form and both stored forms become copies of the
//                              shown ones. Written from the shown forms, only when not empty.
//   "readOnly", "isDefault"    read when present and not empty (true exactly for "true", otherwise
//                              the value is kept); written as "true" only when set.
//   "isVisible"                read: true, then the attribute when present and not empty;
//                              written as "false" only when clear.
// The element name stays "Element" unless a subclass names its own.
//
// Threads: main thread only (reading consults the string table).

#include "Engine/settings/LoadableFromXML.h"

#include <string>

class SchemaBase : public LoadableFromXML
{
public:
    SchemaBase() = default;
    SchemaBase(const SchemaBase&) = default;
    SchemaBase& operator=(const SchemaBase&) = default;
    ~SchemaBase() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;

    /// Re-derives the shown category and description from their stored forms in the current
    /// language; an empty stored form leaves its shown form as it is.
    void translateTexts();

    /// Category as shown (translated).
    std::string category;
    /// Description as shown (translated).
    std::string description;
    /// Category as stored, before translation.
    std::string categorySource;
    /// Description as stored, before translation.
    std::string descriptionSource;
    /// A schema the user cannot change, rename or delete.
    bool readOnly = false;
    /// A built-in schema (from the built-in defaults; never written to the user's file).
    bool isDefault = false;
    /// Shown in the schema lists.
    bool isVisible = true;
};
