#pragma once
// Options::SkarnelOptions: the options root. One object holds the application-wide display,
// playback, recording, export and user-interface settings (the fields of SkarnelOptionsValues),
// the settings records that belong with them, and the lists of objects that want to hear when
// options change. The engine constructs it with registerGlobal true and hands it out; code that
// runs without the engine reaches it through getInstance.
//
// Element "Options": every scalar setting as an attribute (order, types and reading rules in
// SkarnelOptionsXml.cpp), then one child "DefaultFormantNode". The embedded and owned records are
// written by their own writers under their own element names wherever the profile places them.
//
// Reading (readXML):
//   - outside LoadableFromXML::mergeMode every setting is reset to its default first; in merge
//     mode an absent attribute keeps the current value;
//   - enumerated attributes keep a value in their range and otherwise take their fallback (also
//     for a present, empty value); an absent one takes its "absent" value outside merge mode;
//   - values that size or bound buffers are clamped before anyone allocates from them:
//     numUndoSteps >= 1, initialNumSliders 0..12, numCachedConvertedFiles 0..25,
//     levelPeakHistorySecs 1..60, fadeInOutTimeMs2 0..500, levelMeterUpdateFreq 1..10,
//     initialTimeRangeSeconds >= 1, frequencyFilterSize a power of two in 1..2^30;
//   - in safe mode the six safe-mode options are forced off, and a display mode without a pane is
//     repaired to 2 (see setAnalyzerDisplayMode).
//
// Threads: main thread only; neither the fields nor the listener lists are locked.

#include "Engine/analysis/LMOptions.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/EggDisplaySettings.h"
#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/SkarnelOptionsValues.h"
#include "Engine/settings/VibratoDisplaySettings.h"
#include "Engine/settings/WindowLayout.h"

#include <memory>
#include <string>
#include <vector>

class AnalyzerDisplayMode;
class ColorGradientModel;
class FormantPathNode;
class SearchHistoryData;

namespace Options {

class AmplitudeChangeListener;
class AnalyzerDisplayType;
class AuxWindowLayout;
class ExpansionState;
class OptionsChangeListener;
class OutputZoomListener;

class SkarnelOptions : public LoadableFromXML, public SkarnelOptionsValues
{
public:
    /// Builds every member with its defaults (the two formant nodes empty), safeMode off, then
    /// setDefaults(false). With registerGlobal, the object becomes the global instance unless one
    /// is registered already.
    explicit SkarnelOptions(bool registerGlobal = false);
    /// Unregisters the object when it is the global instance.
    ~SkarnelOptions() override;

    SkarnelOptions(const SkarnelOptions&) = delete;
    SkarnelOptions& operator=(const SkarnelOptions&) = delete;

    /// The registered root, or a root of its own (constructed on first use, unregistered) when
    /// none is registered.
    static SkarnelOptions& getInstance();
    /// The registered root, or null.
    static SkarnelOptions* getGlobalInstance() { return globalInstance; }

    // ---- persistence ----
    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;
    /// The cursor settings ("lockSelection2" .. "showIntensityCursor") read from / written to an
    /// element of their own, with the same rules as readXML / writeXML.
    void readCursorSettings(const XmlElement& element);
    void writeCursorSettings(XmlElement element) const;
    /// The vowel-chart settings ("vowelChartF1Min" .. "vowelChartProfile"), likewise.
    void readVowelChartSettings(const XmlElement& element);
    void writeVowelChartSettings(XmlElement element) const;

    /// Every setting to its default, except lameDllPath and vowelChartProfile, which keep their
    /// values. With alsoAnalysis also analyzerData's analysis fields and the display type. Then
    /// the safe-mode options off when safeMode is set, and the display-mode repair.
    void setDefaults(bool alsoAnalysis);

    /// Stores the flag; when on, switches off reopenLastSession, autoShowVideoOnRecord,
    /// videoHardwareDecoding, enableLevelMeter, autoCheckUpdates and autoStartRecording. While it
    /// is set, setDefaults and readXML switch the six off again.
    void setSafeMode(bool on);
    bool isSafeMode() const { return safeMode; }

    // ---- listener lists (non-owning; each listener is kept once, in order of adding) ----
    void addOutputZoomListener(OutputZoomListener* listener);
    void removeOutputZoomListener(OutputZoomListener* listener);
    void addOptionsChangeListener(OptionsChangeListener* listener);
    void removeOptionsChangeListener(OptionsChangeListener* listener);
    void addAmplitudeChangeListener(AmplitudeChangeListener* listener);
    void removeAmplitudeChangeListener(AmplitudeChangeListener* listener);
    const std::vector<OptionsChangeListener*>& getOptionsChangeListeners() const { return optionsChangeListeners; }

    // Notifications walk the list in order. A listener removed by an earlier listener's call is
    // not called any more.
    /// onOutputZoomChanged of every output-zoom listener.
    void notifyOutputZoomChanged();
    /// onOutputZoomSlot1 of every output-zoom listener.
    void notifyOutputZoomSlot1();
    /// onNormalizedZoomChanged of every output-zoom listener.
    void notifyNormalizedZoomChanged();
    /// optionsChanged of every options-change listener except the sender (which may be null).
    void notifyOptionsChanged(OptionsChangeListener* sender);
    /// onAmplitudeScaleChanged of every amplitude listener; after maxAmplitude, dbFloor or dbRange
    /// changed.
    void notifyAmplitudeScaleChanged();

