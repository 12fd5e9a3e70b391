#pragma once
// Options::ToneGeneratorOptions: one tone-generator profile: the fundamental (waveform, pitch
// movement, duration), the overtones, breathiness, the resonance path, the modifiers on pitch and
// volume, and the loudness normalisation. A value type: copies hold every field. Named profiles
// sit in the tone-generator profile table (element "ToneGeneratorOptionsTable", entries
// "ToneGeneratorOptions"); the engine keeps the edited copy and the sound generator renders from
// a copy of its own, so an edit never changes a running render.
//
// XML: every field below by its name as an attribute (sampleRate, normalizeAmplitudes and
// fadeTime are not stored), the children "CustomAmplitudes" (type 4), "CustomSteps" (type 11),
// "DefaultNode" and "Nodes" (when applyFormantFilter, or when the path has nodes), "NoiseParams",
// "SineWaveParams", "GradientParams" (enabled entries only), and "version" = 2. Attributes and children this class
// does not know are kept and written back (RetainedElement). Values that would make the generator
// misbehave (negative counts, endless lengths, a zero beat count) are limited on reading, so the
// written form holds the limited value.
//
// Units: Hz, seconds, dB, cents as noted; enumerations as listed with their setters.
// Threads: main thread only (reading consults the string table).

#include "Engine/generator/FormantPathNode.h"
#include "Engine/generator/GradientParam.h"
#include "Engine/generator/NoiseParam.h"
#include "Engine/generator/SineWaveParam.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/RetainedElement.h"
#include "Engine/settings/SchemaBase.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Options {

class ToneGeneratorOptions : public SchemaBase
{
public:
    static constexpr const char* tableElementName = "ToneGeneratorOptionsTable";
    static constexpr const char* entryElementName = "ToneGeneratorOptions";
    static constexpr int maxCustomAmplitudes = 100;

    ToneGeneratorOptions();
    ToneGeneratorOptions(const ToneGeneratorOptions&) = default;
    ToneGeneratorOptions& operator=(const ToneGeneratorOptions&) = default;
    ~ToneGeneratorOptions() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    // ---- validating setters: a value out of range leaves the field unchanged ----
    void setWaveformType(int v);
    void setFundamentalType(int v);
    void setOvertoneNumberType(int v);
    void setOvertoneSpacingType(int v);
    void setOvertoneAmplitudeType(int v);
    void setFormantModelType(int v);
    void setMagnitudeType(int v);
    void setFundamentalFrom(double hz) { fundamentalFrom = hz; }
    void setFundamentalTo(double hz) { fundamentalTo = hz; }

    // ---- queries ----
    /// Types 1-5 and 8-11: the pitch moves in steps.
    bool isPitchedFundamental() const;
    bool isConstantPitch() const { return fundamentalType == 0; }
    bool isLinearSweep() const { return fundamentalType == 6; }
    bool isToneWaveform() const { return waveformType == 0 && fundamentalType != 12; }
    bool isWithoutResonances() const { return !applyFormantFilter; }

    /// The list becomes exactly 100 entries (new ones 0), then the first given values are copied.
    void setCustomAmplitudes(const std::vector<double>& values);
    /// Index above 99 ignored; the list grows to index + 1.
    void setCustomAmplitude(int index, double value);
    /// For type 11 (note sliders): one slider or none makes the pitch constant; the first slider's
    /// frequency becomes fundamentalFrom.
    void prepareNoteSliderSteps();
    /// Number of pitch steps of a stepwise fundamental (notes - 1, at most noteLimit notes built);
    /// 0 otherwise.
    int pitchStepCount(int noteLimit) const;
    /// Takes `profile`, keeping this profile's resonances unless replaceResonances (or the
    /// profile's overwriteAll) and its fundamental range unless replaceFundamentalRange (or
    /// overwriteAll).
    void applyProfile(const ToneGeneratorOptions& profile, bool replaceResonances, bool replaceFundamentalRange);

