#pragma once
// PlayerSource: what an output player pulls its audio from (the fade controller, the output mixer,
// the tone, sound-file and synthesizer sources).
//
// Threads: render and onStreamFinished run on the player's audio thread: no engine mutex, no
// allocation; the source guards what it shares with the main thread by its own mutex (or the
// player mutex its creator handed to the player). getFormat, getLatencyMs and getFramesPerBuffer
// are asked on the thread that starts the player.

struct WaveFormat;

class PlayerSource
{
public:
    virtual ~PlayerSource() = default;

    /// Carries no behaviour: every source answers 0 and no player reads it.
    virtual int getLatency() { return 0; }
    /// Fills buffer with the next frameCount frames (sampleCount samples); true while more data
    /// follows. Sources that synthesise their samples implement render through it. The base
    /// writes nothing and answers false.
    virtual bool getSamples(float* buffer, unsigned sampleCount, unsigned long frameCount)
    {
        (void)buffer;
        (void)sampleCount;
        (void)frameCount;
        return false;
    }
    /// Fills buffer with frameCount interleaved frames (sampleCount = frameCount x the channels of
    /// getFormat). True while the source has more to play; false ends the player's stream.
    virtual bool render(float* buffer, unsigned sampleCount, unsigned frameCount) = 0;
    /// The output stream stopped by itself (end of data, device stop) -- not when the player was
    /// told to stop. reason is the player's finish code. Nothing by default.
    virtual void onStreamFinished(int reason) { (void)reason; }
    /// Sample rate, channel count and bits per sample of what render delivers; owned by the source.
    /// Null makes the player refuse to start.
    virtual const WaveFormat* getFormat() = 0;
    /// Output latency to ask the device for, in milliseconds.
    virtual int getLatencyMs() = 0;
    /// Buffer size to open the stream with, in frames at sampleRate (Hz); 0 lets the device choose.
    virtual int getFramesPerBuffer(double sampleRate)
    {
        (void)sampleRate;
        return 0;
    }
};
