// AppEngineImplementation: the tone generator. The engine keeps two copies of the tone-generator
// profile (the one dialogs and views edit, and the one the sound generator's live player renders
// from), pushes edits from the first into the second, tells its listeners, plays selected tones
// and points the tone-generator recorder at whichever player sounds.
#include "Engine/audio/AppEngineImplementation.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/generator/SoundGeneratorPlayer2.h"
#include "Engine/generator/ToneGeneratorRecorder.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SchemaTables.h"
#include "core/Logger.h"

#include <algorithm>

namespace AppEngineTonesDetail {

bool isPlaying(PlayerBase* player)
{
    return player && player->isActive(true);
}

// The preset the sound generator plays as type 1: the tone-generator table's current entry, or
// its fallback entry while none is current.
const Options::ToneGeneratorOptions* currentPreset()
{
    if (toneGeneratorSchemaTable.currentSchema)
        return toneGeneratorSchemaTable.currentSchema;
    auto it = toneGeneratorSchemaTable.schemas.find(toneGeneratorSchemaTable.fallbackName);
    return it == toneGeneratorSchemaTable.schemas.end() ? nullptr : &it->second;
}

} // namespace AppEngineTonesDetail

using namespace AppEngineTonesDetail;

ToneGeneratorRecorder* AppEngineImplementation::getToneGeneratorRecorder() const
{
    return dynamic_cast<ToneGeneratorRecorder*>(recorder.get());
}

// ---- the engine as the tone hub's observer ----

void AppEngineImplementation::onToneAdding(int channel, Tone& pending, const Tone& tone)
{
    (void)pending;
    (void)tone;
    ToneGeneratorRecorder* toneRecorder = getToneGeneratorRecorder();
    if (!toneRecorder)
        return;
    if (channel == 0)
        toneRecorder->setRecordedSource(toneRecorderSource6);
    else if (channel == 1)
        toneRecorder->setRecordedSource(toneRecorderSource7);
}

void AppEngineImplementation::onToneRemoved(int channel, bool channelEmpty)
{
    (void)channel;
    if (!channelEmpty || !soundGeneratorPlayer)
        return;
    // The last tone of a channel ended: record the sound generator again when it still plays.
    ToneGeneratorRecorder* toneRecorder = getToneGeneratorRecorder();
    PlayerBase* output = soundGeneratorPlayer->getPlayer();
    if (toneRecorder && isPlaying(output))
        toneRecorder->setRecordedSource(output);
}

// ---- the live player's copy of the profile ----

void AppEngineImplementation::updateTonePlayer(bool fromRange, bool full)
{
    if (!soundGeneratorPlayer || !isPlaying(soundGeneratorPlayer->getPlayer()))
        return;
    if (fromRange) {
        playerToneGeneratorOptions.setFundamentalFrom(toneGeneratorOptions.fundamentalFrom);
        playerToneGeneratorOptions.setFundamentalTo(toneGeneratorOptions.fundamentalTo);
        soundGeneratorPlayer->changeFundamental();
    } else if (!full) {
        playerToneGeneratorOptions = toneGeneratorOptions;
        soundGeneratorPlayer->optionsChanged();
    } else {
        playerToneGeneratorOptions.getSelectedNode().copyFilters(toneGeneratorOptions.getSelectedNode());
        // With a node of the path selected, the generator still takes the bandwidths, gains and
        // switches from the default node, which the resonance page keeps a copy of the edited list.
        playerToneGeneratorOptions.DefaultNode.copyFilters(toneGeneratorOptions.DefaultNode);
        soundGeneratorPlayer->optionsChanged();
    }
}

void AppEngineImplementation::refreshToneGenerator(AppEngineListener* sender, bool flag)
{
    updateTonePlayer(false, true);
    notifyToneGeneratorChanged(sender, flag);
}

void AppEngineImplementation::reloadToneGeneratorOptions(bool fromOptions)
{
    if (fromOptions)
        options.resetDefaultFormantNode();
    const FormantPathNode& stored = *options.defaultFormantNode;
    toneGeneratorOptions.DefaultNode = stored;
    playerToneGeneratorOptions.getSelectedNode() = stored;
    playerToneGeneratorOptions.recountVisibleFilters(stored);
    refreshToneGenerator(nullptr, false);
}

void AppEngineImplementation::applyLoadedToneGenerator()
{
    if (const Options::ToneGeneratorOptions* preset = currentPreset())
        playerToneGeneratorOptions = *preset;
    // The rulers read with the settings may predate the resonances read with them.
    applyToneGeneratorToRulers();
}

void AppEngineImplementation::setToneGeneratorMode(bool on)
{
    if (!on)
        return;
    options.analyzerDisplayType->setResonanceCurve(true);
    applyToneGeneratorToRulers();
    refreshToneGenerator(nullptr, false);
}

void AppEngineImplementation::setToneGeneratorRange(AppEngineListener* sender, double from, double to)
{
    toneGeneratorOptions.setFundamentalFrom(from);
    toneGeneratorOptions.setFundamentalTo(to);
    int& limit = options.analyzerDisplayType->resonanceLoadType;
    if (limit <= 1)
        limit = 2;
    refreshToneGenerator(sender, false);
}

// ---- the sound generator's live player ----

