#pragma once
// Options::SkarnelOptionsValues: the scalar settings of the options root (Options::SkarnelOptions),
// each with the default that the root's constructor and setDefaults give. They are the attributes
// of the root's "Options" element; SkarnelOptionsXml.cpp lists them in the order in which they
// are written and read, with the reading rule of each.
//
// The root derives from this struct so that every setting is a plain public field of the root
// (options.snapMode, options.dbFloor, ...) and a reset to defaults is one assignment.
//
// Threads: plain values of the options root; main thread only.

#include <QString>

#include <string>

namespace Options {

struct SkarnelOptionsValues
{
    // ---- display ----
    /// Bit 0: the short-term (spectrum) pane is shown; bit 1: the long-term pane (spectrogram).
    /// 0 is never kept: the root turns it into 2.
    unsigned int analyzerDisplayMode = 2;
    bool drawAmbitus = true;
    bool drawTransparentSliders = false;
    int sliderTransparencyValue = 80;   ///< percent
    int ambitusViewTransparency = 80;
    /// Two bits: 0 none, 1 tempered, 2 spectral peak, 3 the partner of 1.
    int snapMode = 2;
    bool remoteControlSingleSlider = false;
    bool pianoSetsActiveSlider = true;
    bool drawTempered = true;
    int frequencyBackgroundLineType = 0;              ///< 0..2
    double frequencyBackgroundLineSpacing = 1000.0;   ///< Hz
    double drawDecibelLines = 10.0;                   ///< dB between background lines
    int minSelectionSizePx = 3;                       ///< pixels a press travels before it selects
    int toolbarIconSize = 2;                          ///< index 0..4 of the icon-size list
    int iconTheme = 2;                                ///< 0 follow the system, 1 light, 2 dark
    bool toolbarsFloatable = false;
    bool showContextMenuTitles = true;
    bool showSpectrogramOrientation = false;
    bool showTouchGestureHelp = true;
    bool enableDirectionalPinch = true;
    int pinchSensitivityPercent = 100;
    bool enableSoundGeneratorTransparency = false;
    int soundGeneratorTransparency = 50;
    double soundGeneratorScaleFactor = 0.77;

    // ---- cursor behaviour ----
    /// On: a plain press moves the cursor and selecting needs Ctrl; off: dragging selects.
    bool lockSelection2 = false;
    bool enableHoverCursor = false;
    bool enableHoverSpectrum = false;
    bool syncLTASwithSelection = false;

    // ---- playback ----
    bool loopSelection = true;
    bool loopEntireFile = true;
    bool startPlaybackOnGenerate = true;
    int fadeInOutTimeMs2 = 50;              ///< milliseconds of a playback fade, 0..500
    double playbackSpeed = 1.0;             ///< factor
    double lastCustomPlaybackSpeed = 1.0;   ///< the last speed other than 0.5, 1 and 2
    bool useTimeStretchPlayback = true;
    bool disableSleepWhileRecording = true;
    bool useCurrentPeakAsColorMapTop = true;
    bool showOscilloscopeWhileRecording = true;
    int scrollType = 0;                     ///< 0 scrolling, 1 paging
    int initialTimeRangeSeconds = 10;       ///< at least 1
    double fixedTimelineRangeSeconds = 0.0; ///< seconds; 0 means none
    int initialNumSliders = 0;              ///< 0..12
    bool playSlidersInStereo = true;

    // ---- settings sheet state ----
    int lastOptionsPage = 0;
    int optionsPageExpansion = 0;
    int activeRecordingSettingsTab = 0;
    int activeNavigationSettingsTab = 0;
    int activeColorSchemeTab = 0;
    int activeAnalyzerViewTab = 0;
    int activeToneGeneratorTab = 0;
    int activeAnalysisViewTab = 0;
    int analysisViewUpdatesPerSecond = 10;
    int analysisViewShowFullSpectrumRange = 0;
    bool expandEditMarkerPanel = false;

    // ---- system ----
    int logLevel2 = 3;                      ///< the logger's level 0..7
    bool measurePerformance = false;
    int hideKeysThatDontFit = 1;            ///< used as a flag
    bool reopenLastSession = true;          ///< forced off in safe mode
    bool autoShowVideoOnRecord = true;      ///< forced off in safe mode
    bool videoHardwareDecoding = true;      ///< forced off in safe mode
    int numCachedConvertedFiles = 25;       ///< media files whose cache files survive pruning, 0..25

    // ---- input level meter ----
    bool enableLevelMeter = true;           ///< forced off in safe mode
    int levelMeterRange = 48;               ///< dB shown
    int levelMeterUpdateFreq = 10;          ///< updates per second, 1..10
    int levelPeakHistorySecs = 2;           ///< seconds, 1..60

    // ---- amplitude scale ----
    bool normalizeStereoSeparately = false;
    double maxAmplitude = 1.0;              ///< linear top of the waveform
    double normalizeToDB = -0.5;            ///< dB
    double dbFloor = -60.0;                 ///< dB
    double dbRange = 55.0;                  ///< dB

    bool showAdvancedAnalyzerSettings = false;
    bool showAdvancedRecordingSettings = false;

    // ---- cursor visibility ----
    bool showFrequencyCursor = true;
    bool showPlaybackCursor = true;
    bool showTimeCursor = true;
    bool showTimeRangeCrosshair = false;
    bool showIntensityCursor = true;

    bool autoCheckUpdates = true;           ///< forced off in safe mode
    bool useVideo = false;
    int numUndoSteps = 50;                  ///< undo limit of a new document's history, at least 1

    // ---- vowel chart ----
    double vowelChartF1Min = 200.0;         ///< Hz
    double vowelChartF1Max = 1200.0;        ///< Hz
    double vowelChartF2Min = 400.0;         ///< Hz
    double vowelChartF2Max = 3000.0;        ///< Hz
    bool vowelChartIsLog = true;
    bool vowelChartLockAspectRatio = false;
    bool vowelChartControlRulers = true;
    bool vowelChartControlFilters = false;
    bool vowelChartShowResonanceMatrix = true;
    bool vowelChartHarmonicVowels = false;
    bool vowelChartShowNoteNames = true;
    bool vowelChartPlayVowels = true;
    bool vowelChartShowControlPanel = true;
    double vowelChartPlayFundamental = 75.0; ///< Hz
    std::string vowelChartProfile;           ///< kept by setDefaults

    bool syncRulersAcrossWindows = false;

    // ---- export ----
    int defaultFileFormat = 1;              ///< index into "wav", "flac", "mp3", "ogg", "mp4"
    int mp3PresetMode = 2;                  ///< 0..4
    double oggQuality = 0.6;                ///< 0..1
    int midiExport = 1;                     ///< 0 or 1
    bool midiExportRoundToPianoNotes = false;
    bool showExportedFilesInExplorer = true;

    // ---- recording ----
    double insertSilenceLength = 10.0;      ///< seconds
    double insertSilenceAfterTake = 0.5;    ///< seconds; 0 none
    int clearRecordingTimeS = 0;            ///< seconds after which a take restarts; 0 never
    bool autoStartRecording = false;        ///< forced off in safe mode
    bool closeFilesWithoutConfirmation = false;
    bool autoPasteWeblinks = false;
    QString defaultRecordingFolder;
    std::string lameDllPath;                ///< kept by setDefaults

    bool playSignalWhileRecording = false;
    double signalFrequency = 15.0;          ///< Hz
    double signalPhaseRatio = 0.5;
    int frequencyFilterSize = 4096;         ///< a power of two
    int filterListContent = 7;
};

} // namespace Options
