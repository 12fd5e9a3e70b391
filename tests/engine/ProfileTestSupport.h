#pragma once
// Helpers of the settings-profile tests: a small record to register with a profile.
#include "Engine/settings/LoadableFromXML.h"

#include <string>
#include <utility>

namespace ProfileTestSupport {

// A record with an int and a text. Outside merge mode it starts from its defaults before reading;
// in merge mode an absent attribute keeps the current value. Counts its reads; a record made
// with `writable` false stands for a built-in one that is never written to a user file.
class ProfileTestRecord : public LoadableFromXML
{
public:
    explicit ProfileTestRecord(std::string elementName, bool writable = true)
        : m_elementName(std::move(elementName)), m_writable(writable)
    {
    }
    int value = -1;
    std::string label = "initial";
    int reads = 0;

    void readXML(const XmlElement& element) override
    {
        ++reads;
        if (!LoadableFromXML::mergeMode) {
            value = 0;
            label = "default";
        }
        getXmlInt(value, element, "value");
        getXmlNonEmptyString(label, element, "label");
    }
    void writeXML(XmlElement element) override
    {
        setXmlInt(element, "value", value);
        setXmlString(element, "label", label);
    }
    bool isWritable() const override { return m_writable; }
    std::string getElementName() const override { return m_elementName; }

private:
    std::string m_elementName;
    bool m_writable;
};

} // namespace ProfileTestSupport
