#pragma once
// SliderData: the note sliders, rulers and filters of a document, and the engine's global set
// (used while no document is open and as the template of slider settings). Element "SliderData".
//
// The sessions subsystem gives the record its full model; until then the record keeps the content
// of its element as read (attributes and children) and writes it back unchanged, so a settings
// file loses nothing. The temporal flag is the one value it models: "temporal" (true exactly for
// "true").
//
// Parts, as the profile proxies read and write them:
//   settings part   the slider display attributes (displayAttributes) and "temporal"
//   sliders part    "name", the settings part, the "Sliders" and "Notes" lists and "numSliders"
//   rulers part     the "Rulers", "AmplitudeRulers", "FrequencyFilter" and "FileFormat" children
// Reading a part replaces exactly that part of the kept content; the rest stays.
//
// Beside the kept content the record holds what the documents use of it today: the file-format
// record (the "FileFormat" child, read with the element and written back when it is set), the
// rulers of the document, the slider count and the mark of the current document's set.
//
// Threads: main thread only.

#include "Engine/filestore/FileFormatData.h"
#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/RulerData.h"

#include "platform/xml/XmlDocument.h"

#include <string>

class SliderData : public LoadableFromXML
{
public:
    static constexpr const char* elementName = "SliderData";
    /// The slider display attributes of the settings part.
    static const char* const displayAttributes[12];

    SliderData();
    ~SliderData() override;

    SliderData(const SliderData& other);
    SliderData& operator=(const SliderData& other);

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// With `withDisplaySettings` takes the display attributes of `element` (an absent one stays as
    /// it is); always reads "temporal" into `temporal` (true exactly for "true"; unchanged when
    /// absent or empty). Does not change the record's temporal flag.
    void readSettingsPart(const XmlElement& element, bool withDisplaySettings, bool& temporal);
    /// Writes the display attributes (with `withDisplaySettings`) and "temporal".
    void writeSettingsPart(XmlElement element, bool withDisplaySettings) const;
    /// Reads the sliders part and/or the rulers part. On an element named like a profile root
    /// ("Harvelin" or "Profile") it reads from that element's "SliderData" child instead.
    /// `keepRulerState` is accepted for the sessions' callers; the kept content has no ruler state.
    void readParts(const XmlElement& element, bool withDisplaySettings, bool sliders, bool rulers,
                   bool keepRulerState);
    /// Writes the sliders part and/or the rulers part; "FileFormat" is always written when the
    /// record has one. `rulerFormat` is accepted for the sessions' callers.
    void writeParts(XmlElement element, bool withDisplaySettings, bool sliders, bool rulers, int rulerFormat) const;

    /// Switches between temporal notes and fixed sliders (no change when equal).
    void setTemporal(bool on);
    bool isTemporal() const { return temporal; }

    /// The number of sliders shown (negative counts as 0); with `force` also when unchanged.
    void setNumSliders(int n, bool force);
    /// Every slider must be laid out and drawn anew.
    void markAllDirty() { ++layoutDirty; }
    /// The end time of the last note of a timed sequence, seconds (0 without notes).
    double getEndTime() const { return 0.0; }

    int numSliders = 0;
    int layoutDirty = 0;
    /// The set belongs to the engine's current document.
    bool isCurrentSession = false;
    RulerData rulers;
    FileFormatData fileFormat;

private:
    XmlElement contentRoot();

    bool temporal = false;
    XmlDocument content; // root "SliderData": the element as read
};
