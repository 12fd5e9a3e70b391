#pragma once
// Options::ToneGeneratorOptions: the settings of the tone generator, as a named schema (a
// tone-generator profile). The engine holds the edited copy; the named profiles sit in the
// tone-generator profile table (element "ToneGeneratorOptionsTable", entries
// "ToneGeneratorOptions").
//
// This class holds the schema part (SchemaBase: category, description, readOnly, isDefault,
// isVisible) and reads and writes it on its element. The tone settings themselves are not modelled
// here yet: every other attribute and child of the element is kept as read and written back
// (RetainedElement), so saving the settings does not lose them. Its table admits every profile,
// visible or not.
//
// Threads: main thread only.

#include "Engine/settings/RetainedElement.h"
#include "Engine/settings/SchemaBase.h"

#include <string>

namespace Options {

class ToneGeneratorOptions : public SchemaBase
{
public:
    static constexpr const char* tableElementName = "ToneGeneratorOptionsTable";
    static constexpr const char* entryElementName = "ToneGeneratorOptions";

    ToneGeneratorOptions() = default;
    ToneGeneratorOptions(const ToneGeneratorOptions&) = default;
    ToneGeneratorOptions& operator=(const ToneGeneratorOptions&) = default;
    ~ToneGeneratorOptions() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// What the element held beyond the schema part.
    RetainedElement retained;
};

} // namespace Options
