#pragma once
// Options::AnalyzerData: the parameters of the spectral and pitch analysis, as a named schema (an
// analysis preset). The live record sits in the options root; the named presets sit in the
// analysis-preset table (element "AnalyzerDataTable", entries "AnalyzerData").
//
// This class holds the schema part (SchemaBase: category, description, readOnly, isDefault,
// isVisible) and reads and writes it on its element. A preset whose isVisible is false is not
// taken into its table.
//
// Threads: main thread only.

#include "Engine/settings/SchemaBase.h"

#include <string>

namespace Options {

class AnalyzerData : public SchemaBase
{
public:
    static constexpr const char* tableElementName = "AnalyzerDataTable";
    static constexpr const char* entryElementName = "AnalyzerData";

    AnalyzerData() = default;
    AnalyzerData(const AnalyzerData&) = default;
    AnalyzerData& operator=(const AnalyzerData&) = default;
    ~AnalyzerData() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// A table takes the preset only while it is visible.
    bool isAdmittedToSchemaTable() const { return isVisible; }
};

} // namespace Options
