#pragma once
// SliderData: the note sliders, rulers and filters of a document, and the engine's global set
// (used while no document is open and as the template of slider settings). Element "SliderData".
//
// The sessions subsystem gives the record its content; until then it reads and writes an element
// without attributes.
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

class SliderData : public LoadableFromXML
{
public:
    static constexpr const char* elementName = "SliderData";

    SliderData();
    ~SliderData() override;

    SliderData(const SliderData&) = delete;
    SliderData& operator=(const SliderData&) = delete;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;
};
