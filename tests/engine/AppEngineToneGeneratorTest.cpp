// The engine's tone generator: the live player's copy of the profile, the listeners told of
// changes, the rulers that follow the resonances, slider settings shared by the sessions, the
// note notation, the selected tones and the tone-generator recorder following whichever player
// sounds, and the vowels the vowel chart plays on the live player.
#include "AppEngineStateTestSupport.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineListener.h"
#include "Engine/audio/DeviceInfoSoundGenerator.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/generator/SoundGeneratorPlayer2.h"
#include "Engine/generator/ToneGeneratorRecorder.h"
#include "Engine/generator/WavePlayerAdapter.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/Slider.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/FrequencyConverter.h"

#include "fakes/FakePlayer.h"
#include "fakes/PullingPlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <optional>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace AppEngineToneGeneratorTestHelpers {

class ToneListener : public AppEngineListener
{
public:
    ToneListener(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void onToneGeneratorChanged(bool flag) override { log.push_back(name + (flag ? ":tone(true)" : ":tone(false)")); }
    void onToneGeneratorEdited() override { log.push_back(name + ":edited"); }

private:
    std::string name;
    std::vector<std::string>& log;
};

class CountingCustomUIListener : public CustomUIListener
{
public:
    void customUIChanged() override { ++calls; }
    int calls = 0;
};

Options::FilterParam filter(double frequency, bool enabled)
{
    Options::FilterParam f;
    f.frequency = frequency;
    f.enabled = enabled;
    return f;
}

// An engine without devices behind the registered handle (the listener bases register with it).
class AppEngineToneGenerator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig.emplace();
        handle = rig->handle;
        engine = rig->engine;
        ASSERT_NE(engine, nullptr);
        notation = FrequencyConverter::getInstance().getNotation();
    }
    void TearDown() override
    {
        FrequencyConverter& converter = FrequencyConverter::getInstance();
        converter.setNotation(unsigned(notation));
        converter.buildNoteTables();
        rig.reset();
    }

    FileSession* addSession(bool current)
    {
        auto* session = new FileSession(handle, nullptr); // owned by the engine
        engine->fileSessions.push_back(session);
        if (current)
            engine->currentSession = session;
        return session;
    }

    // The tone generator's live player on a device-less output that plays once started.
    PlayerBase* useLivePlayer()
    {
        engine->soundGeneratorPlayer = std::make_unique<SoundGeneratorPlayer2>(
            engine->deviceOptions.get(), &engine->playerToneGeneratorOptions,
            [](QBasicMutex* mutex) { return new PullingPlayer(mutex, 256, std::chrono::microseconds(500)); });
        return engine->soundGeneratorPlayer->getPlayer();
    }

    ToneGeneratorRecorder* useToneRecorder()
    {
        auto* toneRecorder = new ToneGeneratorRecorder(engine->deviceOptions.get(), &engine->options);
        engine->recorder.reset(toneRecorder);
        return toneRecorder;
    }

    std::optional<AppEngineStateTestSupport::EngineUnderTest> rig;
    AppEngine* handle = nullptr;
    AppEngineImplementation* engine = nullptr;
    int notation = 1;
};

} // namespace AppEngineToneGeneratorTestHelpers
using namespace AppEngineToneGeneratorTestHelpers;