bool AppEngineImplementation::setSoundGeneratorType(int type)
{
    // A vowel of the chart sounds only for a moment: the generator's own sound takes its place.
    if (type != soundGeneratorType && soundGeneratorType != vowelSoundType && soundGeneratorPlayer &&
        isPlaying(soundGeneratorPlayer->getPlayer()))
        return false;
    soundGeneratorType = type;
    if (type == 2) {
        playerToneGeneratorOptions = toneGeneratorOptions;
    } else if (type == 1) {
        if (const Options::ToneGeneratorOptions* preset = currentPreset())
            playerToneGeneratorOptions = *preset;
        double frequency = 0.0;
        if (getCurrentToneSelection(&frequency) && frequency > 0.0)
            playerToneGeneratorOptions.setFundamentalFrom(frequency);
    }
    playerToneGeneratorOptions.getSelectedNode().copyFilters(toneGeneratorOptions.getSelectedNode());
    playSoundGenerator(&toneGeneratorOptions.getSelectedNode());
    return true;
}

void AppEngineImplementation::playSoundGenerator(const FormantPathNode* node)
{
    vowelTimer.stop();
    const int rate = deviceOptions->waveGeneratorSamplingRate2;
    const int fadeMs = options.fadeInOutTimeMs2;
    playerToneGeneratorOptions.sampleRate = rate;
    playerToneGeneratorOptions.fadeTime = fadeMs / 1000.0;
    if (!soundGeneratorPlayer)
        soundGeneratorPlayer.reset(SoundGeneratorPlayer2::create(deviceOptions.get(), &playerToneGeneratorOptions));
    soundGeneratorPlayer->setSampleRate(rate);
    PlayerBase* output = soundGeneratorPlayer->getPlayer();
    if (ToneGeneratorRecorder* toneRecorder = getToneGeneratorRecorder()) {
        toneRecorder->setRecordedSource(output);
        if (output)
            output->setListener(toneRecorder);
    }
    const float playback = deviceOptions->playbackVolume;
    const float vowel = deviceOptions->vowelChartVolume;
    soundGeneratorPlayer->play(deviceOptions->outputLatency, fadeMs, node, playback * playback * vowel * vowel);
}

Options::ToneGeneratorOptions AppEngineImplementation::vowelSound(double f1, double f2) const
{
    // A voiced source of its own, whatever the current profile plays (a profile without overtones
    // would have no resonances to show): harmonics of the chart's fundamental up to the upper
    // resonances, through the default resonances with the first two at the vowel's.
    Options::ToneGeneratorOptions vowel;
    const double f0 = options.vowelChartPlayFundamental > 0.0 ? options.vowelChartPlayFundamental : 75.0;
    vowel.setFundamentalType(0);
    vowel.setFundamentalFrom(f0);
    vowel.setFundamentalTo(f0);
    vowel.numHarmonics = std::clamp(int(vowelHighestHarmonicHz / f0), 1, int(SoundGeneratorPlayer2::maxLiveOvertones));
    vowel.applyFormantFilter = true;
    vowel.DefaultNode = *options.defaultFormantNode;
    vowel.Nodes.clear();
    vowel.selectedNode = -1;
    vowel.setFormantFrequencies(f1, f2);
    return vowel;
}

void AppEngineImplementation::playVowel(double f1, double f2)
{
    if (!options.vowelChartPlayVowels || !(f1 > 0.0) || !(f2 > 0.0))
        return;
    logf(LogLevel::Message, "Playing a vowel of the chart: F1 %.0f Hz, F2 %.0f Hz", f1, f2);
    playerToneGeneratorOptions = vowelSound(f1, f2);
    soundGeneratorType = vowelSoundType;
    playSoundGenerator(&playerToneGeneratorOptions.DefaultNode);
    vowelTimer.setSingleShot(true);
    vowelTimer.setInterval(vowelMs);
    QObject::disconnect(&vowelTimer, nullptr, nullptr, nullptr);
    QObject::connect(&vowelTimer, &QTimer::timeout, [this] {
        if (soundGeneratorType == vowelSoundType)
            stopSoundGenerator();
    });
    vowelTimer.start();
}

void AppEngineImplementation::stopSoundGenerator()
{
    vowelTimer.stop();
    soundGeneratorType = 0;
    if (soundGeneratorPlayer)
        soundGeneratorPlayer->stop(false);
}

void AppEngineImplementation::setToneGeneratorSource(int source)
{
    ToneGeneratorRecorder* toneRecorder = getToneGeneratorRecorder();
    if (!toneRecorder)
        return;
    if (source == 7)
        toneRecorder->setRecordedSource(toneRecorderSource7);
    else if (source == 6)
        toneRecorder->setRecordedSource(toneRecorderSource6);
    else if (source == 5 && soundGeneratorPlayer)
        toneRecorder->setRecordedSource(soundGeneratorPlayer->getPlayer());
}

// ---- selected tones ----

void AppEngineImplementation::stopSelectedFrequencies()
{
    stopTonePlayback();
    FileSessionOperations::SetPlaySelectedFrequencies playSelected(true);
    applyToFileSessions(playSelected, true);
    // A session whose sliders hold selected tones sounds them on channel 1, otherwise channel 0
    // (the keyboard's tones) is the one to record.
    PlayerBase* source = toneRecorderSource7;
    if (currentSession && currentSession->getImplementation())
        source = currentSession->activateTones() ? toneRecorderSource7 : toneRecorderSource6;
    if (ToneGeneratorRecorder* toneRecorder = getToneGeneratorRecorder())
        toneRecorder->setRecordedSource(source);
    if (toneDispatcher.getOwner())
        toneDispatcher.playSelection();
}

void AppEngineImplementation::deselectAllTones()
{
    SliderData& sliders = currentSession ? currentSession->getSliderData() : globalSliderData;
    sliders.clearLineSelections();
    FileSessionOperations::DeselectAllTones deselect;
    applyToFileSessions(deselect, true);
    FileSessionOperations::SetPlaySelectedFrequencies noSelectedFrequencies(false);
    applyToFileSessions(noSelectedFrequencies, true);
    toneDispatcher.clearAll(false);
    toneDispatcher.clearSelection(true);
}
