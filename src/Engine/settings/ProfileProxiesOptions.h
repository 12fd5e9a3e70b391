#pragma once
// Profile proxies over slices of the options root: each presents part of Options::SkarnelOptions
// as one element of a settings profile. Reading the element applies it to the options root,
// writing describes the root's present values. A proxy only points to the root (not owned).
//
//   InnerWindowLayout  "InnerWindowLayout": child "Layout" (the window layout), attributes
//                      "analyzerDisplayMode" (0..3; other values keep the current mode, which is
//                      set again) and "visibleMarkerTypes" (the marker-type flags of the search
//                      history; absent keeps them)
//   CursorSettings     "CursorSettings": the nine cursor flags of the root (lockSelection2,
//                      enableHoverCursor, enableHoverSpectrum, syncLTASwithSelection,
//                      showFrequencyCursor, showPlaybackCursor, showTimeCursor,
//                      showTimeRangeCrosshair, showIntensityCursor); absent ones are kept
//   VowelChartSettings "VowelChartSettings": the vowel-chart settings of the root (four bounds,
//                      nine flags, vowelChartPlayFundamental, vowelChartProfile); absent ones are
//                      kept, vowelChartProfile also when empty
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

namespace Options {
class SkarnelOptions;
}

namespace ProfileProxies {

class InnerWindowLayout : public LoadableFromXML
{
public:
    explicit InnerWindowLayout(Options::SkarnelOptions* options) : options(options) {}
    ~InnerWindowLayout() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "InnerWindowLayout"; }

private:
    Options::SkarnelOptions* options; // not owned
};

class CursorSettings : public LoadableFromXML
{
public:
    explicit CursorSettings(Options::SkarnelOptions* options) : options(options) {}
    ~CursorSettings() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "CursorSettings"; }

private:
    Options::SkarnelOptions* options; // not owned
};

class VowelChartSettings : public LoadableFromXML
{
public:
    explicit VowelChartSettings(Options::SkarnelOptions* options) : options(options) {}
    ~VowelChartSettings() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "VowelChartSettings"; }

private:
    Options::SkarnelOptions* options; // not owned
};

} // namespace ProfileProxies
