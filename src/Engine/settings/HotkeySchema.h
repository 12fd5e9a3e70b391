#pragma once
// HotkeySchema: a hotkey scheme (the keyboard shortcuts of the commands), kept by name in its
// schema table (element "HotkeySchemaTable", entries "HotkeySchema"; the table stores the name).
//
// XML of the "HotkeySchema" element:
//   "readOnly", "isDefault"  read when present and not empty (true exactly for "true", otherwise
//                            the value is kept); always written, "true" or "false"
//   "Hotkeys2"               first child: the hotkey table; a missing child leaves it cleared
// Attributes and children the record does not know are kept and written back (RetainedElement).
// Every entry is taken into the table.
//
// Threads: main thread only.

#include "Engine/settings/HotkeyTable.h"
#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/RetainedElement.h"

#include <string>

class HotkeySchema : public LoadableFromXML
{
public:
    static constexpr const char* tableElementName = "HotkeySchemaTable";
    static constexpr const char* entryElementName = "HotkeySchema";

    HotkeySchema() = default;
    HotkeySchema(const HotkeySchema&) = default;
    HotkeySchema& operator=(const HotkeySchema&) = default;
    ~HotkeySchema() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// Clears the table's key sequences and profile slots.
    void clear() { table.clear(); }

    /// The scheme's key sequences and profile slots.
    HotkeyTable::HotkeyTableInstance table;
    /// A scheme the user cannot change, rename or delete.
    bool readOnly = false;
    /// A built-in scheme (from the built-in defaults; never written to the user's file).
    bool isDefault = false;
    /// What the element held beyond the above.
    RetainedElement retained;
};