TEST_F(AppEngineToneGenerator, ListenersHearOfChangesExceptTheSender)
{
    std::vector<std::string> log;
    ToneListener a("A", log), b("B", log), c("C", log);
    struct Case
    {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"changed", [&] { handle->notifyToneGeneratorChanged(&a); }, {"B:tone(false)", "C:tone(false)"}},
        {"replaced", [&] { handle->notifyToneGeneratorReplaced(&b); }, {"A:tone(true)", "C:tone(true)"}},
        {"replaced, no sender", [&] { handle->notifyToneGeneratorReplaced(nullptr); },
         {"A:tone(true)", "B:tone(true)", "C:tone(true)"}},
        {"changed by a view", [&] { handle->notifyToneGeneratorChangedByView(&c); }, {"A:tone(false)", "B:tone(false)"}},
        {"ruler moved", [&] { handle->notifyToneRulerMoved(&b); }, {"A:tone(false)", "C:tone(false)"}},
        {"edited", [&] { handle->notifyToneGeneratorEdited(&a); }, {"B:edited", "C:edited"}},
        {"range", [&] { handle->setToneGeneratorRange(&c, 200.0, 300.0); }, {"A:tone(false)", "B:tone(false)"}},
        {"reload", [&] { handle->reloadToneGeneratorOptions(false); },
         {"A:tone(false)", "B:tone(false)", "C:tone(false)"}},
        {"mode off", [&] { handle->setToneGeneratorMode(false); }, {}},
        {"mode on", [&] { handle->setToneGeneratorMode(true); }, {"A:tone(false)", "B:tone(false)", "C:tone(false)"}},
        {"shared rulers unchanged", [&] { handle->setUseGlobalRulers(engine->options.syncRulersAcrossWindows); }, {}},
        {"rulers reset", [&] { handle->resetRulers(); }, {"A:tone(false)", "B:tone(false)", "C:tone(false)"}},
    };
    for (const Case& testCase : cases) {
        log.clear();
        testCase.run();
        EXPECT_EQ(log, testCase.expected) << testCase.what;
    }
}

TEST_F(AppEngineToneGenerator, ModeAndRangeSetTheRulerLimitAndTheRulersFollowTheResonances)
{
    Options::AnalyzerDisplayType& display = *engine->options.analyzerDisplayType;
    engine->options.defaultFormantNode->filters = {filter(500, true), filter(1500, true)};
    engine->toneGeneratorOptions.DefaultNode.filters = {filter(700, true), filter(1100, false), filter(2400, true)};
    engine->globalRulers.addFreeRuler(3000.0f);

    handle->setToneGeneratorMode(false);
    EXPECT_FALSE(display.resonanceCurve);
    EXPECT_EQ(display.resonanceLoadType, 0);
    EXPECT_TRUE(engine->globalRulers.indexedRulers.empty()) << "switching off changes nothing";

    handle->setToneGeneratorMode(true);
    EXPECT_TRUE(display.resonanceCurve);
    EXPECT_EQ(display.resonanceLoadType, 9999);
    ASSERT_EQ(engine->globalRulers.indexedRulers.size(), 2u) << "one ruler per enabled resonance";
    EXPECT_EQ(engine->globalRulers.indexedRulers[0].index, 0);
    EXPECT_FLOAT_EQ(engine->globalRulers.indexedRulers[0].value, 700.0f);
    EXPECT_EQ(engine->globalRulers.indexedRulers[1].index, 2);
    EXPECT_FLOAT_EQ(engine->globalRulers.indexedRulers[1].value, 2400.0f);
    EXPECT_EQ(engine->globalRulers.freeRulers.size(), 1u) << "the user's rulers stay";

    // A range change keeps a limit above 1 and raises one of 1 or less to 2.
    for (const auto& [before, after] : std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {5, 5}, {9999, 9999}}) {
        display.resonanceLoadType = before;
        handle->setToneGeneratorRange(nullptr, 180.0, 360.0);
        EXPECT_EQ(display.resonanceLoadType, after) << before;
    }
    EXPECT_DOUBLE_EQ(engine->toneGeneratorOptions.fundamentalFrom, 180.0);
    EXPECT_DOUBLE_EQ(engine->toneGeneratorOptions.fundamentalTo, 360.0);
}

TEST_F(AppEngineToneGenerator, AProfileWithoutResonancesTakesTheStoredNodeForTheRulers)
{
    engine->options.defaultFormantNode->filters = {filter(600, true), filter(1700, true), filter(2600, true)};
    handle->setToneGeneratorMode(true);
    EXPECT_EQ(engine->toneGeneratorOptions.DefaultNode.filters.size(), 3u);
    EXPECT_EQ(engine->globalRulers.indexedRulers.size(), 3u);

    // Without stored resonances the rulers are left as they are.
    engine->options.defaultFormantNode->filters.clear();
    engine->toneGeneratorOptions.DefaultNode.filters = {filter(900, true)};
    handle->setToneGeneratorMode(true);
    EXPECT_EQ(engine->globalRulers.indexedRulers.size(), 3u);
}

