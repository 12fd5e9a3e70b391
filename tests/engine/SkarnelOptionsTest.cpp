// The options root's operations: the global instance, the listener lists and their notifications,
// the analyzer display mode with its content rules, and the small setters and conversions.
#include "Engine/settings/SkarnelOptions.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/audio/OptionsChangeListener.h"
#include "Engine/settings/AmplitudeChangeListener.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/OutputZoomListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SkarnelOptionsTestHelpers {

std::vector<std::string> calls;

struct ZoomListener : Options::OutputZoomListener {
    explicit ZoomListener(std::string n) : name(std::move(n)) {}
    void onOutputZoomChanged() override { calls.push_back(name + ":zoom"); }
    void onNormalizedZoomChanged() override { calls.push_back(name + ":normalized"); }
    std::string name;
};

// Keeps the interface's empty defaults for slots 1 and 2.
struct PlainZoomListener : Options::OutputZoomListener {
    void onOutputZoomChanged() override { calls.push_back("plain:zoom"); }
};

struct ChangeListener : Options::OptionsChangeListener {
    explicit ChangeListener(std::string n) : name(std::move(n)) {}
    void optionsChanged() override { calls.push_back(name + ":changed"); }
    std::string name;
};

struct AmplitudeListener : Options::AmplitudeChangeListener {
    void onAmplitudeScaleChanged() override { calls.push_back("amplitude"); }
};

// Removes another listener from the root when it is told first.
struct RemovingZoomListener : Options::OutputZoomListener {
    RemovingZoomListener(Options::SkarnelOptions& o, Options::OutputZoomListener* v) : options(o), victim(v) {}
    void onOutputZoomChanged() override
    {
        calls.push_back("remover:zoom");
        options.removeOutputZoomListener(victim);
    }
    Options::SkarnelOptions& options;
    Options::OutputZoomListener* victim;
};


TEST(SkarnelOptionsInstance, FirstRegisteredRootStaysGlobal)
{
    Options::SkarnelOptions& fallback = Options::SkarnelOptions::getInstance();
    EXPECT_EQ(Options::SkarnelOptions::getGlobalInstance(), nullptr) << "the fallback is not registered";
    {
        Options::SkarnelOptions engineRoot(true);
        EXPECT_EQ(&Options::SkarnelOptions::getInstance(), &engineRoot);
        {
            Options::SkarnelOptions scratch(true);
            EXPECT_EQ(&Options::SkarnelOptions::getInstance(), &engineRoot);
        }
        EXPECT_EQ(Options::SkarnelOptions::getGlobalInstance(), &engineRoot) << "destroying the scratch root";
    }
    EXPECT_EQ(Options::SkarnelOptions::getGlobalInstance(), nullptr);
    EXPECT_EQ(&Options::SkarnelOptions::getInstance(), &fallback);
}

TEST(SkarnelOptionsListeners, OutputZoomSlotsReachEveryListenerInOrderOnce)
{
    Options::SkarnelOptions options;
    ZoomListener a("a");
    ZoomListener b("b");
    PlainZoomListener plain;
    options.addOutputZoomListener(&a);
    options.addOutputZoomListener(&b);
    options.addOutputZoomListener(&a);
    options.addOutputZoomListener(&plain);

    calls.clear();
    options.notifyOutputZoomChanged();
    options.notifyOutputZoomSlot1();
    options.notifyNormalizedZoomChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:zoom", "b:zoom", "plain:zoom", "a:normalized", "b:normalized"}));

    options.removeOutputZoomListener(&a);
    calls.clear();
    options.notifyOutputZoomChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"b:zoom", "plain:zoom"}));
}

TEST(SkarnelOptionsListeners, ListenerRemovedDuringNotificationIsNotCalled)
{
    Options::SkarnelOptions options;
    ZoomListener victim("victim");
    RemovingZoomListener remover(options, &victim);
    options.addOutputZoomListener(&remover);
    options.addOutputZoomListener(&victim);
    calls.clear();
    options.notifyOutputZoomChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"remover:zoom"}));
}

