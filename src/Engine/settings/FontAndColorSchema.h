#pragma once
// FontAndColorSchema: a font-and-colour scheme, the colours and fonts of the interface under a
// name. The schemes are kept by name in their schema table (element "FontAndColorTable", entries
// "FontAndColorSchema"; the table stores the name and calls resetToDefaults).
//
// XML of the "FontAndColorSchema" element:
//   "Colors"     first child: colour-table body, read over the standard colour table; written
//                as the entries that differ from the standard colour table
//   "Fonts"      first child: font-table body, read over the built-in fonts; written as the
//                saved entries that differ from them
//   "readOnly", "isDefault"  read when present and not empty (true exactly for "true", absent
//                keeps the value); always written, "true" or "false"
//   "isStandard" read only: a scheme carrying it as "true" replaces the process-wide standard
//                colour table (ColorTable::defaultInstance) by its colours, for the rest of the
//                process; every scheme read or written afterwards is based on those colours. The
//                built-in "Standard" scheme is read first and carries it.
// Every entry is taken into the table.
//
// Threads: main thread only.

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FontTable.h"
#include "Engine/settings/LoadableFromXML.h"

#include <string>

class FontAndColorSchema : public LoadableFromXML
{
public:
    static constexpr const char* tableElementName = "FontAndColorTable";
    static constexpr const char* entryElementName = "FontAndColorSchema";

    /// Colours a copy of the standard colour table, the built-in fonts, both marks false.
    FontAndColorSchema() = default;
    FontAndColorSchema(const FontAndColorSchema&) = default;
    FontAndColorSchema& operator=(const FontAndColorSchema&) = default;
    ~FontAndColorSchema() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// Colours again a copy of the standard colour table, fonts the built-in ones; the marks stay.
    void resetToDefaults();

    /// The scheme's colours (normal form, complete).
    ColorTable::ColorTableInstance colors;
    /// The scheme's fonts.
    FontTable::FontTableInstance fonts;
    /// A scheme the user cannot change, rename or delete.
    bool readOnly = false;
    /// A built-in scheme (from the built-in defaults; never written to the user's file).
    bool isDefault = false;
};