TEST_F(AppEngineToneGenerator, ReloadingTakesTheStoredNodeIntoBothCopies)
{
    FormantPathNode builtIn;
    builtIn.filters = {filter(800, true), filter(1200, true)};
    builtIn.lipdiameter = 2.5;
    *engine->options.builtInDefaultFormantNode = builtIn;
    engine->options.defaultFormantNode->filters = {filter(300, true)};

    handle->reloadToneGeneratorOptions(false);
    EXPECT_EQ(engine->toneGeneratorOptions.DefaultNode.filters.size(), 1u) << "the current stored node";

    handle->reloadToneGeneratorOptions(true);
    EXPECT_EQ(engine->options.defaultFormantNode->filters.size(), 2u) << "rebuilt from the built-in node";
    for (FormantPathNode* node :
         {&engine->toneGeneratorOptions.DefaultNode, &engine->playerToneGeneratorOptions.getSelectedNode()}) {
        ASSERT_EQ(node->filters.size(), 2u);
        EXPECT_DOUBLE_EQ(node->filters[1].frequency, 1200.0);
        EXPECT_DOUBLE_EQ(node->lipdiameter, 2.5);
    }
}

TEST_F(AppEngineToneGenerator, TheLivePlayerTakesEditsOnlyWhilePlaying)
{
    PlayerBase* output = useLivePlayer();
    ToneGeneratorRecorder* toneRecorder = useToneRecorder();
    Options::ToneGeneratorOptions& edited = engine->toneGeneratorOptions;
    Options::ToneGeneratorOptions& live = engine->playerToneGeneratorOptions;
    edited.numHarmonics = 7;
    edited.DefaultNode.filters = {filter(650, true)};

    handle->updateTonePlayer(false, false);
    EXPECT_NE(live.numHarmonics, 7) << "a silent player is left alone";

    engine->deviceOptions->waveGeneratorSamplingRate2 = 48000;
    engine->options.fadeInOutTimeMs2 = 120;
    ASSERT_TRUE(handle->setSoundGeneratorType(2));
    EXPECT_TRUE(output->isActive(true));
    EXPECT_EQ(live.numHarmonics, 7) << "type 2 plays the edited profile";
    EXPECT_DOUBLE_EQ(live.sampleRate, 48000.0);
    EXPECT_DOUBLE_EQ(live.fadeTime, 0.12);
    EXPECT_EQ(toneRecorder->getRecordedSource(), output);
    EXPECT_EQ(output->getListener(), toneRecorder);

    // The three kinds of refresh.
    edited.numHarmonics = 3;
    edited.setFundamentalFrom(330.0);
    edited.DefaultNode.filters = {filter(900, true), filter(2000, true)};
    handle->updateTonePlayer(true, false);
    EXPECT_DOUBLE_EQ(live.fundamentalFrom, 330.0) << "a range change moves the pitch only";
    EXPECT_EQ(live.getSelectedNode().filters.size(), 1u);
    EXPECT_EQ(live.numHarmonics, 7);
    handle->notifyToneGeneratorChanged(nullptr);
    EXPECT_EQ(live.getSelectedNode().filters.size(), 2u) << "a change refreshes the resonances";
    EXPECT_EQ(live.numHarmonics, 7);
    handle->updateTonePlayer(false, false);
    EXPECT_EQ(live.numHarmonics, 3) << "otherwise the whole profile";

    // Another type while it plays is refused and changes nothing.
    EXPECT_FALSE(handle->setSoundGeneratorType(1));
    EXPECT_EQ(engine->soundGeneratorType, 2);
    EXPECT_TRUE(handle->setSoundGeneratorType(2)) << "the same type again is fine";

    handle->stopSoundGenerator();
    EXPECT_EQ(engine->soundGeneratorType, 0);
}

