#pragma once
// PlayerListener: told about every buffer a player has just rendered (the tone-generator recorder
// records what the tone generator plays this way).
//
// Threads: both operations are called on the player's audio thread, with the player's lock held.

class PlayerBase;

class PlayerListener
{
public:
    virtual ~PlayerListener() = default;

    /// The player rendered buffer: sampleCount interleaved floats, frameCount frames.
    virtual void onPlayerData(PlayerBase* player, float* buffer, int sampleCount, int frameCount) = 0;
    /// While true the player keeps its stream running even after its source has ended.
    virtual bool isListening() = 0;
};
