#pragma once
// FadeController: a PlayerSource between a PlaybackDataSource and an output player that makes
// starts, jumps and stops click-free: it fades in when playback starts or after a jump, fades out
// before a jump or a stop, and loops over its play range when asked.
//
// At any time it runs at most one fade-in and one fade-out (ending in a jump or a stop); its play
// range loops with a plain jump; the end of the source ends it unless it loops.
//
// Units: frames at the source's rate; fade lengths in frames; gain linear.
//
// Threads: render (and onStreamFinished) run on the player's audio thread while the player holds
// its mutex; every other operation is called on the main thread with that mutex held. render
// allocates nothing and takes no lock; the listener is called from inside render.

#include "Engine/audio/FadeCurveTable.h"
#include "Engine/audio/PlayerSource.h"
#include "Engine/filestore/WaveFormat.h"

class PlaybackControllerListener;
class PlaybackDataSource;

class FadeController : public PlayerSource
{
public:
    /// Inactive, no source; listener may be null (not owned).
    explicit FadeController(PlaybackControllerListener* listener);

    /// The source played (not owned); null plays silence.
    void setSource(PlaybackDataSource* source) { this->source = source; }
    PlaybackDataSource* getSource() const { return source; }
    /// The source's format, the latency (ms) and frames per buffer the player should open with.
    void setFormat(const WaveFormat& format, int latencyMs, int framesPerBuffer);
    /// Fade length in frames; rebuilds the curve (raised cosine unless linear).
    void setFadeLength(int frames, bool linear);
    int getFadeLength() const { return curve.count; }
    /// The whole source's length in frames.
    void setFileLength(int length) { fileLength = length; }
    /// The play range [start, end); with loop on, playback jumps from end back to start.
    void setSelection(int start, int end);
    void setLoop(bool on) { loop = on; }
    /// Starts over: with toStart from frame 0, else from the reported position; fades in; active.
    void reset(bool toStart);
    /// Queues the final fade-out (none while silent) and answers how many frames will still
    /// play: the fade-out continues from the gain a running fade-in has reached.
    int queueFadeOutAndStop();
    /// Jumps to `frame`: fades out first unless silent, then fades in there over `length` frames
    /// (0: the fade length). sourceId names the source the jump leads to; one source plays here.
    void seekWithFade(int frame, int sourceId, int length);
    void setGain(float value) { gain = value; }
    float getGain() const { return gain; }
    bool isActive() const { return active; }
    int getReportedPos() const { return reportedPos; }
    const WaveFormat& getWaveFormat() const { return format; }

    // ---- PlayerSource ----
    bool render(float* buffer, unsigned sampleCount, unsigned frameCount) override;
    /// Tells the listener that playback ended.
    void onStreamFinished(int reason) override;
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return latencyMs; }
    int getFramesPerBuffer(double sampleRate) override
    {
        (void)sampleRate;
        return framesPerBuffer;
    }

private:
    struct Fade
    {
        int remaining = 0;   // frames still to play
        int curveOffset = 0; // index into the curve table
    };

    /// Renders n frames at the read position into buffer; answers the source's "more".
    bool readSource(float* buffer, int frames);
    /// Starts a fade-out from the gain playback has now (a running fade-in hands over its level).
    void beginFadeOut();
    void finishFadeOut();
    bool looping() const { return loop && selectionEnd > selectionStart; }

    PlaybackControllerListener* listener;
    PlaybackDataSource* source = nullptr;
    WaveFormat format;
    int latencyMs = 0;
    int framesPerBuffer = 0;
    int channels = 1;
    FadeCurveTable curve;
    int fileLength = 0;
    int selectionStart = 0;
    int selectionEnd = 0;
    bool loop = false;
    bool active = false;
    bool silent = true;     // the output is faded out: a jump needs no fade-out
    Fade fadeIn;
    Fade fadeOut;
    bool stopAfterFadeOut = false;
    int jumpTarget = -1;    // where a fade-out that does not stop jumps to
    int jumpFadeIn = 0;     // frames of the fade-in after that jump
    int readPos = 0;
    int reportedPos = 0;
    float gain = 1.0f;
};
