#pragma once
// Options::WindowLayout: how the analysis window's panes are laid out: pane sizes (fractions of
// the window), the video placement, the window-visibility bit set and the pane indices.
//
// Element "WindowLayout"; every field is an attribute, written in this order (defaults in
// brackets):
//   maxStaffWidth int [100], staveDistance int [3], waveViewHeight2 double [0.25],
//   timeRulerHeight2 double [0.2], secondarySpectrumWidth double [0.6180339887],
//   videoViewWidth double [0.6180339887], videoViewHeight double [0.4], videoPlacement int 0..5 [0],
//   videoOverlayWidth double [0.0], videoOverlayHeight double [0.0], windowVisibility unsigned
//   [1443183], useVerticalScaleText [false], hideScaleLabels [false], hideTiledFrequencyScale
//   [false], timeRulerOnTop [false], horzSpectrumStacked [true], spectrogramFrequencyVertical
//   [true], spectrumFrequencyVertical [true], markerListHeight double [0.6], cqHistoryHeight
//   double [0.18], fullScreen [false], mainMenu [true], markerScopeInfo [false], symmetricWaveform
//   [true], waveformUseDB [false], showStereoChannelsSeparately [false], tilingMode int 0..2 [0],
//   useFixedTwoPaneLayout [true], splitPaneIndex, activePaneIndex, firstPaneActiveIndex,
//   secondPaneActiveIndex int [0].
//
// Reading does not reset the record: an absent or empty attribute keeps its field, except
// "videoPlacement" and "tilingMode": out of range or empty gives 0, absent gives 0 unless
// LoadableFromXML::mergeMode is set. After reading, a secondarySpectrumWidth or videoViewWidth of 0
// or less becomes 0.618 and a videoViewHeight of 0 or less becomes 0.5.
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/WindowVisibility.h"

#include <string>

namespace Options {

class WindowLayout : public LoadableFromXML
{
public:
    /// Staff-width and stave-distance limits of the pixel setters (logical pixels).
    static constexpr int minStaffWidth = 5;
    static constexpr int maxStaffWidthLimit = 800;
    static constexpr int minStaveDistance = 1;
    static constexpr int maxStaveDistance = 12;
    /// Smallest waveform and timeline pane height (fraction) that clampPaneHeights leaves.
    static constexpr double minPaneHeight = 0.1;

    int maxStaffWidth = 100;
    int staveDistance = 3;
    double waveViewHeight2 = 0.25;
    double timeRulerHeight2 = 0.2;
    double secondarySpectrumWidth = 0.6180339887;
    double videoViewWidth = 0.6180339887;
    double videoViewHeight = 0.4;
    int videoPlacement = 0;
    double videoOverlayWidth = 0.0;
    double videoOverlayHeight = 0.0;
    double markerListHeight = 0.6;
    double cqHistoryHeight = 0.18;
    bool useVerticalScaleText = false;
    bool hideScaleLabels = false;
    bool hideTiledFrequencyScale = false;
    bool timeRulerOnTop = false;
    bool horzSpectrumStacked = true;
    bool spectrogramFrequencyVertical = true;
    bool spectrumFrequencyVertical = true;
    bool fullScreen = false;
    bool mainMenu = true;
    bool markerScopeInfo = false;
    bool waveformUseDB = false;
    bool symmetricWaveform = true;
    bool showStereoChannelsSeparately = false;
    bool useFixedTwoPaneLayout = true;
    int tilingMode = 0;
    int splitPaneIndex = 0;
    int activePaneIndex = 0;
    int firstPaneActiveIndex = 0;
    int secondPaneActiveIndex = 0;
    WindowVisibility windowVisibility;

    WindowLayout() = default;
    WindowLayout(const WindowLayout&) = default;
    WindowLayout& operator=(const WindowLayout&) = default;
    ~WindowLayout() override;

    /// Defaults of every field except windowVisibility, useVerticalScaleText, hideScaleLabels,
    /// hideTiledFrequencyScale, timeRulerOnTop, horzSpectrumStacked, waveformUseDB and
    /// symmetricWaveform, which keep their values (the reset-layout command).
    void setDefaults();

    /// Stores it; switching it off also switches spectrumFrequencyVertical off.
    void setSpectrogramFrequencyVertical(bool on);
    /// Stores it; switching it on also switches spectrogramFrequencyVertical on.
    void setSpectrumFrequencyVertical(bool on);
    bool isOnlySpectrogramVertical() const { return spectrogramFrequencyVertical && !spectrumFrequencyVertical; }

    /// Device pixels divided by the display scale factor, truncated, clamped to 5..800.
    void setMaxStaffWidthFromPixels(int px);
    /// Device pixels divided by the display scale factor, truncated, clamped to 1..12.
    void setStaveDistanceFromPixels(int px);
    /// Raises waveViewHeight2 and timeRulerHeight2 to 0.1 at least.
    void clampPaneHeights();

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;
};

} // namespace Options