// The resonance page edits the selected node of a path and copies its list into the default node,
// whose bandwidths, gains and switches the generator follows along the path: while the tone
// plays, an edit told to the engine reaches both in the player's copy.
TEST_F(AppEngineToneGenerator, AResonanceEditOnASelectedNodeReachesThePlayingTone)
{
    useLivePlayer();
    Options::ToneGeneratorOptions& edited = engine->toneGeneratorOptions;
    Options::ToneGeneratorOptions& live = engine->playerToneGeneratorOptions;
    edited.applyFormantFilter = true;
    edited.DefaultNode.filters = {filter(700, true), filter(1200, true)};
    FormantPathNode first;
    first.filters = edited.DefaultNode.filters;
    FormantPathNode second = first;
    second.timeFraction = 0.5;
    edited.Nodes = {first, second};
    edited.selectedNode = 1;
    engine->deviceOptions->waveGeneratorSamplingRate2 = 48000;
    ASSERT_TRUE(handle->setSoundGeneratorType(2));
    ASSERT_EQ(live.Nodes.size(), 2u);

    // As the page saves a table edit: the selected node, then the default node a copy of it.
    edited.Nodes[1].filters[0].frequency = 650.0;
    edited.Nodes[1].filters[0].gain = 3.0;
    edited.Nodes[1].filters[1].bandwidth = 140.0;
    edited.DefaultNode.copyFilters(edited.Nodes[1]);
    handle->notifyToneGeneratorChanged(nullptr);
    EXPECT_DOUBLE_EQ(live.Nodes[1].filters[0].frequency, 650.0) << "the selected node";
    ASSERT_EQ(live.DefaultNode.filters.size(), 2u);
    EXPECT_DOUBLE_EQ(live.DefaultNode.filters[0].gain, 3.0) << "the default node";
    EXPECT_DOUBLE_EQ(live.DefaultNode.filters[1].bandwidth, 140.0);
    EXPECT_DOUBLE_EQ(live.Nodes[0].filters[0].frequency, 700.0) << "other nodes keep theirs";
    handle->stopSoundGenerator();
}

TEST_F(AppEngineToneGenerator, ThePresetTypeStartsAtTheSelectedSlidersPitch)
{
    useLivePlayer();
    FileSession* session = addSession(true);
    SliderData& sliders = session->getSliderData();
    ASSERT_TRUE(sliders.insertSlider(4, 0.0, 1.0, 262.0f));
    double frequency = 0.0;
    ASSERT_NE(handle->getCurrentToneSelection(&frequency), nullptr);
    EXPECT_FLOAT_EQ(float(frequency), 262.0f);

    ASSERT_TRUE(handle->setSoundGeneratorType(1));
    EXPECT_FLOAT_EQ(float(engine->playerToneGeneratorOptions.fundamentalFrom), 262.0f);
    EXPECT_EQ(engine->soundGeneratorType, 1);
}

TEST_F(AppEngineToneGenerator, TheRecorderFollowsTheChannelThatSounds)
{
    std::vector<std::string> journal;
    DeviceOptionsManager& devices = *engine->deviceOptions;
    devices.inputDevices.push_back(new DeviceInfoSoundGenerator(&devices));
    devices.selectedInput = static_cast<int>(devices.inputDevices.size()) - 1;
    engine->createPlayers();
    EXPECT_EQ(engine->toneDispatcher.getObserver(), engine) << "the engine watches the hub";
    ASSERT_NE(engine->tonePlayer, nullptr);
    EXPECT_EQ(engine->toneDispatcher.getPlayer(1), engine->tonePlayer);
    engine->createRecorder();
    ToneGeneratorRecorder* toneRecorder = engine->getToneGeneratorRecorder();
    ASSERT_NE(toneRecorder, nullptr);

    PlayerBase* output = useLivePlayer();
    FakePlayer piano(&journal), tones(&journal);
    engine->toneRecorderSource6 = &piano;
    engine->toneRecorderSource7 = &tones;
    engine->toneDispatcher.clearPlayers(); // the fakes make no sound

    engine->toneDispatcher.addTone(nullptr, 0, Tone(57, 0, 440.0f), true);
    EXPECT_EQ(toneRecorder->getRecordedSource(), &piano);
    engine->toneDispatcher.addTone(nullptr, 1, Tone(1000, 0, 220.0f), true);
    EXPECT_EQ(toneRecorder->getRecordedSource(), &tones);

    // The generator is recorded again once a channel falls silent while it plays.
    engine->toneDispatcher.removeTone(nullptr, 1, Tone(1000, 0, 220.0f), true);
    EXPECT_EQ(toneRecorder->getRecordedSource(), &tones) << "the generator is silent";
    ASSERT_TRUE(handle->setSoundGeneratorType(2));
    engine->toneDispatcher.addTone(nullptr, 0, Tone(60, 0, 523.0f), true);
    engine->toneDispatcher.removeTone(nullptr, 0, Tone(60, 0, 523.0f), true);
    EXPECT_EQ(toneRecorder->getRecordedSource(), &piano) << "channel 0 still sounds a tone";
    engine->toneDispatcher.removeTone(nullptr, 0, Tone(57, 0, 440.0f), true);
    EXPECT_EQ(toneRecorder->getRecordedSource(), output);

    const std::vector<std::pair<int, PlayerBase*>> sources = {{6, &piano}, {7, &tones}, {5, output}, {4, output}};
    for (const auto& [source, expected] : sources) {
        handle->setToneGeneratorSource(source);
        EXPECT_EQ(toneRecorder->getRecordedSource(), expected) << source;
    }
    engine->toneRecorderSource6 = nullptr;
    engine->toneRecorderSource7 = nullptr;
}

