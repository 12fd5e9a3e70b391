#pragma once
// ToneVoiceSynth: turns the tone lists of the tone selection hub into enveloped cosine voices and
// mixes them, mono or stereo (a tone whose extra is 1 sounds left, any other right).
//
// Envelope (level L, 1.0 in the tone player): a linear rise from 0 to L in 0.2 s, a fall to the
// sustain level 0.6 L in the next 0.1 s, sustain; a release falls at 0.6 L / 0.3 s from wherever
// the voice is (from sustain: to 0 in 0.3 s), and the voice is dropped when it has run out. A
// voice that is added again while it sounds continues its attack from its current value, so it
// never drops to silence. Voices of equal loudness are mixed at 1 / (their number) per channel.
// Tones at or above half the sample rate get no voice: they would alias.
//
// Threads: every operation is called under the mutex that the owning WavePlayerAdapter shares with
// its output player. render runs on the audio thread and never allocates, locks or logs: voices
// live in storage reserved by the control operations (main thread), and blocks longer than the
// scratch buffers are mixed in pieces.

#include "Engine/generator/Tone.h"
#include "Engine/generator/ToneVoice.h"

#include <vector>

/// Makes tone voices glide to a new frequency instead of restarting their attack. Set by the
/// frequency view while it drags a tone, around its call of ToneDispatcher::setTones; main thread
/// only (render never reads it).
extern bool toneGlideActive;

class ToneVoiceSynth
{
public:
    /// Frames mixed in one piece; the scratch buffers hold this many.
    static constexpr int scratchFrames = 4096;
    /// Seconds a glide lasts.
    static constexpr float glideTime = 0.1f;

    ToneVoiceSynth();

    /// Drops every voice and builds the envelope tables for the rate (Hz), the channel layout and
    /// the peak level of the envelope.
    void setup(float sampleRate, bool stereo, float level);
    float getSampleRate() const { return sampleRate; }
    bool isStereo() const { return stereo; }

    /// Follows a new list of tones, sorted by key: new tones start, missing ones are released,
    /// kept ones restart their attack from where they are. When only frequencies changed and
    /// `glide` is set, the voices glide there at the sustain level instead.
    void setTones(const std::vector<Tone>& tones, bool glide);
    /// Immediate: forgets every tone and voice. Otherwise every voice of a current tone starts its
    /// release; the list stays.
    void stopAll(bool immediate);
    /// Starts or restarts the voice of one tone without adding it to the current tones (the next
    /// setTones releases it unless its list holds the key).
    void playTone(const Tone& tone);

    /// Audio thread: mixes the next `frames` frames into `out` (interleaved, 1 or 2 channels);
    /// answers whether any voice sounded at the start.
    bool render(float* out, int frames);

    int voiceCount() const { return static_cast<int>(voices.size()); }
    const std::vector<ToneVoice>& getVoices() const { return voices; }
    const std::vector<Tone>& getCurrentTones() const { return currentTones; }
    /// The envelope value at an envelope position (see ToneVoice::envelopePosition).
    float envelopeValue(int position) const;
    float getSustainLevel() const { return sustainLevel; }
    int getAttackLength() const { return attackLength; }
    int getReleaseLength() const { return releaseLength; }

private:
    ToneVoice* findVoice(int key);
    ToneVoice& createVoice(int key);
    void startRelease(ToneVoice& voice);
    void retrigger(ToneVoice& voice);
    void startGlide(ToneVoice& voice, float fromFrequency, float toFrequency);
    void addTone(const Tone& tone);
    bool updateInPlace(const std::vector<Tone>& tones, int audibleCount, bool glide);
    void merge(const std::vector<Tone>& tones);
    void releaseOrphanVoices();

    /// Renders one voice into dst (n samples, mono); false when the voice has ended.
    bool renderVoice(ToneVoice& voice, float* dst, int n);
    void cosineTone(float* dst, int n, float magnitude, ToneVoice& voice) const;
    void mixMono(float* out, int frames);
    void mixStereo(float* out, int frames);

    std::vector<Tone> currentTones;
    std::vector<Tone> scratchTones;
    std::vector<ToneVoice> voices; // sorted by key, unique keys

    float sampleRate = 44100.0f;
    bool stereo = false;
    int attackLength = 0;
    int releaseLength = 0;
    std::vector<float> attackTable;
    std::vector<float> releaseTable;
    std::vector<float> mixScratch;
    std::vector<float> leftBuffer;
    std::vector<float> rightBuffer;

    float level = 1.0f;
    float sustainLevel = 0.6f;
    float attackSlope = 5.0f;   // per second
    float releaseSlope = -2.0f; // per second
};
