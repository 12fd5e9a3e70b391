// AppEngineImplementation: the software tone players of the tone hub. The first adapter renders
// into the main output player; a second adapter on a second output player exists only while both
// MIDI instruments are negative, so that the piano channel and the tone channel sound on two
// streams of their own.
#include "Engine/audio/AppEngineImplementation.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/PlayerListener.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/generator/ToneGeneratorRecorder.h"
#include "Engine/generator/WavePlayerAdapter.h"

namespace AppEngineTonePlayersDetail {

// The adapters render at this rate until openMidi gives them the wave generator's format.
constexpr int initialRate = 44100;

// The hub must never keep a pointer to an adapter that is about to go.
void forgetPlayer(ToneDispatcher& hub, TonePlayer* player)
{
    for (int channel = 0; channel < ToneDispatcher::channelCount; ++channel)
        if (hub.getPlayer(channel) == player)
            hub.setPlayer(channel, nullptr);
}

// Stops the stream and takes the adapter out of it before the adapter is deleted, so the audio
// thread never renders from a deleted source.
void retire(PlayerBase* player, WavePlayerAdapter* adapter, ToneDispatcher& hub)
{
    if (!adapter)
        return;
    forgetPlayer(hub, adapter);
    if (player) {
        player->stop(true);
        player->setSource(nullptr);
    }
    delete adapter;
}

} // namespace AppEngineTonePlayersDetail

using namespace AppEngineTonePlayersDetail;

void AppEngineImplementation::createTonePlayer()
{
    deleteTonePlayer();
    if (!mainPlayer)
        return;
    tonePlayer = new WavePlayerAdapter(mainPlayer.get(), &playerMutexes[0], initialRate);
    tonePlayer->setFormat(deviceOptions->waveGeneratorSamplingRate2, deviceOptions->waveGeneratorLatency, 1);
}

void AppEngineImplementation::deleteTonePlayer()
{
    retire(mainPlayer.get(), tonePlayer, toneDispatcher);
    tonePlayer = nullptr;
}

void AppEngineImplementation::ensureSecondTonePlayer()
{
    if (!secondPlayer) {
        secondPlayer.reset(DeviceOptionsManager::createPlayer(deviceOptions.get(), &playerMutexes[1], 1, 0));
        if (!secondPlayer)
            return;
        if (auto* listener = dynamic_cast<PlayerListener*>(recorder.get()))
            secondPlayer->setListener(listener);
    }
    if (!secondTonePlayer)
        secondTonePlayer = new WavePlayerAdapter(secondPlayer.get(), &playerMutexes[1], initialRate);
    secondTonePlayer->setFormat(deviceOptions->waveGeneratorSamplingRate2, deviceOptions->waveGeneratorLatency, 1);
}

void AppEngineImplementation::deleteSecondTonePlayer()
{
    retire(secondPlayer.get(), secondTonePlayer, toneDispatcher);
    secondTonePlayer = nullptr;
    if (!secondPlayer)
        return;
    secondPlayer->setListener(nullptr);
    if (ToneGeneratorRecorder* toneRecorder = getToneGeneratorRecorder();
        toneRecorder && toneRecorder->getRecordedSource() == secondPlayer.get())
        toneRecorder->setRecordedSource(nullptr);
    if (toneRecorderSource6 == secondPlayer.get())
        toneRecorderSource6 = nullptr;
    secondPlayer.reset();
}