TEST_F(AppEngineToneGenerator, SharedRulersStartFromTheCurrentSessionAndReachEverySession)
{
    FileSession* other = addSession(false);
    FileSession* current = addSession(true);
    current->getSliderData().rulers.addFreeRuler(440.0f);
    current->getSliderData().rulers.addIndexedRuler(0, 800.0f);

    handle->setUseGlobalRulers(true);
    EXPECT_TRUE(engine->options.syncRulersAcrossWindows);
    for (RulerData* rulers : {&engine->globalRulers, &other->getSliderData().rulers, &current->getSliderData().rulers}) {
        ASSERT_EQ(rulers->freeRulers.size(), 1u);
        EXPECT_FLOAT_EQ(rulers->freeRulers[0].value, 440.0f);
        EXPECT_EQ(rulers->indexedRulers.size(), 1u);
    }

    // Back to per-file rulers: each session keeps the shared ones as its own.
    engine->globalRulers.addFreeRuler(880.0f);
    handle->setUseGlobalRulers(false);
    EXPECT_FALSE(engine->options.syncRulersAcrossWindows);
    EXPECT_EQ(other->getSliderData().rulers.freeRulers.size(), 2u);
}

// Rulers made while one document was current follow the resonances edited since, once another
// document becomes current; the user's own rulers stay. Listeners hear of it.
TEST_F(AppEngineToneGenerator, ASessionChangeMakesTheRulersFromTheCurrentResonances)
{
    std::vector<std::string> log;
    ToneListener listener("L", log);
    FileSession* first = addSession(true);
    FileSession* second = addSession(false);
    engine->options.syncRulersAcrossWindows = true;
    engine->options.defaultFormantNode->filters = {filter(500, true), filter(1500, true)};
    std::vector<Options::FilterParam>& resonances = engine->toneGeneratorOptions.DefaultNode.filters;
    resonances = {filter(700, true), filter(1200, true)};
    handle->setToneGeneratorMode(true);
    engine->globalRulers.addFreeRuler(3000.0f);

    resonances[1].frequency = 1800.0;
    resonances.push_back(filter(2600, true));
    for (FileSession* session : {second, first}) {
        log.clear();
        handle->setCurrentFileSession(session);
        std::vector<float> values;
        for (const RulerData::Entry& entry : handle->getRulerData(session).indexedRulers)
            values.push_back(entry.value);
        EXPECT_EQ(values, (std::vector<float>{700.0f, 1800.0f, static_cast<float>(resonances[2].frequency)}));
        EXPECT_EQ(handle->getRulerData(session).freeRulers.size(), 1u) << "the user's rulers stay";
        EXPECT_EQ(log, std::vector<std::string>{"L:tone(false)"});
        resonances[2].frequency = 2900.0; // stale again for the switch back
    }
}