    // ---- analyzer display mode ----
    /// The shared strategy object for the current analyzerDisplayMode.
    const AnalyzerDisplayMode* getAnalyzerDisplayMode() const;
    /// Stores the mode; a mode with neither bit 0 nor bit 1 becomes 2 and the spectrogram pane
    /// gets content (displaySpectrogram on unless the pitch is drawn on it).
    void setAnalyzerDisplayMode(unsigned int mode);
    /// Flips bit 0 (spectrum pane); with no pane left: 2 and the spectrogram pane gets content.
    void toggleAnalyzerDisplayModeBit0();
    /// Flips bit 1 (spectrogram pane); with no pane left: 1 and the spectrum pane gets content.
    void toggleAnalyzerDisplayModeBit1();
    /// Only when no pane is shown: stores the mode and gives its pane content (1 or 2).
    void setAnalyzerDisplayModeIfUnset(unsigned int mode);
    // Each changes one field of the display type; a pane that gets content is shown.
    void toggleDisplaySpectrogram();
    void togglePitchOnSpectrogram();
    void toggleDisplaySpectrum();
    void togglePitchOnSpectrum();
    void showAverageSpectrum();
    void showUnfilteredSpectrum();

    // ---- other operations ----
    /// Stores the speed; a speed other than 0.5, 1 and 2 is also kept as lastCustomPlaybackSpeed.
    void setPlaybackSpeed(double speed);
    /// Stores n clamped to 1..10.
    void setLevelMeterUpdateFreq(int n);
    /// logLevel2 when it is 0..7, else 3.
    int getLogLevel() const;
    bool getShowFrequencyCursor() const { return showFrequencyCursor; }
    bool getShowPlaybackCursor() const { return showPlaybackCursor; }
    bool getShowTimeCursor() const { return showTimeCursor; }
    bool getShowIntensityCursor() const { return showIntensityCursor; }
    double getFixedTimelineRangeSeconds() const { return fixedTimelineRangeSeconds; }
    double getFixedTimelineRangeMinutes() const { return fixedTimelineRangeSeconds / 60.0; }
    int getDefaultFileFormat() const { return defaultFileFormat; }
    /// "wav", "flac", "mp3", "ogg" or "mp4" for defaultFileFormat ("flac" when it is out of range).
    std::string getDefaultFileExtension() const;
    /// The index of the extension when it is one of the five (exact match); otherwise no change.
    void setDefaultFileFormatByExtension(const std::string& extension);
    /// Stores 0 and 1 only.
    void setMidiExport(int value);
    /// Stores the smallest power of two >= n, limited to 1..2^30.
    void setFrequencyFilterSize(int n);
    /// maxAmplitude 1.0, normalizeToDB -0.5, dbFloor -60.0, dbRange 55.0.
    void resetAmplitudeScale();
    /// When the flag differs: stores it and tells every options-change listener.
    void setSyncRulersAcrossWindows(bool flag);
    /// Copies the node into the current default formant node.
    void setDefaultFormantNode(const FormantPathNode& node);
    /// The current default formant node becomes the built-in one again.
    void resetDefaultFormantNode();
    /// snapMode with bit 1 flipped (0, 1, 2, 3 give 2, 3, 0, 1); other values as they are.
    int nextSnapMode() const;
    /// 0, 1, 2, 3 give 0, 3, 0, 3; other values give 0.
    int resolveSnapMode() const;
    /// snapMode, or with flip nextSnapMode (0 when snapMode is outside 0..3).
    int effectiveSnapMode(bool flip) const;
    /// Always false; no setting stands behind it.
    bool getDisabledFlag() const { return false; }
    /// Called by the main window after the vibrato view was shown or hidden; does nothing.
    void windowVisibilityChanged() {}
    /// Window-visibility bit 27 (vibrato view) on when showRate is set, else showExtent.
    void syncVibratoBit();
    void clearVibratoShowRate();
    /// 0 for n <= 0 (and beyond 32), else 1 << (n - 1).
    static unsigned int bitForIndex(int n);

    // ---- embedded records ----
    AnalyzerData analyzerData;
    WindowLayout windowLayout;
    LMOptions lmOptions;
    EggDisplaySettings eggDisplaySettings;
    VibratoDisplaySettings vibratoDisplaySettings;

    // ---- owned records (created by the constructor, never replaced) ----
    const std::unique_ptr<ExpansionState> expansionState;
    const std::unique_ptr<ColorGradientModel> colorGradient;
    const std::unique_ptr<AnalyzerDisplayType> analyzerDisplayType;
    const std::unique_ptr<SearchHistoryData> searchHistory;
    const std::unique_ptr<AuxWindowLayout> auxWindowLayout;
    /// The default formant node of the built-in settings file.
    const std::unique_ptr<FormantPathNode> builtInDefaultFormantNode;
    /// The current default formant node (written as "DefaultFormantNode").
    const std::unique_ptr<FormantPathNode> defaultFormantNode;

private:
    void forceSafeModeOptionsOff();
    /// With neither bit 0 nor bit 1 set: 2 and the long-term content rule.
    void repairDisplayMode();
    /// displaySpectrogram on when neither it nor the pitch on the spectrogram is shown.
    void ensureLongTermContent();
    /// displaySpectrum on when neither it nor the pitch on the spectrum is shown.
    void ensureShortTermContent();
    /// Shows the pane that the change from `old` to the current display type gave content.
    void applyDisplayTypeChange(const AnalyzerDisplayType& old);
    /// The clamps of the values that size buffers, after reading.
    void clampReadValues();

    static SkarnelOptions* globalInstance;

    bool safeMode = false;
    std::vector<OutputZoomListener*> outputZoomListeners;
    std::vector<OptionsChangeListener*> optionsChangeListeners;
    std::vector<AmplitudeChangeListener*> amplitudeScaleListeners;
};

} // namespace Options
