#include "Engine/settings/WindowLayout.h"

#include "Engine/settings/ColorTable.h"

#include <algorithm>

namespace WindowLayoutImpl {

// An enumerated attribute: values 0..count-1 are kept; other values and an empty value give 0; an
// absent attribute gives 0 unless a file is merged over the current values.
void readEnum(int& target, const XmlElement& element, const char* name, int count)
{
    const XmlAttribute attribute = element.findAttribute(name);
    if (attribute.isNull()) {
        if (!LoadableFromXML::mergeMode)
            target = 0;
        return;
    }
    const int value = attribute.isEmpty() ? 0 : XmlValues::parseInt(attribute.value());
    target = (value >= 0 && value < count) ? value : 0;
}

// Logical pixels of a device-pixel length, truncated and kept within [low, high]. A broken scale
// factor (0, NaN) must not turn into an undefined integer conversion.
int logicalPixels(int px, int low, int high)
{
    const double factor = ColorTable::displayScaleFactor();
    const double value = factor > 0.0 ? px / factor : double(px);
    if (!(value >= low))
        return low;
    if (value >= high)
        return high;
    return static_cast<int>(value);
}

} // namespace WindowLayoutImpl

namespace Options {

WindowLayout::~WindowLayout() = default;

void WindowLayout::setDefaults()
{
    WindowLayout defaults;
    defaults.windowVisibility = windowVisibility;
    defaults.useVerticalScaleText = useVerticalScaleText;
    defaults.hideScaleLabels = hideScaleLabels;
    defaults.hideTiledFrequencyScale = hideTiledFrequencyScale;
    defaults.timeRulerOnTop = timeRulerOnTop;
    defaults.horzSpectrumStacked = horzSpectrumStacked;
    defaults.waveformUseDB = waveformUseDB;
    defaults.symmetricWaveform = symmetricWaveform;
    *this = defaults;
}

void WindowLayout::setSpectrogramFrequencyVertical(bool on)
{
    spectrogramFrequencyVertical = on;
    if (!on)
        spectrumFrequencyVertical = false;
}

void WindowLayout::setSpectrumFrequencyVertical(bool on)
{
    spectrumFrequencyVertical = on;
    if (on)
        spectrogramFrequencyVertical = true;
}

void WindowLayout::setMaxStaffWidthFromPixels(int px)
{
    maxStaffWidth = WindowLayoutImpl::logicalPixels(px, minStaffWidth, maxStaffWidthLimit);
}

void WindowLayout::setStaveDistanceFromPixels(int px)
{
    staveDistance = WindowLayoutImpl::logicalPixels(px, minStaveDistance, maxStaveDistance);
}

void WindowLayout::clampPaneHeights()
{
    waveViewHeight2 = std::max(waveViewHeight2, minPaneHeight);
    timeRulerHeight2 = std::max(timeRulerHeight2, minPaneHeight);
}

void WindowLayout::readXML(const XmlElement& element)
{
    getXmlInt(maxStaffWidth, element, "maxStaffWidth");
    getXmlInt(staveDistance, element, "staveDistance");
    getXmlDouble(waveViewHeight2, element, "waveViewHeight2");
    getXmlDouble(timeRulerHeight2, element, "timeRulerHeight2");
    getXmlDouble(secondarySpectrumWidth, element, "secondarySpectrumWidth");
    if (secondarySpectrumWidth <= 0.0)
        secondarySpectrumWidth = 0.618;
    getXmlDouble(videoViewWidth, element, "videoViewWidth");
    if (videoViewWidth <= 0.0)
        videoViewWidth = 0.618;
    getXmlDouble(videoViewHeight, element, "videoViewHeight");
    if (videoViewHeight <= 0.0)
        videoViewHeight = 0.5;
    WindowLayoutImpl::readEnum(videoPlacement, element, "videoPlacement", 6);
    getXmlDouble(videoOverlayWidth, element, "videoOverlayWidth");
    getXmlDouble(videoOverlayHeight, element, "videoOverlayHeight");

    unsigned int visibility = windowVisibility.bits();
    getXmlUnsigned(visibility, element, "windowVisibility");
    windowVisibility.setBits(visibility);

    getXmlBool(useVerticalScaleText, element, "useVerticalScaleText");
    getXmlBool(hideScaleLabels, element, "hideScaleLabels");
    getXmlBool(hideTiledFrequencyScale, element, "hideTiledFrequencyScale");
    getXmlBool(timeRulerOnTop, element, "timeRulerOnTop");
    getXmlBool(horzSpectrumStacked, element, "horzSpectrumStacked");
    getXmlBool(spectrogramFrequencyVertical, element, "spectrogramFrequencyVertical");
    getXmlBool(spectrumFrequencyVertical, element, "spectrumFrequencyVertical");
    getXmlDouble(markerListHeight, element, "markerListHeight");
    getXmlDouble(cqHistoryHeight, element, "cqHistoryHeight");
    getXmlBool(fullScreen, element, "fullScreen");
    getXmlBool(mainMenu, element, "mainMenu");
    getXmlBool(markerScopeInfo, element, "markerScopeInfo");
    getXmlBool(symmetricWaveform, element, "symmetricWaveform");
    getXmlBool(waveformUseDB, element, "waveformUseDB");
    getXmlBool(showStereoChannelsSeparately, element, "showStereoChannelsSeparately");
    WindowLayoutImpl::readEnum(tilingMode, element, "tilingMode", 3);
    getXmlBool(useFixedTwoPaneLayout, element, "useFixedTwoPaneLayout");
    getXmlInt(splitPaneIndex, element, "splitPaneIndex");
    getXmlInt(activePaneIndex, element, "activePaneIndex");
    getXmlInt(firstPaneActiveIndex, element, "firstPaneActiveIndex");
    getXmlInt(secondPaneActiveIndex, element, "secondPaneActiveIndex");
}

void WindowLayout::writeXML(XmlElement element)
{
    setXmlInt(element, "maxStaffWidth", maxStaffWidth);
    setXmlInt(element, "staveDistance", staveDistance);
    setXmlDouble(element, "waveViewHeight2", waveViewHeight2);
    setXmlDouble(element, "timeRulerHeight2", timeRulerHeight2);
    setXmlDouble(element, "secondarySpectrumWidth", secondarySpectrumWidth);
    setXmlDouble(element, "videoViewWidth", videoViewWidth);
    setXmlDouble(element, "videoViewHeight", videoViewHeight);
    setXmlInt(element, "videoPlacement", videoPlacement);
    setXmlDouble(element, "videoOverlayWidth", videoOverlayWidth);
    setXmlDouble(element, "videoOverlayHeight", videoOverlayHeight);
    setXmlUnsigned(element, "windowVisibility", windowVisibility.bits());
    setXmlBool(element, "useVerticalScaleText", useVerticalScaleText);
    setXmlBool(element, "hideScaleLabels", hideScaleLabels);
    setXmlBool(element, "hideTiledFrequencyScale", hideTiledFrequencyScale);
    setXmlBool(element, "timeRulerOnTop", timeRulerOnTop);
    setXmlBool(element, "horzSpectrumStacked", horzSpectrumStacked);
    setXmlBool(element, "spectrogramFrequencyVertical", spectrogramFrequencyVertical);
    setXmlBool(element, "spectrumFrequencyVertical", spectrumFrequencyVertical);
    setXmlDouble(element, "markerListHeight", markerListHeight);
    setXmlDouble(element, "cqHistoryHeight", cqHistoryHeight);
    setXmlBool(element, "fullScreen", fullScreen);
    setXmlBool(element, "mainMenu", mainMenu);
    setXmlBool(element, "markerScopeInfo", markerScopeInfo);
    setXmlBool(element, "symmetricWaveform", symmetricWaveform);
    setXmlBool(element, "waveformUseDB", waveformUseDB);
    setXmlBool(element, "showStereoChannelsSeparately", showStereoChannelsSeparately);
    setXmlInt(element, "tilingMode", tilingMode);
    setXmlBool(element, "useFixedTwoPaneLayout", useFixedTwoPaneLayout);
    setXmlInt(element, "splitPaneIndex", splitPaneIndex);
    setXmlInt(element, "activePaneIndex", activePaneIndex);
    setXmlInt(element, "firstPaneActiveIndex", firstPaneActiveIndex);
    setXmlInt(element, "secondPaneActiveIndex", secondPaneActiveIndex);
}

std::string WindowLayout::getElementName() const
{
    return "WindowLayout";
}

} // namespace Options
