#include "Engine/generator/SoundGeneratorPlayer2.h"

#include "Engine/audio/PlayerBase.h"

#include <QMutexLocker>

#include <cmath>

SoundGeneratorPlayer2::SoundGeneratorPlayer2(DeviceOptionsManager* owner, const Options::ToneGeneratorOptions* options)
    : edited(options), playing(*options), dataSource(&playing), fadePlayer(owner, &dataSource, 5, this)
{
    dataSource.setMaxOvertones(maxLiveOvertones);
}

SoundGeneratorPlayer2::SoundGeneratorPlayer2(DeviceOptionsManager* owner, const Options::ToneGeneratorOptions* options,
                                             const FadePlayer::PlayerFactory& factory)
    : edited(options), playing(*options), dataSource(&playing), fadePlayer(owner, &dataSource, this, factory)
{
    dataSource.setMaxOvertones(maxLiveOvertones);
}

SoundGeneratorPlayer2::~SoundGeneratorPlayer2() = default;

SoundGeneratorPlayer2* SoundGeneratorPlayer2::create(DeviceOptionsManager* owner,
                                                     const Options::ToneGeneratorOptions* options)
{
    return new SoundGeneratorPlayer2(owner, options);
}

void SoundGeneratorPlayer2::changeFundamental()
{
    changeFundamental(edited->fundamentalFrom, edited->fundamentalTo);
}

void SoundGeneratorPlayer2::optionsChanged()
{
    // The engine has updated its copy of the profile: the resonances are heard at once, the rest
    // at the next play.
    QMutexLocker guard(fadePlayer.getMutex());
    playing.applyFormantFilter = edited->applyFormantFilter;
    playing.formantModelType = edited->formantModelType;
    playing.DefaultNode = edited->DefaultNode;
    playing.Nodes = edited->Nodes;
    dataSource.getGenerator().updateResonances(playing);
}

void SoundGeneratorPlayer2::stopNow()
{
    QMutexLocker guard(fadePlayer.getMutex());
    fadePlayer.stop();
}

void SoundGeneratorPlayer2::play(int deviceValue, int fadeMs, const FormantPathNode* node, float volume)
{
    (void)deviceValue;
    (void)node;
    QMutexLocker guard(fadePlayer.getMutex());
    playing = *edited;
    dataSource.start();
    dataSource.clearFrequencyTrack();
    const int frames = playing.isConstantPitch()
                           ? 0
                           : static_cast<int>(std::ceil(playing.duration * playing.sampleRate));
    fadePlayer.setGain(volume);
    fadePlayer.start(fadeMs, frames);
}

void SoundGeneratorPlayer2::rewind()
{
    dataSource.restart();
    dataSource.clearFrequencyTrack();
}

void SoundGeneratorPlayer2::startJob()
{
    dataSource.start();
    dataSource.clearFrequencyTrack();
}

void SoundGeneratorPlayer2::stopAll()
{
    if (PlayerBase* player = fadePlayer.getPlayer())
        player->stop(true);
}

void SoundGeneratorPlayer2::onFadeOutFinished()
{
    // On the audio thread: back to the start of the sound without preparing it again (that would
    // allocate); play() prepares a fresh pass anyway.
    rewind();
}

void SoundGeneratorPlayer2::onLoopRestart()
{
    rewind();
}
