#pragma once
// HotkeySchema: a hotkey scheme (the keyboard shortcuts of the commands), kept by name in its
// schema table (element "HotkeySchemaTable", entries "HotkeySchema"; the table stores the name).
//
// XML attributes on the "HotkeySchema" element: "readOnly" and "isDefault", read when present and
// not empty (true exactly for "true", otherwise the value is kept) and written as "true" only when
// set. Every entry is taken into the table.
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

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

    /// A scheme the user cannot change, rename or delete.
    bool readOnly = false;
    /// A built-in scheme (from the built-in defaults; never written to the user's file).
    bool isDefault = false;
};
