#pragma once
// Options::AnalyzerDisplayType: which curves and overlays the spectrum and spectrogram panes draw.
//
// Element "AnalyzerDisplayType"; attributes in write order (defaults in brackets):
//   spectrumType2 int 0..5 [2], spectrogramType int 0..2 [1], displaySpectrogram [true],
//   displaySpectrum [true], displayPitch int 0..3 [3], showMeanPitchLine [true], harmonicsLabel
//   [true], displaySpectrogramPeaks [false], displaySpectrogramGeneratorResonances [false],
//   showVibratoCycles [false], resonanceCurve [false], resonanceLoadType int 0..9999 [0],
//   colorPitchByFrequency [false], pitchFrequencyColorMap string ["Sinebow"],
//   displayAverageSpectrum [true], unfilteredSpectrum [true], normalizeSpectrum [false],
//   showLTASDifference [false], trackPitchOn2ndSpectrum [true], showFreqOn2ndSpectrum [true],
//   showIntensityOn2ndSpectrum [true], trackPitchNoteDispatch [true], stereoDisplay int 0..2 [0],
//   pitchCursorLabel [true], writeCursorInfo [true], useSpectrogramShadeEffect [true],
//   reliefStrength double [0.01], useSpectrumTransparency [true].
// smoothedSpectrum and smoothedAverageSpectra are not saved (both false).
//
// displayPitch: bit 0 = pitch curve on the spectrum, bit 1 = pitch curve on the spectrogram.
//
// Reading starts from the defaults (also in merge mode). The enumerated attributes then follow one
// rule: absent gives 0 (displayPitch 3) unless LoadableFromXML::mergeMode is set, when the reset
// value stays; out of range or empty gives 0 (displayPitch: 3 and above, below 0 or empty give 3).
// After reading, spectrumType2 1 becomes 2 and 3 becomes 4 (types no longer offered).
//
// Some queries answer false whatever is stored (see below): those elements are switched off in
// this program, while their stored flags are still kept, saved and read.
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

namespace Options {

class AnalyzerDisplayType : public LoadableFromXML
{
public:
    /// resonanceLoadType that setResonanceCurve(true) stores; the largest value read back.
    static constexpr int resonanceCurveLoadType = 9999;

    int spectrumType2 = 2;
    int spectrogramType = 1;
    bool displaySpectrogram = true;
    bool displaySpectrum = true;
    int displayPitch = 3;
    bool showMeanPitchLine = true;
    bool harmonicsLabel = true;
    bool displaySpectrogramPeaks = false;
    bool displaySpectrogramGeneratorResonances = false;
    bool showVibratoCycles = false;
    bool colorPitchByFrequency = false;
    std::string pitchFrequencyColorMap = "Sinebow";
    bool useSpectrogramShadeEffect = true;
    double reliefStrength = 0.01;
    bool useSpectrumTransparency = true;
    bool displayAverageSpectrum = true;
    bool trackPitchOn2ndSpectrum = true;
    bool showFreqOn2ndSpectrum = true;
    bool showIntensityOn2ndSpectrum = true;
    bool trackPitchNoteDispatch = true;
    int stereoDisplay = 0;
    bool normalizeSpectrum = false;
    bool showLTASDifference = false;
    bool pitchCursorLabel = true;
    bool writeCursorInfo = true;
    bool unfilteredSpectrum = true;
    bool resonanceCurve = false;
    int resonanceLoadType = 0;
    bool smoothedSpectrum = false;       // not saved
    bool smoothedAverageSpectra = false; // not saved

    AnalyzerDisplayType() = default;
    AnalyzerDisplayType(const AnalyzerDisplayType&) = default;
    AnalyzerDisplayType& operator=(const AnalyzerDisplayType&) = default;
    ~AnalyzerDisplayType() override;

    /// Every field to its default.
    void setDefaults();

    // ---- stored values ----
    bool getDisplaySpectrogram() const { return displaySpectrogram; }
    bool getDisplaySpectrum() const { return displaySpectrum; }
    bool getNormalizeSpectrum() const { return normalizeSpectrum; }
    bool getShowVibratoCycles() const { return showVibratoCycles; }
    bool isPitchDisplayed() const { return displayPitch != 0; }
    bool isPitchOnSpectrogram() const { return displayPitch == 2 || displayPitch == 3; }
    bool isPitchOnSpectrum() const { return displayPitch == 1 || displayPitch == 3; }

    // ---- elements switched off in this program: false whatever is stored ----
    bool isAverageSpectrumShown() const { return false; }
    bool isUnfilteredSpectrumShown() const { return false; }
    bool isMeanPitchLineShown() const { return false; }
    bool isResonanceCurveShown() const { return false; }
    bool isSmoothedSpectrumShown() const { return false; }
    bool isSmoothedAverageSpectraShown() const { return false; }
    /// Asked when a session sets up its analyzers; with false no smoothing kernel is built.
    bool isSpectrumSmoothingOn() const { return false; }

    // ---- setters ----
    /// Stores 0..5 only.
    void setSpectrumType2(int n);
    /// Stores 0..2 only.
    void setSpectrogramType(int n);
    /// Stores the two low bits of n.
    void setDisplayPitch(int n);
    void setPitchOnSpectrogram(bool on);
    void setPitchOnSpectrum(bool on);
    void setShowMeanPitchLine(bool on) { showMeanPitchLine = on; }
    void setDisplaySpectrogramPeaks(bool on) { displaySpectrogramPeaks = on; }
    void setDisplaySpectrogramGeneratorResonances(bool on) { displaySpectrogramGeneratorResonances = on; }
    void setShowVibratoCycles(bool on) { showVibratoCycles = on; }
    void setDisplayAverageSpectrum(bool on) { displayAverageSpectrum = on; }
    void setUnfilteredSpectrum(bool on) { unfilteredSpectrum = on; }
    /// Also sets resonanceLoadType: 9999 when on, 0 when off.
    void setResonanceCurve(bool on);

    /// writeCursorInfo and at least one of the three 2nd-spectrum flags.
    bool shouldWriteCursorInfo() const;
    /// Stores it; switching it on with none of the three 2nd-spectrum flags set sets all three.
    void setWriteCursorInfo(bool on);

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;
};

} // namespace Options
