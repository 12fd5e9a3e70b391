#pragma once
// ToolbarSchema: a toolbar layout (the toolbars and their buttons), kept by name in its schema
// table (element "ToolbarSchemaTable", entries "ToolbarSchema"; the table stores the name).
//
// XML attributes on the "ToolbarSchema" element: "readOnly" and "isDefault", read when present and
// not empty (true exactly for "true", otherwise the value is kept) and written as "true" only when
// set. Every entry is taken into the table.
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

class ToolbarSchema : public LoadableFromXML
{
public:
    static constexpr const char* tableElementName = "ToolbarSchemaTable";
    static constexpr const char* entryElementName = "ToolbarSchema";

    ToolbarSchema() = default;
    ToolbarSchema(const ToolbarSchema&) = default;
    ToolbarSchema& operator=(const ToolbarSchema&) = default;
    ~ToolbarSchema() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// A scheme the user cannot change, rename or delete.
    bool readOnly = false;
    /// A built-in scheme (from the built-in defaults; never written to the user's file).
    bool isDefault = false;
};