// Listeners register themselves through the engine handle (tested with the engine); here the
// root's own list: no duplicates, every listener but the sender told, removal.
TEST(SkarnelOptionsListeners, RootListTellsEveryListenerButTheSender)
{
    Options::SkarnelOptions root(true);
    ChangeListener first("first");
    ChangeListener second("second");
    root.addOptionsChangeListener(&first);
    root.addOptionsChangeListener(&second);
    root.addOptionsChangeListener(&second);
    EXPECT_EQ(root.getOptionsChangeListeners(), (std::vector<Options::OptionsChangeListener*>{&first, &second}))
        << "added once, in order";

    calls.clear();
    root.notifyOptionsChanged(&first);
    EXPECT_EQ(calls, (std::vector<std::string>{"second:changed"})) << "the sender is skipped";
    calls.clear();
    root.notifyOptionsChanged(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:changed", "second:changed"}));

    root.removeOptionsChangeListener(&first);
    EXPECT_EQ(root.getOptionsChangeListeners(), (std::vector<Options::OptionsChangeListener*>{&second}));
    root.removeOptionsChangeListener(&second);
}

TEST(SkarnelOptionsListeners, ListenerMadeWithoutARegisteredRootIsNeverTold)
{
    ChangeListener early("early");
    Options::SkarnelOptions root(true);
    calls.clear();
    root.notifyOptionsChanged(nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(root.getOptionsChangeListeners().empty());
}

TEST(SkarnelOptionsListeners, SyncRulersNotifiesOnlyOnChange)
{
    Options::SkarnelOptions root(true);
    ChangeListener listener("l");
    root.addOptionsChangeListener(&listener);
    calls.clear();
    root.setSyncRulersAcrossWindows(false);
    EXPECT_TRUE(calls.empty());
    root.setSyncRulersAcrossWindows(true);
    EXPECT_TRUE(root.syncRulersAcrossWindows);
    EXPECT_EQ(calls, (std::vector<std::string>{"l:changed"}));
    root.setSyncRulersAcrossWindows(true);
    EXPECT_EQ(calls.size(), 1u);
    root.removeOptionsChangeListener(&listener);
}

TEST(SkarnelOptionsListeners, AmplitudeListeners)
{
    Options::SkarnelOptions options;
    AmplitudeListener listener;
    options.addAmplitudeChangeListener(&listener);
    options.addAmplitudeChangeListener(&listener);
    calls.clear();
    options.notifyAmplitudeScaleChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"amplitude"}));
    options.removeAmplitudeChangeListener(&listener);
    options.notifyAmplitudeScaleChanged();
    EXPECT_EQ(calls.size(), 1u);
}