    // ---- modifiers by row of the ModifierTargetTable ----
    /// The record of the row, or a shared disabled default (rows without a modifier: an inert one).
    const ModifierParam& getModifier(int row) const;
    /// The same, created with new-entry defaults when missing; null for rows without a modifier.
    ModifierParam* getOrCreateModifier(int row);
    bool isModifierEnabled(int row) const;
    void setModifierEnabled(int row, bool enabled);
    void disableAllModifiers();
    void applyModifierTo(int row, ModifierParam::Client& client) const;
    bool hasEnabledFrequencyModifier(int sineRow) const;
    bool hasEnabledAmplitudeModifier(int sineRow) const;
    bool hasEnabledSineModifiers(int sineRow) const;
    bool hasEnabledChildModifier(int row) const;
    const NoiseParam& findNoiseParam(int index) const;
    const SineWaveParam& findSineWaveParam(int index) const;
    const GradientParam& findGradientParam(int index) const;
    SineWaveParam& getOrCreateSineWaveParam(int index);
    /// An edit of the selected row's gradient on the modulation page while its type is "Steps":
    /// `which` 0 from, 1 to, 2 number of steps, 3 step size; the other arguments are the values
    /// shown. from and to are stored limited to the gradient's range; the step size follows from
    /// the number of steps, or from the fundamental's pitch steps when the pitch moves in steps.
    /// Nothing when the selected row is not a gradient row.
    void applyGradientStepEdit(int which, int steps, double from, double to, double stepSize);
    /// from and to of the row's gradient as factors, and the base they are relative to.
    void gradientFactors(const GradientParam& gradient, int row, double& from, double& to, double& base) const;
    /// The gradient the generator runs for a row: phase steps or factors (linear), cents (log).
    GradientParam effectiveGradient(int row, double sampleRate) const;

    // ---- resonance path ----
    /// The selected node, or the default node when none is selected; index -1 then.
    FormantPathNode& getSelectedNode(int* index = nullptr);
    std::vector<FilterParam>& selectedFilters();
    FormantPathNode* selectedNodeOrNull();
    void recountVisibleFilters(const FormantPathNode& templateNode);
    void syncNodeFilters();
    void setVisibleFilterCount(int count, const FormantPathNode& templateNode);
    void setFormantFrequencies(double f1, double f2);
    void setCurrentFilters(const FormantPathNode& node);
    /// One node per time (fractions of the sound, limited to 0..1): nodes beyond are removed,
    /// missing ones added without filters, existing ones keep theirs; node i takes the time, the
    /// smoothness, the duration and the i-th automatic palette colour (as markers get them).
    void setNodesFromTimes(const std::vector<double>& times, double smoothness, double duration);

    // ---- fields ----
    double sampleRate = 44100.0; ///< Hz, not stored
    int32_t rngSeedValue = 0;
    int waveformType = 0;        ///< 0 sine, 1 white noise
    int fundamentalType = 0;     ///< 0 constant ... 6 linear sweep, 7 log sweep, 11 note sliders, 12 click track
    double duration = 3.0;       ///< s
    bool addToEndOfFile = true;
    double fundamentalFrom = 110.0; ///< Hz
    double fundamentalTo = 220.0;   ///< Hz
    bool returnToStart = false;
    bool limitToOneOctave = true;
    double transitionFraction = 20.0; ///< smoothness 0-100
    SliderData CustomSteps;
    bool addSliderPerNote = false;
    double clickTempo = 120.0; ///< beats per minute
    int beatsPerMeasure = 4;
    int clickDuration = 10;    ///< ms
    double breathiness = 0.0;  ///< percent of noise
    int overtoneNumberType = 0;
    int numHarmonics = 12;
    int maxHarmonicFrequency = 24000; ///< Hz
    int overtoneSpacingType = 0;
    double addFactor = 1.0;
    double lacunarity = 2.0;
    int overtoneAmplitudeType = 2;
    double harmonicAmplitudeDelta = -6.02; ///< dB per octave or per overtone
    std::vector<double> CustomAmplitudes;  ///< at most 100 values 0-1
    bool normalizeAmplitudes = true;       ///< not stored
    bool applyFormantFilter = false;
    int formantModelType = 1; ///< 0 Fant, 1 BiQuad, 2 Cos, 3 Lorentz
    int magnitudeType = 0;    ///< 0 normalise after the resonances, 1 before, 2 none, 3-6 kept
    double fromMagnitude = 0.0;   ///< dB
    double toMagnitude = -100.0;  ///< dB
    double normalizationInterval = 0.25; ///< s
    bool compressDynamicRange = false;
    double fadeTime = 0.05; ///< s, not stored
    int selectedModifier = 0;
    std::map<int, NoiseParam> NoiseParams;
    std::map<int, SineWaveParam> SineWaveParams;
    std::map<int, GradientParam> GradientParams;
    FormantPathNode DefaultNode;
    std::vector<FormantPathNode> Nodes;
    int selectedNode = -1; ///< not stored
    int numVisibleFilterParams = 6;
    bool overwriteAll = false;

    /// What the element held beyond the fields above.
    RetainedElement retained;

private:
    void createGradientEntries();
    void readModifierLists(const XmlElement& element);
    void writeModifierLists(XmlElement element);
    void readCustomAmplitudes(const XmlElement& element);
    void limitHostileValues();
};

} // namespace Options
