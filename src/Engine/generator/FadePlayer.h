#pragma once
// FadePlayer: plays a data source through a fade controller on its own output player, starting with
// a fade-in and stopping with a fade-out (the tone generator's live player uses it). A stop renders
// the fade-out in advance into a WavePlaybackFadeBuffer and switches the player to it; with
// keepOpen the stream then plays ten seconds of silence, so a quick restart reuses it.
//
// Lock order: the player's mutex (getMutex) is the only lock. The player's own start, stop and
// isActive take it, so nothing here calls them while holding it except start(false) as the
// player's contract asks. A rate change that must stop a running player releases the mutex around
// the stop -- also inside start, whose caller holds it -- so start and setSampleRate may run on
// two threads at once without a deadlock.
//
// Units: rates in Hz, fades in milliseconds, frames at the output rate.
//
// Threads: main thread (or any one controlling thread besides setSampleRate); the player pulls
// the fade controller or the fade buffer on its audio thread under the mutex.

#include "Engine/audio/FadeController.h"
#include "Engine/generator/WavePlaybackFadeBuffer.h"

#include <QMutex>

#include <functional>
#include <memory>

class DeviceOptionsManager;
class PlaybackControllerListener;
class PlaybackDataSource;
class PlayerBase;

class FadePlayer
{
public:
    /// Makes the output player for the player's mutex (not owned by the player).
    using PlayerFactory = std::function<PlayerBase*(QBasicMutex* mutex)>;

    /// The output player comes from DeviceOptionsManager::createPlayer (owner, the mutex,
    /// playerType, 0); the tone generator passes type 5. owner supplies the output rate
    /// (waveGeneratorSamplingRate2) and latency (waveGeneratorLatency). listener hears the fade
    /// controller (not owned). dataSource is not owned.
    FadePlayer(DeviceOptionsManager* owner, PlaybackDataSource* dataSource, int playerType,
               PlaybackControllerListener* listener);
    /// The same with the output player made by `factory` (tests, other back ends).
    FadePlayer(DeviceOptionsManager* owner, PlaybackDataSource* dataSource, PlaybackControllerListener* listener,
               const PlayerFactory& factory);
    /// Deletes the player first, so that its stream is gone before the sources it pulls.
    ~FadePlayer();

    FadePlayer(const FadePlayer&) = delete;
    FadePlayer& operator=(const FadePlayer&) = delete;

    /// Call without the mutex. When the rate differs and the player is active, stops the player and
    /// waits (polling every 25 ms) until it is inactive; then stores the rate and sets the fade
    /// controller's format (1 channel, rate, 32 bits; the owner's latency, 512 frames).
    void setSampleRate(int rate);
    /// Call with the mutex held. Takes the owner's output rate (as setSampleRate, releasing the
    /// mutex around a needed stop), fades in over fadeInMs, plays frames [0, frameCount) in a loop
    /// when frameCount > 0, and starts the player on the fade controller.
    void start(int fadeInMs, int frameCount);
    /// Takes the mutex. Queues the final fade-out, renders it into the fade buffer and plays that;
    /// with keepOpen ten seconds of silence follow, otherwise the stream ends after the fade.
    void stopWithFade(bool keepOpen);
    /// Call with the mutex held. Back to frame 0 with a fade.
    void stop();
    /// Call with the mutex held. The fade controller's gain (linear).
    void setGain(float gain);

    QBasicMutex* getMutex() { return &mutex; }
    PlayerBase* getPlayer() const { return player.get(); }
    FadeController& getFadeController() { return fadeController; }
    WavePlaybackFadeBuffer& getFadeBuffer() { return fadeBuffer; }
    int getSampleRate() const { return sampleRate; }

private:
    int outputRate() const;
    int formatParameter() const;
    /// Stores the rate and sets the controller's format; mutex held.
    void applySampleRate(int rate);
    /// Stops the player and waits until it is inactive; mutex not held.
    void stopAndWait();

    DeviceOptionsManager* owner; // not owned
    QBasicMutex mutex;
    PlaybackDataSource* dataSource; // not owned
    WavePlaybackFadeBuffer fadeBuffer;
    FadeController fadeController;
    std::unique_ptr<PlayerBase> player; // declared last: destroyed first
    int sampleRate = 0;
};
