#pragma once
// Options::AuxWindowLayout: the main window's saved geometry and its dock and toolbar state.
//
// Element "AuxWindowLayout2" with the attributes "geometry" and "stateData" (UTF-8 texts, both
// written also when empty). stateData is the main window's saved state as Base64 text; geometry a
// further text of the same kind. This record only keeps the texts: the main window fills and
// applies them.
//
// Reading always assigns both fields; an absent attribute gives an empty text.
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <QString>

#include <string>

namespace Options {

class AuxWindowLayout : public LoadableFromXML
{
public:
    QString geometry;
    QString stateData;

    AuxWindowLayout() = default;
    AuxWindowLayout(const AuxWindowLayout&) = default;
    AuxWindowLayout& operator=(const AuxWindowLayout&) = default;
    ~AuxWindowLayout() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;
};

} // namespace Options
