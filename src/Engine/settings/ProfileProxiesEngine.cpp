#include "Engine/settings/ProfileProxiesEngine.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/AuxWindowLayout.h"
#include "core/MainApp.h"

#include <charconv>

namespace ProfileProxies {

SliderData& currentSliderData(AppEngine& engine)
{
    // Sessions do not carry a slider set of their own yet: every document shares the engine's.
    return engine.getSliderData();
}

// ---- TimeZoom ----

TimeZoom::~TimeZoom() = default;

void TimeZoom::readXML(const XmlElement& element)
{
    double seconds = 0.0;
    getXmlDouble(seconds, element, "desiredTimeRange");
    applyTimeRange(seconds);
}

void TimeZoom::writeXML(XmlElement element)
{
    setXmlDouble(element, "desiredTimeRange", visibleTimeSpan());
}

std::string TimeZoom::getDescription() const
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, visibleTimeSpan(), std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr) + "s";
}

void TimeZoom::applyTimeRange(double seconds)
{
    // A session's frequency-view model would take the span here (centred on its cursor); the
    // sessions do not offer that model yet, so only the engine state is refreshed.
    (void)seconds;
    engine->refreshState(0);
}

double TimeZoom::visibleTimeSpan() const
{
    return 1.0;
}

// ---- SliderSettings ----

SliderSettings::~SliderSettings() = default;

void SliderSettings::readXML(const XmlElement& element)
{
    SliderData& sliders = currentSliderData(*engine);
    bool temporal = false;
    sliders.readSettingsPart(element, true, temporal);
    sliders.setTemporal(temporal);
}

void SliderSettings::writeXML(XmlElement element)
{
    currentSliderData(*engine).writeSettingsPart(element, true);
}

// ---- SliderLayout ----

SliderLayout::~SliderLayout() = default;

void SliderLayout::readXML(const XmlElement& element)
{
    currentSliderData(*engine).readParts(element, false, true, false, false);
}

void SliderLayout::writeXML(XmlElement element)
{
    currentSliderData(*engine).writeParts(element, false, true, false, 0);
}

// ---- RulerLayout ----

RulerLayout::~RulerLayout() = default;

void RulerLayout::readXML(const XmlElement& element)
{
    // A ruler layout carries the rulers whole: their indexed entries as well as the placed ones.
    currentSliderData(*engine).readParts(element, false, false, true, true);
}

void RulerLayout::writeXML(XmlElement element)
{
    currentSliderData(*engine).writeParts(element, false, false, true, 1);
}

// ---- AuxWindowLayoutProxy ----

AuxWindowLayoutProxy::~AuxWindowLayoutProxy() = default;

void AuxWindowLayoutProxy::readXML(const XmlElement& element)
{
    Options::AuxWindowLayout layout;
    const XmlElement child = element.findChild("AuxWindowLayout2");
    if (child.isNull()) {
        const XmlDocument empty("AuxWindowLayout2");
        layout.readXML(empty.root());
    } else {
        layout.readXML(child);
    }
    if (MainApp* mainApp = engine->getMainApp())
        mainApp->restoreWindowState(layout);
}

void AuxWindowLayoutProxy::writeXML(XmlElement element)
{
    MainApp* mainApp = engine->getMainApp();
    if (!mainApp)
        return;
    Options::AuxWindowLayout layout;
    mainApp->saveWindowState(layout);
    layout.writeXML(element.getOrCreateChild("AuxWindowLayout2"));
}

} // namespace ProfileProxies
