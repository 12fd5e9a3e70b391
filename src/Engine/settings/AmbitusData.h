#pragma once
// Options::AmbitusData: one voice-range chart profile (a named set of frequency ranges and how the
// charts draw them), kept by name in the voice-range table (element "AmbitusDataTable", entries
// "AmbitusData"; the table stores the name).
//
// This class holds the schema part of a profile: category and description in a stored form (as
// the file holds them) and a shown form (translated), and the read-only, built-in and visibility
// marks.
// XML attributes on the "AmbitusData" element:
//   "category", "description"  read into the stored forms (absent = empty); the shown forms are
//                              their translations. Written from the shown forms when not empty.
//   "readOnly", "isDefault"    read when present and not empty (true exactly for "true", otherwise
//                              kept); written as "true" only when set.
//   "isVisible"                read when present and not empty; written as "false" only when
//                              clear. A table takes a profile only while it is visible.
//
// Threads: main thread only (reading consults the string table).

#include "Engine/settings/LoadableFromXML.h"

#include <string>

namespace Options {

class AmbitusData : public LoadableFromXML
{
public:
    static constexpr const char* tableElementName = "AmbitusDataTable";
    static constexpr const char* entryElementName = "AmbitusData";

    AmbitusData() = default;
    AmbitusData(const AmbitusData&) = default;
    AmbitusData& operator=(const AmbitusData&) = default;
    ~AmbitusData() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// Translates the shown texts again in the current language; an empty stored form leaves its
    /// shown form as it is.
    void retranslate();
    /// A table takes the profile only while it is visible.
    bool isAdmittedToSchemaTable() const { return isVisible; }

    /// Category as shown (translated).
    std::string category;
    /// Description as shown (translated).
    std::string description;
    /// Category as stored.
    std::string categorySource;
    /// Description as stored.
    std::string descriptionSource;
    /// A profile the user cannot change, rename or delete.
    bool readOnly = false;
    /// A built-in profile (from the built-in defaults; never written to the user's file).
    bool isDefault = false;
    /// Shown in the profile lists.
    bool isVisible = true;
};

} // namespace Options