TEST(SkarnelOptionsDisplayMode, SetAndToggleKeepAPaneWithContent)
{
    struct Case {
        const char* what;
        unsigned int mode;
        bool displaySpectrogram, displaySpectrum;
        int displayPitch;
        void (*op)(Options::SkarnelOptions&);
        unsigned int expectedMode;
        bool expectedSpectrogram, expectedSpectrum;
    };
    const Case cases[] = {
        {"set 0", 3, false, true, 0, [](Options::SkarnelOptions& o) { o.setAnalyzerDisplayMode(0); }, 2, true, true},
        {"set 4 (no pane bit)", 3, true, true, 3, [](Options::SkarnelOptions& o) { o.setAnalyzerDisplayMode(4); }, 2, true, true},
        {"set 1", 2, true, false, 0, [](Options::SkarnelOptions& o) { o.setAnalyzerDisplayMode(1); }, 1, true, false},
        {"bit 0 off from 1", 1, false, true, 0, [](Options::SkarnelOptions& o) { o.toggleAnalyzerDisplayModeBit0(); }, 2, true, true},
        {"bit 0 off from 1, pitch on spectrogram", 1, false, true, 2,
         [](Options::SkarnelOptions& o) { o.toggleAnalyzerDisplayModeBit0(); }, 2, false, true},
        {"bit 0 on from 2", 2, true, true, 3, [](Options::SkarnelOptions& o) { o.toggleAnalyzerDisplayModeBit0(); }, 3, true, true},
        {"bit 1 off from 2", 2, true, false, 0, [](Options::SkarnelOptions& o) { o.toggleAnalyzerDisplayModeBit1(); }, 1, true, true},
        {"bit 1 off from 3", 3, true, false, 0, [](Options::SkarnelOptions& o) { o.toggleAnalyzerDisplayModeBit1(); }, 1, true, false},
        {"if unset: set", 0, true, false, 0, [](Options::SkarnelOptions& o) { o.setAnalyzerDisplayModeIfUnset(1); }, 1, true, true},
        {"if unset: already set", 2, true, false, 0, [](Options::SkarnelOptions& o) { o.setAnalyzerDisplayModeIfUnset(1); }, 2, true, false},
        {"spectrogram on in spectrum mode", 1, false, true, 0, [](Options::SkarnelOptions& o) { o.toggleDisplaySpectrogram(); }, 3, true, true},
        {"spectrogram off never hides", 3, true, true, 0, [](Options::SkarnelOptions& o) { o.toggleDisplaySpectrogram(); }, 3, false, true},
        {"pitch onto spectrogram", 1, false, true, 0, [](Options::SkarnelOptions& o) { o.togglePitchOnSpectrogram(); }, 3, false, true},
        {"spectrum on in spectrogram mode", 2, true, false, 0, [](Options::SkarnelOptions& o) { o.toggleDisplaySpectrum(); }, 3, true, true},
        {"pitch onto spectrum fills an empty spectrum pane", 2, true, false, 0,
         [](Options::SkarnelOptions& o) { o.togglePitchOnSpectrum(); }, 3, true, false},
        {"average spectrum changes no pane", 2, true, false, 0, [](Options::SkarnelOptions& o) { o.showAverageSpectrum(); }, 2, true, false},
    };
    for (const Case& c : cases) {
        Options::SkarnelOptions options;
        options.analyzerDisplayMode = c.mode;
        options.analyzerDisplayType->displaySpectrogram = c.displaySpectrogram;
        options.analyzerDisplayType->displaySpectrum = c.displaySpectrum;
        options.analyzerDisplayType->displayPitch = c.displayPitch;
        c.op(options);
        EXPECT_EQ(options.analyzerDisplayMode, c.expectedMode) << c.what;
        EXPECT_EQ(options.analyzerDisplayType->displaySpectrogram, c.expectedSpectrogram) << c.what;
        EXPECT_EQ(options.analyzerDisplayType->displaySpectrum, c.expectedSpectrum) << c.what;
        EXPECT_EQ(options.getAnalyzerDisplayMode()->modeId(), static_cast<int>(c.expectedMode)) << c.what;
    }
}

TEST(SkarnelOptionsOperations, PlaybackSpeedKeepsTheLastCustomSpeed)
{
    Options::SkarnelOptions options;
    options.setPlaybackSpeed(1.5);
    EXPECT_EQ(options.playbackSpeed, 1.5);
    EXPECT_EQ(options.lastCustomPlaybackSpeed, 1.5);
    for (double preset : {2.0, 0.5, 1.0, 1.0 + 1e-14}) {
        options.setPlaybackSpeed(preset);
        EXPECT_EQ(options.playbackSpeed, preset);
        EXPECT_EQ(options.lastCustomPlaybackSpeed, 1.5) << preset;
    }
    options.setPlaybackSpeed(0.75);
    EXPECT_EQ(options.lastCustomPlaybackSpeed, 0.75);
}

