#include "Engine/settings/ProfileProxiesEngine.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/ColumnArithmetic.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/AuxWindowLayout.h"
#include "core/MainApp.h"
#include "core/NumericUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ProfileProxies {

SliderData& currentSliderData(AppEngine& engine)
{
    if (FileSession* session = engine.getCurrentFileSession())
        return session->getSliderData();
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
    FileSession* session = seconds > 0.0 && engine->hasCurrentFileSession() ? engine->getCurrentFileSession() : nullptr;
    if (session != nullptr) {
        FreqViewModelInput& input = session->getFreqViewModelInput();
        const double wanted = input.secondsPerFrame > 0.0 ? seconds / input.secondsPerFrame : 0.0;
        // A huge span is limited to 2^30 frames (over six hours at 48 kHz): whole columns of it
        // still fit the int range, and NaN shows nothing.
        const double frameLimit = 1073741824.0;
        const int frames = std::isfinite(wanted) ? roundToIntSaturated(std::min(wanted, frameLimit)) : 0;
        // The frames the views can show for that: whole columns of the hop their mode chooses.
        int shown = 0;
        int hop = input.getHop();
        input.getDisplayMode()->computeHopAndSpan(input, frames, &shown, &hop);
        // Without a laid-out view the model shows nothing yet; an empty range would only lose
        // the one it has.
        if (shown > 0) {
            const int centre = session->getTimeSelection().getCursor();
            input.setFrameRangeAndHop(FrameRange(ColumnArithmetic::add(centre, -(shown / 2)),
                                                 ColumnArithmetic::add(centre, shown / 2)));
        }
    }
    engine->refreshState(0);
}

double TimeZoom::visibleTimeSpan() const
{
    FileSession* session = engine->hasCurrentFileSession() ? engine->getCurrentFileSession() : nullptr;
    if (session == nullptr)
        return 1.0;
    const TimeRange& range = session->getFreqViewModelInput().timeRange;
    return range.end - range.start;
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
