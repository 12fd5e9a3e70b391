#pragma once
// FontAndColorSchema: a font-and-colour scheme (the colours and fonts of the interface), kept by
// name in its schema table (element "FontAndColorTable", entries "FontAndColorSchema"; the table
// stores the name).
//
// XML attributes on the "FontAndColorSchema" element: "readOnly" and "isDefault", read when present
// and not empty (true exactly for "true", otherwise the value is kept) and written as "true" only
// when set. Every entry is taken into the table.
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

class FontAndColorSchema : public LoadableFromXML
{
public:
    static constexpr const char* tableElementName = "FontAndColorTable";
    static constexpr const char* entryElementName = "FontAndColorSchema";

    FontAndColorSchema() = default;
    FontAndColorSchema(const FontAndColorSchema&) = default;
    FontAndColorSchema& operator=(const FontAndColorSchema&) = default;
    ~FontAndColorSchema() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// A scheme the user cannot change, rename or delete.
    bool readOnly = false;
    /// A built-in scheme (from the built-in defaults; never written to the user's file).
    bool isDefault = false;
};
