#include "Engine/settings/IPAChartData.h"

#include "core/StringTable.h"

namespace IPAChartDataHelpers {

std::string translated(const std::string& name)
{
    StringTable* table = StringTable::instance();
    return table ? table->translateContentName(name) : name;
}

// A formant attribute: 0 Hz when absent or empty.
float readFormant(const XmlElement& element, const char* name)
{
    float value = 0.0f;
    getXmlFloat(value, element, name);
    return value;
}

} // namespace IPAChartDataHelpers

IPAChartData::IPAChartData() = default;

IPAChartData::~IPAChartData() = default;

void IPAChartData::readXML(const XmlElement& element)
{
    descriptionSource = element.findAttribute("description").value();
    categorySource = element.findAttribute("category").value();
    description = IPAChartDataHelpers::translated(descriptionSource);
    category = IPAChartDataHelpers::translated(categorySource);
    getXmlBool(readOnly, element, "readOnly");
    getXmlBool(isDefault, element, "isDefault");

    vowels.clear();
    for (const XmlElement& child : element.childElements()) {
        Vowel vowel;
        getXmlQString(vowel.symbol, child, "c");
        vowel.f1 = IPAChartDataHelpers::readFormant(child, "f1");
        vowel.f2 = IPAChartDataHelpers::readFormant(child, "f2");
        vowels.push_back(std::move(vowel));
    }
}

void IPAChartData::writeXML(XmlElement element)
{
    setXmlString(element, "description", description);
    setXmlString(element, "category", category);
    setXmlBool(element, "readOnly", readOnly);
    setXmlBool(element, "isDefault", isDefault);
    for (const Vowel& vowel : vowels) {
        XmlElement child = element.appendChild("Vowel");
        setXmlString(child, "c", vowel.symbol.toUtf8().toStdString());
        setXmlFloat(child, "f1", vowel.f1);
        setXmlFloat(child, "f2", vowel.f2);
    }
}

std::string IPAChartData::getElementName() const
{
    return "IPAChart";
}

void IPAChartData::retranslate()
{
    if (!descriptionSource.empty())
        description = IPAChartDataHelpers::translated(descriptionSource);
    if (!categorySource.empty())
        category = IPAChartDataHelpers::translated(categorySource);
}
