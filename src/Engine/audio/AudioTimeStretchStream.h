#pragma once
// AudioTimeStretchStream: the speed change of AudioTimeStretch, one piece at a time. Input frames
// go in as they come; changed frames come out as soon as no later input can alter them. The
// offline functions of AudioTimeStretch run through it, so playback through a stream and the
// "what you hear" export give the same samples, however the input was cut into pieces.
//
// Use: prepare (the only call that allocates), reset, then repeatedly produce; when produce gives
// fewer frames than asked and the stream is not finished, it wants input: write up to `room`
// frames at inputSpace(room) and commit them with inputWritten(frames, ended). After the last
// input (ended true) produce delivers the rest, round(input frames / speed) in all, and the
// stream is finished.
//
// Units: frames of `channels` interleaved float samples; positions count from the last reset.
//
// Threads: one thread at a time; nothing but prepare allocates.
#include <cstdint>
#include <vector>

class AudioTimeStretchStream
{
public:
    /// Room for speeds up to maxSpeed (at least 4) at `rate` Hz; leaves the stream empty at speed 1.
    void prepare(int channels, int rate, double maxSpeed);
    /// Whether `speed` fits what prepare made room for.
    bool fits(double speed) const;
    /// An empty stream at `speed` (AudioTimeStretch::usableSpeed, at most the prepared maximum):
    /// keepPitch stretches (pitch kept), else plays like tape (pitch follows the speed).
    void reset(double speed, bool keepPitch);
    /// Goes on at another speed from the input frame the next produced frame would have come
    /// from; the input taken beyond it stays and plays at the new speed. Nothing played is lost
    /// or repeated (the stretch may repeat a fraction of its search range).
    void restart(double speed, bool keepPitch);

    /// Up to `frames` finished frames into out; answers how many.
    int produce(float* out, int frames);
    /// Room for the next input: answers where to write and sets room (frames, > 0 until ended).
    float* inputSpace(int& room);
    /// `frames` frames were written at inputSpace; with ended, no input follows.
    void inputWritten(int frames, bool ended);
    /// All input arrived and every frame was produced.
    bool finished() const;
    /// Whether the input has ended.
    bool inputEnded() const { return ended; }
    /// Input frames taken but not yet played out (about: within the stretch's search range).
    int64_t heldInputFrames() const;

    double getSpeed() const { return speed; }
    bool keepsPitch() const { return keepPitch; }
    int getChannels() const { return channels; }
    /// Input frames the stream may hold at once.
    int getCapacity() const { return capacity; }

private:
    int64_t available() const { return inBase + inCount; }
    /// Output frames that are certainly part of the result (all of them once the input ended).
    int64_t outputLimit() const;
    float monoAt(int64_t frame) const;
    float sampleAt(int64_t frame, int channel) const;
    /// Where the input of the next produced frame lies.
    int64_t nextInputFrame() const;
    /// Computes the next window and emits its finished half hop; false while it wants input.
    bool stretchHop();
    double similarity(int64_t natural, int64_t candidate) const;
    void dropInputBefore(int64_t frame);

    int channels = 1;
    int window = 2;
    int hop = 1;
    int tolerance = 1;
    int step = 1;
    int capacity = 0;
    double maxSpeed = 4.0;
    double speed = 1.0;
    bool keepPitch = true;
    std::vector<float> taper;
    std::vector<float> input; // capacity frames, interleaved
    std::vector<float> mono;  // the sum of the channels of each input frame
    int64_t inBase = 0;       // input frame of input[0]
    int64_t inCount = 0;
    int64_t keepFrom = 0;     // earlier input is not needed any more
    bool ended = false;
    int64_t totalIn = 0;      // once ended
    int64_t outPos = 0;       // next frame produce delivers
    // The stretch: hop index, the place of the last window, the overlap-add of the window under way
    // and the finished half hop not delivered yet.
    int64_t hopIndex = 0;
    int64_t previous = 0;
    std::vector<float> sum;
    std::vector<float> weight;
    std::vector<float> hopOut;
    int hopOutRead = 0;
    int hopOutCount = 0;
};