TEST_F(AppEngineToneGenerator, ResettingRulersClearsTheRulersInUseAndMarksAChangedSession)
{
    FileSession* session = addSession(true);
    RulerData& own = session->getSliderData().rulers;
    engine->options.analyzerDisplayType->resonanceLoadType = 9999;
    engine->globalRulers.addFreeRuler(100.0f);

    handle->resetRulers();
    EXPECT_EQ(engine->options.analyzerDisplayType->resonanceLoadType, 0);
    EXPECT_FALSE(session->isModified()) << "nothing was cleared";
    EXPECT_EQ(engine->globalRulers.freeRulers.size(), 1u) << "per-file rulers are in use";

    own.addFreeRuler(300.0f);
    own.addIndexedRuler(1, 1200.0f);
    handle->resetRulers();
    EXPECT_TRUE(own.freeRulers.empty());
    EXPECT_TRUE(own.indexedRulers.empty());
    EXPECT_TRUE(session->isModified());

    engine->options.syncRulersAcrossWindows = true;
    handle->resetRulers();
    EXPECT_TRUE(engine->globalRulers.freeRulers.empty()) << "shared rulers are in use";
}

TEST_F(AppEngineToneGenerator, SliderCommitsCarryTheLabelSettingsIntoEverySession)
{
    handle->commitSliderChange(); // no session: nothing to do
    FileSession* first = addSession(false);
    FileSession* second = addSession(true);
    SliderData& global = engine->globalSliderData;
    for (const auto& [noteName, frequency] : std::vector<std::pair<bool, bool>>{{false, true}, {true, false}}) {
        global.showNoteName = noteName;
        global.showFrequency = frequency;
        handle->commitGlobalSliderChange();
        for (FileSession* session : {first, second}) {
            EXPECT_EQ(session->getSliderData().showNoteName, noteName);
            EXPECT_EQ(session->getSliderData().showFrequency, frequency);
        }
    }
    global.showFrequency = true;
    ASSERT_TRUE(second->getSliderData().insertSlider(2, 0.0, 1.0, 330.0f));
    handle->commitSliderChange();
    EXPECT_TRUE(first->getSliderData().showFrequency) << "the current session's commit reaches the others";
}

TEST_F(AppEngineToneGenerator, TheNotationSwitchesOnlyBetweenTheFirstTwo)
{
    CountingCustomUIListener listener;
    if (CustomUIListenerList::getGlobal() != &engine->customUIListeners)
        engine->customUIListeners.add(&listener);
    FrequencyConverter& converter = FrequencyConverter::getInstance();
    struct Case
    {
        int before;
        bool first;
        int after;
        int told;
    };
    for (const Case& c : std::vector<Case>{{1, true, 0, 1}, {0, false, 1, 1}, {0, true, 0, 1}, {2, true, 2, 0}, {3, false, 3, 0}}) {
        converter.setNotation(unsigned(c.before));
        converter.buildNoteTables();
        listener.calls = 0;
        handle->setFrequencyNotation(c.first);
        EXPECT_EQ(converter.getNotation(), c.after) << c.before << " " << c.first;
        EXPECT_EQ(listener.calls, c.told) << c.before << " " << c.first;
    }
    engine->customUIListeners.remove(&listener);
}

TEST_F(AppEngineToneGenerator, SelectedTonesPlayAgainAndAreDeselected)
{
    FileSession* session = addSession(true);
    FileSessionImplementation* owner = session->getImplementation();
    ToneGeneratorRecorder* toneRecorder = useToneRecorder();
    std::vector<std::string> journal;
    FakePlayer piano(&journal), tones(&journal);
    engine->toneRecorderSource6 = &piano;
    engine->toneRecorderSource7 = &tones;
    owner->getTones(0).push_back(Tone(57, 0, 440.0f));

    handle->stopSelectedFrequencies();
    EXPECT_TRUE(engine->toneDispatcher.isPlayingSelection());
    EXPECT_EQ(engine->toneDispatcher.getOwner(), owner);
    EXPECT_EQ(engine->toneDispatcher.getTones(nullptr, 0).size(), 1u);
    EXPECT_TRUE(session->getSliderData().selectionPlaying);
    EXPECT_EQ(toneRecorder->getRecordedSource(), &piano) << "no slider tones: the keyboard channel";

    handle->deselectAllTones();
    EXPECT_FALSE(engine->toneDispatcher.isPlayingSelection());
    EXPECT_TRUE(engine->toneDispatcher.getTones(nullptr, 0).empty());
    EXPECT_TRUE(owner->getTones(0).empty()) << "the selection is emptied";
    EXPECT_FALSE(session->getSliderData().selectionPlaying);
    toneRecorder->setRecordedSource(nullptr);
    engine->toneRecorderSource6 = nullptr;
    engine->toneRecorderSource7 = nullptr;
}

