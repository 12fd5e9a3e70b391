#pragma once
// StringSaver: a settings record that keeps one XML text under an element name of the caller's
// choice, in the child "XMLContent" of that element. It lets a text travel inside a profile as if a
// live record had written it.
//
// Threads: main thread only, like every settings record.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

class StringSaver : public LoadableFromXML
{
public:
    StringSaver(std::string elementName, std::string text);
    ~StringSaver() override;

    /// Takes the text of the child "XMLContent" when that child has content; otherwise the text
    /// stays.
    void readXML(const XmlElement& element) override;
    /// Sets the text of the child "XMLContent" (got or created).
    void writeXML(XmlElement element) override;
    /// The element name given at construction.
    std::string getElementName() const override;

    const std::string& text() const { return xmlText; }

private:
    std::string elementName;
    std::string xmlText;
};
