#pragma once
// SoundGenerator: turns one tone-generator profile into samples. prepare builds a small synthesis
// graph from a private copy of the profile -- a fundamental whose pitch a step curve, a sweep or
// note sliders move; pitch and volume modifiers of irregularity noise, sine waves and gradients;
// overtones with a spacing rule and an amplitude table; white noise, breath noise or a click
// track -- and generateBlock renders it block by block into `output` (double) and `floatOutput`
// (float), with progress, cancellation and peak normalisation.
//
// Partials are summed additively; a partial whose frequency reaches half the sample rate is muted
// there and faded out before and in after (NyquistGuard). For that every block but the last of a
// pass holds its last 2L phase steps back for the next block (L: fadeTime rounded up to a
// multiple of 16 samples). With a fixed block size the capacity is blockSize + 2L and every block
// but the last commits exactly blockSize samples; without one a call renders up to one minute.
//
// With applyFormantFilter each partial is weighted by the resonances at its frequency before it is
// summed (ResonanceStage); breath noise, the noise waveform and the click track stay unshaped.
// magnitudeType 1 (normalise before the resonances) scales a block by the peak it would have
// without them; 0 (after) is the job's normalisation of the finished block; 2 none.
//
// Threads: one thread at a time uses a generator (the GUI thread for editors and commands, the
// audio thread through the live player under the player's mutex). cancel() may be called from any
// thread (atomic running flag). After the first blocks of a pass rendering allocates nothing.
// Units: Hz, seconds, samples at sampleRate; phase steps in radians per sample.

#include "Engine/generator/GenerateClickTrack.h"
#include "Engine/generator/GradientNoise.h"
#include "Engine/generator/ModifierStep.h"
#include "Engine/generator/NyquistGuard.h"
#include "Engine/generator/OvertoneFadeState.h"
#include "Engine/generator/RandomGenerator.h"
#include "Engine/generator/ResonanceStage.h"
#include "Engine/generator/ScratchPool.h"
#include "Engine/generator/SoundRenderer.h"
#include "Engine/generator/SpacingPolicy.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "platform/vector/aligned_allocator.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class WaveViewLoadListener;

class SoundGenerator
{
public:
    explicit SoundGenerator(unsigned blockSize = 0);
    ~SoundGenerator();
    SoundGenerator(const SoundGenerator&) = delete;
    SoundGenerator& operator=(const SoundGenerator&) = delete;

    /// Copies the profile (type 11 prepared for its notes) and stores the seed; builds nothing.
    /// sampleRate 0 takes the profile's. With reset, clear() first.
    void setup(const Options::ToneGeneratorOptions& options, uint32_t seed, bool reset, double sampleRate);
    /// clear(), setup, then prepare(duration).
    void setupAndPrepare(const Options::ToneGeneratorOptions& options, uint32_t seed, double sampleRate);
    /// Builds the whole graph for a sound of `duration` seconds.
    void prepare(double duration);
    void clear();
    void setDuration(double duration);
    /// Back to the start of the pass; the partials keep their phases.
    void rewind();
    /// Starts the next pass of a looping sound (takes a pending fundamental change).
    void restart();
    /// A new pitch while playing: a 0.25 s glide for a constant pitch; false when nothing changes.
    bool changeFundamental(const Options::ToneGeneratorOptions& newOptions);
    /// The same from the new profile's pitch type and range alone (allocates nothing).
    bool changeFundamentalTo(bool constantPitch, double from, double to);
    /// Takes the profile's resonances (applied or not, model, default node, path) while playing;
    /// allocates, so call it with the audio thread held off.
    void updateResonances(const Options::ToneGeneratorOptions& newOptions);
    /// Rebuilds the spacing, the overtone count and the amplitude table (no sum-to-1 scaling).
    void updateHarmonics();
    /// Renders the next block; 0 at the end of the pass or after a cancel.
    unsigned generateBlock(WaveViewLoadListener* progress);
    /// One note per pitch step (frequency, begin and end in seconds, offset by timeOffset);
    /// false without a step curve.
    bool makeNoteSliders(std::vector<PitchStepCurve::NoteSpan>& notes, double timeOffset) const;
    /// Keeps the fundamental's frequency per sample of the last block (Hz).
    void enableFrequencyTrack(bool on) { recordFrequency = on; }
    const aligned_vector<double>& getFrequencyTrack() const { return frequencyTrack; }

    /// Cancels a render from any thread.
    void cancel() { running.store(0); }
    bool isRunning() const { return running.load() == 1; }

    void setLoop(bool on) { loop = on; }
    bool getLoop() const { return loop; }
    void setBlockSize(unsigned size) { blockSize = size; }
    void setMaxOvertones(unsigned n) { maxOvertones = n; }