TEST(SkarnelOptionsOperations, SettersAndConversions)
{
    Options::SkarnelOptions options;
    struct SizeCase { int in, out; };
    for (const SizeCase c : {SizeCase{3000, 4096}, {4096, 4096}, {4097, 8192}, {1, 1}, {0, 1}, {-5, 1}, {0x7fffffff, 1 << 30}}) {
        options.setFrequencyFilterSize(c.in);
        EXPECT_EQ(options.frequencyFilterSize, c.out) << c.in;
    }
    for (const SizeCase c : {SizeCase{0, 1}, {5, 5}, {30, 10}}) {
        options.setLevelMeterUpdateFreq(c.in);
        EXPECT_EQ(options.levelMeterUpdateFreq, c.out) << c.in;
    }
    options.setMidiExport(0);
    options.setMidiExport(2);
    EXPECT_EQ(options.midiExport, 0);

    options.logLevel2 = 9;
    EXPECT_EQ(options.getLogLevel(), 3);
    options.logLevel2 = 6;
    EXPECT_EQ(options.getLogLevel(), 6);

    options.setDefaultFileFormatByExtension("ogg");
    EXPECT_EQ(options.getDefaultFileFormat(), 3);
    EXPECT_EQ(options.getDefaultFileExtension(), "ogg");
    options.setDefaultFileFormatByExtension("OGG");
    options.setDefaultFileFormatByExtension("aiff");
    EXPECT_EQ(options.getDefaultFileFormat(), 3);

    options.fixedTimelineRangeSeconds = 90.0;
    EXPECT_EQ(options.getFixedTimelineRangeMinutes(), 1.5);

    options.maxAmplitude = 0.2;
    options.dbFloor = -90.0;
    options.resetAmplitudeScale();
    EXPECT_EQ(options.maxAmplitude, 1.0);
    EXPECT_EQ(options.normalizeToDB, -0.5);
    EXPECT_EQ(options.dbFloor, -60.0);
    EXPECT_EQ(options.dbRange, 55.0);

    EXPECT_EQ(Options::SkarnelOptions::bitForIndex(0), 0u);
    EXPECT_EQ(Options::SkarnelOptions::bitForIndex(1), 1u);
    EXPECT_EQ(Options::SkarnelOptions::bitForIndex(4), 8u);
    EXPECT_EQ(Options::SkarnelOptions::bitForIndex(32), 0x80000000u);
    EXPECT_EQ(Options::SkarnelOptions::bitForIndex(40), 0u);
}

TEST(SkarnelOptionsOperations, SnapModes)
{
    struct Case { int mode, next, resolved, flipped; };
    const Case cases[] = {{0, 2, 0, 2}, {1, 3, 3, 3}, {2, 0, 0, 0}, {3, 1, 3, 1}, {5, 5, 0, 0}};
    for (const Case& c : cases) {
        Options::SkarnelOptions options;
        options.snapMode = c.mode;
        EXPECT_EQ(options.nextSnapMode(), c.next) << c.mode;
        EXPECT_EQ(options.resolveSnapMode(), c.resolved) << c.mode;
        EXPECT_EQ(options.effectiveSnapMode(true), c.flipped) << c.mode;
        EXPECT_EQ(options.effectiveSnapMode(false), c.mode) << c.mode;
    }
}

TEST(SkarnelOptionsOperations, VibratoBitFollowsTheVibratoDisplay)
{
    Options::SkarnelOptions options;
    auto bit = [&] { return options.windowLayout.windowVisibility.isSet(Options::WindowVisibility::vibratoView); };
    options.vibratoDisplaySettings.showRate = true;
    options.vibratoDisplaySettings.showExtent = false;
    options.syncVibratoBit();
    EXPECT_TRUE(bit());
    options.clearVibratoShowRate();
    options.syncVibratoBit();
    EXPECT_FALSE(bit());
    options.vibratoDisplaySettings.showExtent = true;
    options.syncVibratoBit();
    EXPECT_TRUE(bit());
}

TEST(SkarnelOptionsOperations, SetDefaultsKeepsTheTwoPathsAndResetsTheDisplayTypeOnRequest)
{
    Options::SkarnelOptions options;
    options.lameDllPath = "/opt/lame.so";
    options.vowelChartProfile = "Steady tone";
    options.defaultRecordingFolder = QStringLiteral("/rec");
    options.numUndoSteps = 3;
    options.analyzerDisplayType->displayPitch = 0;
    options.setDefaults(false);
    EXPECT_EQ(options.lameDllPath, "/opt/lame.so");
    EXPECT_EQ(options.vowelChartProfile, "Steady tone");
    EXPECT_TRUE(options.defaultRecordingFolder.isEmpty());
    EXPECT_EQ(options.numUndoSteps, 50);
    EXPECT_EQ(options.analyzerDisplayType->displayPitch, 0);
    options.setDefaults(true);
    EXPECT_EQ(options.analyzerDisplayType->displayPitch, 3);
}

} // namespace SkarnelOptionsTestHelpers