// A vowel pressed on the vowel chart sounds on the live player (so a recording of the tone
// generator takes it) with a voiced source of its own at the chart's fundamental, through the
// stored resonances with the first two at the vowel's, for a moment; the edited profile and its
// path stay as they were. The generator's own sound may take its place at once; with playing
// vowels switched off nothing sounds.
TEST_F(AppEngineToneGenerator, AVowelOfTheChartSoundsForAMomentAndLeavesTheProfileAlone)
{
    PlayerBase* output = useLivePlayer();
    ToneGeneratorRecorder* toneRecorder = useToneRecorder();
    Options::ToneGeneratorOptions& edited = engine->toneGeneratorOptions;
    Options::ToneGeneratorOptions& live = engine->playerToneGeneratorOptions;
    edited.numHarmonics = 0; // a plain sine: no overtones for resonances to shape
    edited.applyFormantFilter = false;
    edited.setFundamentalFrom(220.0);
    FormantPathNode node;
    node.filters = {filter(500, true), filter(1500, true)};
    edited.Nodes = {node, node};
    engine->options.defaultFormantNode->filters = {filter(600, true), filter(1400, true), filter(2600, true)};
    engine->options.vowelChartPlayFundamental = 100.0;
    engine->deviceOptions->waveGeneratorSamplingRate2 = 48000;

    engine->options.vowelChartPlayVowels = false;
    handle->playVowel(300.0, 2300.0);
    EXPECT_FALSE(output->isActive(true)) << "playing vowels is switched off";

    engine->options.vowelChartPlayVowels = true;
    handle->playVowel(300.0, 2300.0);
    EXPECT_TRUE(output->isActive(true));
    EXPECT_EQ(toneRecorder->getRecordedSource(), output) << "recording the tone generator takes the vowel";
    EXPECT_TRUE(live.isConstantPitch());
    EXPECT_DOUBLE_EQ(live.fundamentalFrom, 100.0);
    EXPECT_DOUBLE_EQ(live.fundamentalTo, 100.0);
    EXPECT_EQ(live.numHarmonics, 50) << "harmonics up to 5 kHz";
    EXPECT_TRUE(live.applyFormantFilter);
    EXPECT_TRUE(live.Nodes.empty()) << "no path: the vowel holds still";
    const auto [f1, f2] = live.DefaultNode.firstTwoFormants();
    EXPECT_DOUBLE_EQ(f1, 300.0);
    EXPECT_DOUBLE_EQ(f2, 2300.0);
    ASSERT_EQ(live.DefaultNode.filters.size(), 3u);
    EXPECT_DOUBLE_EQ(live.DefaultNode.filters[2].frequency, 2600.0) << "the upper resonances stay";
    EXPECT_EQ(edited.Nodes.size(), 2u);
    EXPECT_FALSE(edited.applyFormantFilter);
    EXPECT_DOUBLE_EQ(edited.fundamentalFrom, 220.0);

    // It ends by itself.
    EXPECT_EQ(engine->soundGeneratorType, AppEngineImplementation::vowelSoundType);
    QElapsedTimer waited;
    waited.start();
    while (engine->soundGeneratorType != 0 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(engine->soundGeneratorType, 0);
    EXPECT_GE(waited.elapsed(), AppEngineImplementation::vowelMs / 2) << "it sounded for a moment";

    // The generator's own sound takes the place of a sounding vowel and is not ended with it.
    handle->playVowel(700.0, 1200.0);
    ASSERT_TRUE(handle->setSoundGeneratorType(2));
    EXPECT_FALSE(engine->vowelTimer.isActive());
    EXPECT_EQ(live.Nodes.size(), 2u) << "the edited profile plays";
    handle->stopSoundGenerator();
}