    const aligned_vector<double>& getOutput() const { return output; }
    const aligned_vector<float>& getFloatOutput() const { return floatOutput; }
    const std::vector<double>& getAmplitudes() const { return overtoneAmplitude; }
    const Options::ToneGeneratorOptions& getOptions() const { return options; }
    double getSampleRate() const { return sampleRate; }
    double getTargetPeak() const { return targetPeak; }
    unsigned getCapacity() const { return capacity; }
    unsigned getNominalSamples() const { return nominalSamples; }
    unsigned getTotalSamples() const { return totalSamples; }
    unsigned getRemainingSamples() const { return remainingSamples; }
    unsigned getSamplesDone() const { return samplesDone; }
    unsigned getBlocksDone() const { return blocksDone; }
    unsigned getOvertoneCount() const { return overtoneCount; }
    unsigned getSafeOvertoneCount() const { return safeOvertoneCount; }
    int getFadeLength() const { return guard.getFadeLength(); }

    /// The highest peak a generated sound reaches: 0.1 dB below full scale (10^(-0.1 / 20)).
    /// A sound normalised to 0 dB, or raised above its level by its resonances or its volume
    /// modifiers, would otherwise hold samples at full scale, which clip when written or recorded
    /// as integers.
    static constexpr double peakCeiling = 0.98855309465693886;

    /// Scales to the target peak, in chunks of normalizationInterval when compressing; a silent
    /// stretch stays silent.
    void normalize(float* samples, unsigned n) const;
    /// Scales a block whose peak lies above peakCeiling down to it, all its samples by the same
    /// factor (the partials keep their levels to each other); a block below is left as it is.
    static void limitToCeiling(float* samples, unsigned n);
    /// The same scaling, each chunk by the factor that brings `reference`'s chunk to the target.
    void normalizeLike(float* samples, const float* reference, unsigned n) const;
    /// Accounting of a committed block (the job's step): n samples more done.
    void commitBlock(unsigned n);

private:

    // Build steps (SoundGeneratorBuild.cpp).
    void buildFundamental();
    void buildAmplitudes(bool scaleToOne);
    void buildVolumeModifiers();
    void buildSpacingPolicy();
    void countOvertones();
    SoundGeneratorPolicies::RendererPtr makeSineModulator(int row);
    SoundGeneratorPolicies::RendererPtr makeGradient(const Options::GradientParam& param);
    SoundGeneratorPolicies::RendererPtr collectModifiers(int groupRow, SoundGeneratorPolicies::RendererPtr& linear);
    void buildStepCurve(SoundGeneratorPolicies::ModifierStep& step) const;
    bool pitchIsConstant() const;
    double phaseStep(double hz) const { return hz * phaseStepUnit; }

    // Rendering (SoundGeneratorHarmonics.cpp).
    unsigned renderHarmonics(WaveViewLoadListener* progress);
    void renderOvertonePhase(unsigned i, unsigned n, unsigned m, unsigned carried);
    void updateSafeCount(double maxStep);
    void prepareResonances(double duration);

    RandomGenerator& randomSource();

    std::atomic<uint8_t> running{1};
    bool loop = false;
    Options::ToneGeneratorOptions options;
    double sampleRate = 0.0;
    double phaseStepUnit = 0.0;
    unsigned blockSize = 0;
    unsigned extraSamples = 0;
    unsigned capacity = 0;
    unsigned nominalSamples = 0;
    unsigned totalSamples = 0;
    unsigned remainingSamples = 0;
    unsigned samplesDone = 0;
    unsigned blocksDone = 0;
    unsigned previousBlockLength = 0;
    unsigned maxOvertones = 1000;
    unsigned overtoneCount = 0;
    unsigned safeOvertoneCount = 1;
    double targetPeak = 1.0;
    SoundGeneratorPolicies::RendererPtr fundamentalRenderer;
    SoundGeneratorPolicies::RendererPtr pitchModifier;
    SoundGeneratorPolicies::RendererPtr volumeModifier;
    std::unique_ptr<SoundGeneratorPolicies::GenerateClickTrack> clickTrack;
    SoundGeneratorPolicies::ModifierStep* stepModifier = nullptr; // owned by the pitch chain
    bool pendingFundamentalChange = false;
    std::unique_ptr<SoundGeneratorPolicies::SpacingPolicy> spacingPolicy;
    std::array<std::unique_ptr<GradientNoise>, 6> noiseSources;
    ScratchPool scratchPool;
    aligned_vector<double> output;
    aligned_vector<double> overtoneSignal;
    aligned_vector<double> previousPhaseSteps;
    aligned_vector<double> phaseSteps;
    std::vector<double> overtonePhase;
    std::vector<double> overtoneAmplitude;
    std::vector<OvertoneFadeState> overtoneFadeState;
    NyquistGuard guard;
    aligned_vector<float> floatOutput;
    aligned_vector<float> noiseBuffer;
    // The resonances, and for normalising before them the block as it was without them.
    ResonanceStage resonances;
    bool keepUnshaped = false;
    aligned_vector<double> unshapedOutput;
    aligned_vector<double> volumeEnvelope;
    aligned_vector<float> unshapedFloat;
    std::unique_ptr<RandomGenerator> random;
    uint32_t seed = 0;
    bool recordFrequency = false;
    aligned_vector<double> frequencyTrack;
};
