#pragma once
// FadeController: a PlayerSource between a PlaybackDataSource and an output player that makes
// every jump of playback click-free: start, seek, loop back to the selection start, stop, and the
// switch to another session's audio.
//
// It renders the source through a first-in first-out queue of fade jobs (FadeJob): a job plays a
// number of frames with a gain curve (fade-in, fade-out) or without one, and may end by moving the
// read position (the jump) or by stopping. With the queue empty it reads the source directly and
// watches two boundary windows -- the last fade length before the selection end and before the
// file end -- where it queues a fade-out followed by a jump back (loop) or by a stop.
//
// Positions: readPos is where the next frame is read; reportedPos is what the cursor shows. While a
// seek's fade-out plays, reportedPos already shows the target (follow is false) until the jump.
//
// Units: frames at the source's rate; fade lengths in frames; gain linear.
//
// Threads: render (and onStreamFinished) run on the player's audio thread while the player holds
// its mutex; every other operation is called on the main thread with that mutex held. render
// allocates nothing and takes no lock; the listener is called from inside render.

#include "Engine/audio/FadeCurveTable.h"
#include "Engine/audio/FadeJob.h"
#include "Engine/audio/PlayerSource.h"
#include "core/FrameRange.h"
#include "Engine/filestore/WaveFormat.h"

#include <array>

class PlaybackControllerListener;
class PlaybackDataSource;

class FadeController : public PlayerSource
{
public:
    /// Inactive, no source, silent and following; listener may be null (not owned).
    explicit FadeController(PlaybackControllerListener* listener);

    /// The source played (not owned); null plays silence.
    void setSource(PlaybackDataSource* source) { this->source = source; }
    PlaybackDataSource* getSource() const { return source; }
    /// The identifier of the source now bound (-1 none); a fade-in job for another identifier
    /// asks the listener to rebind (PlaybackControllerListener::onSourceChanged).
    void setSourceId(int id) { sourceId = id; }
    int getSourceId() const { return sourceId; }
    /// The source's format, the latency (ms) and frames per buffer the player should open with.
    void setFormat(const WaveFormat& format, int latencyMs, int framesPerBuffer);
    /// Fade length in frames; rebuilds the curve (raised cosine unless linear); the selection is
    /// cleared and the file window follows the new length.
    void setFadeLength(int frames, bool linear);
    int getFadeLength() const { return fadeLength; }
    const FadeCurveTable& getCurve() const { return curve; }
    /// The whole source's length in frames.
    void setFileLength(int length);
    /// The play range [start, end); an empty one (start == end) plays to the file's end. With loop
    /// on, a playing position that leaves the range jumps back to its start.
    void setSelection(int start, int end);
    FrameRange getSelection() const { return selection; }
    FrameRange getSelectionWindow() const { return selectionWindow; }
    void setLoop(bool on) { loop = on; }
    /// A looping generator buffer wraps from the selection's end to its start with a plain jump
    /// (its end joins its start without a step), instead of fading out and in.
    void setPlainLoop(bool on) { plainLoop = on; }
    /// Starts over: with toStart from frame 0, else from the reported position; fades in; active.
    void reset(bool toStart);
    void activate() { active = true; }
    /// Queues the final fade-out (a running fade-out becomes the final one; none while silent)
    /// and answers the frames all queued jobs will still play.
    int queueFadeOutAndStop();
    /// Jumps to `frame`: fades out first unless silent (a running fade-out is redirected instead),
    /// then fades in there over `length` frames (0: the fade length). sourceId names the source
    /// the fade-in plays (-1: the bound one).
    void seekWithFade(int frame, int sourceId, int length);
    void setGain(float value) { gain = value; }
    float getGain() const { return gain; }
    bool isActive() const { return active; }
    bool isSilent() const { return silent; }
    int getReportedPos() const { return reportedPos; }
    int getReadPos() const { return readPos; }
    /// Queued jobs (for tests and the stop fade's length).
    int getJobCount() const { return jobCount; }
    const FadeJob& getJob(int index) const { return jobs[static_cast<size_t>((head + index) % maxJobs)]; }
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
    /// Fixed room: a queue never holds more than a running job, a part before a window, a
    /// fade-out and a fade-in; the rest is margin. Appending to a full queue drops the job.
    static constexpr int maxJobs = 8;

    bool renderJobs(float* buffer, int sampleCount);
    bool checkBoundary(int blockStart, int blockEnd, FrameRange window, int target);
    /// Plays the first job into buffer + offset for at most framesLeft frames; false when the
    /// controller must not go on (a refused source change).
    bool processFirstJob(float* buffer, int& offset, int& framesLeft);
    void queueFadeIn(int target, int sourceId, int length);
    void dropUnstartedJobs();
    /// A fade-in under way at the end of the queue stops where it is; answers the curve offset
    /// at which a fade-out continues from the gain it reached (0 when there is none).
    int handOverFadeIn();
    void push(const FadeJob& job);
    void popFront();
    FadeJob* front() { return jobCount > 0 ? &jobs[static_cast<size_t>(head)] : nullptr; }
    FadeJob* back() { return jobCount > 0 ? &jobs[static_cast<size_t>((head + jobCount - 1) % maxJobs)] : nullptr; }

    PlaybackControllerListener* listener;
    PlaybackDataSource* source = nullptr;
    bool active = false;
    bool loop = false;
    bool plainLoop = false;
    bool selectionBoundaryOn = true;
    bool fileBoundaryOn = true;
    int fadeLength = 0;
    FrameRange selection;
    FrameRange fileRange;
    FrameRange selectionWindow;
    FrameRange fileWindow;
    FadeCurveTable curve;
    std::array<FadeJob, maxJobs> jobs{};
    int head = 0;
    int jobCount = 0;
    int sourceId = -1;
    int reportedPos = 0;
    int readPos = 0;
    bool follow = true;
    bool silent = true;
    bool more = true; // the source's last answer
    WaveFormat format;
    int latencyMs = 0;
    int framesPerBuffer = 0;
    int channels = 1;
    float gain = 1.0f;
};
