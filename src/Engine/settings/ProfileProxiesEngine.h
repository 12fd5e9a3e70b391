#pragma once
// Profile proxies over values the engine holds: the time zoom of the current document, the
// slider set (the current session's, or the engine's global one while no session is open) and the
// main window's dock and toolbar state. Reading the element applies it; writing describes the
// present state. A proxy only points to the engine handle (not owned), which must have an engine.
//
//   TimeZoom              "TimeZoom": "desiredTimeRange", the visible time span in seconds (1.0
//                         without a current session); description "%.1fs" of that span
//   SliderSettings        "SliderSettings": the slider display settings and "temporal"
//   SliderLayout          "SliderLayout": the sliders part of the slider set
//   RulerLayout           "RulerLayout": the rulers part of the slider set
//   AuxWindowLayoutProxy  "AuxWindowLayout": child "AuxWindowLayout2" with the main window's
//                         state, through the engine's MainApp (nothing without one)
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

class AppEngine;
class SliderData;

namespace ProfileProxies {

class TimeZoom : public LoadableFromXML
{
public:
    explicit TimeZoom(AppEngine* engine) : engine(engine) {}
    ~TimeZoom() override;

    /// seconds = "desiredTimeRange" (0 when absent or empty), then applyTimeRange(seconds).
    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "TimeZoom"; }
    /// "%.1fs" of the visible time span, e.g. "1.0s".
    std::string getDescription() const override;

    /// With seconds > 0 and a current session: the session's frequency views show the span their
    /// display mode can show for it (whole columns), centred on the session's cursor. Then, in
    /// every case, refreshes the engine state.
    void applyTimeRange(double seconds);
    /// The current session's visible time span in seconds; 1.0 without a session.
    double visibleTimeSpan() const;

private:
    AppEngine* engine; // not owned
};

class SliderSettings : public LoadableFromXML
{
public:
    explicit SliderSettings(AppEngine* engine) : engine(engine) {}
    ~SliderSettings() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "SliderSettings"; }

private:
    AppEngine* engine; // not owned
};

class SliderLayout : public LoadableFromXML
{
public:
    explicit SliderLayout(AppEngine* engine) : engine(engine) {}
    ~SliderLayout() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "SliderLayout"; }

private:
    AppEngine* engine; // not owned
};

class RulerLayout : public LoadableFromXML
{
public:
    explicit RulerLayout(AppEngine* engine) : engine(engine) {}
    ~RulerLayout() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "RulerLayout"; }

private:
    AppEngine* engine; // not owned
};

class AuxWindowLayoutProxy : public LoadableFromXML
{
public:
    explicit AuxWindowLayoutProxy(AppEngine* engine) : engine(engine) {}
    ~AuxWindowLayoutProxy() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "AuxWindowLayout"; }

private:
    AppEngine* engine; // not owned
};

/// The slider set the slider proxies work on: the current session's, or the engine's global one
/// while no session is current.
SliderData& currentSliderData(AppEngine& engine);

} // namespace ProfileProxies
