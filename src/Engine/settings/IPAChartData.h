#pragma once
// IPAChartData: one vowel chart, a list of vowels (an IPA symbol with the frequencies of its first
// two formants) with the chart's description and category and the built-in marks. The engine holds
// one instance for its lifetime.
//
// XML, element "IPAChart":
//   "description", "category"  read into the stored forms (absent = empty text); the shown forms
//                              are their translations as built-in content names. Written from the
//                              shown forms, always.
//   "readOnly", "isDefault"    read when present and not empty (true exactly for "true");
//                              written always, as "true"/"false".
//   children                   every child element, whatever its tag, is one vowel, in file order;
//                              written as "Vowel" children. A vowel has "c" (the symbol, UTF-8;
//                              absent = empty), "f1" and "f2" (Hz, floats in the settings float
//                              form; absent or empty = 0).
//
// Threads: main thread only (reading consults the string table).

#include "Engine/settings/LoadableFromXML.h"

#include <QString>

#include <string>
#include <vector>

class IPAChartData : public LoadableFromXML
{
public:
    /// One vowel of the chart.
    struct Vowel
    {
        /// The IPA symbol, possibly several characters with diacritics (e.g. "ɛ̃").
        QString symbol;
        /// First and second formant in Hz.
        float f1 = 0.0f;
        float f2 = 0.0f;
    };

    IPAChartData();
    IPAChartData(const IPAChartData&) = default;
    IPAChartData& operator=(const IPAChartData&) = default;
    ~IPAChartData() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    /// "IPAChart".
    std::string getElementName() const override;

    /// Re-derives the shown description and category from their stored forms in the current
    /// language; an empty stored form leaves its shown form as it is.
    void retranslate();

    /// Description as shown (translated).
    std::string description;
    /// Category as shown (translated).
    std::string category;
    /// Description as stored in the settings file.
    std::string descriptionSource;
    /// Category as stored in the settings file.
    std::string categorySource;
    /// The vowels in file order.
    std::vector<Vowel> vowels;
    /// A built-in chart that cannot be changed.
    bool readOnly = false;
    /// A built-in chart.
    bool isDefault = false;
};
