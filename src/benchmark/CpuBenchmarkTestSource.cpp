// The benchmarks' test signals, finding or generating the test file, and reading a source whole.
#include "Engine/audio/PlaybackDataSource.h"
#include "Engine/session/FileMarkerData.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "benchmark/BenchmarkText.h"
#include "benchmark/CpuBenchmark.h"
#include "benchmark/SimpleAudioSource.h"
#include "benchmark/ToneFileRendering.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/IOTempFiles.h"

#include <chrono>

namespace {

// "slow vibrato ascending": an ascending scale from A2 with a 5 Hz vibrato of 50 cents, twelve
// harmonics and a vowel's resonances, breath noise 10 %.
const char* const slowVibratoPreset = R"(
<ToneGeneratorOptions name="slow vibrato ascending" readOnly="false" isDefault="false" description="ascending scale with continuous pitch" category="Basic Waveforms" waveformType="0" fundamentalType="4" duration="7.0" addToEndOfFile="true" fundamentalFrom="110.0" fundamentalTo="220.0" returnToStart="false" limitToOneOctave="true" transitionFraction="50.0" breathiness="10.0" overtoneNumberType="1" numHarmonics="12" maxHarmonicFrequency="24000" overtoneSpacingType="0" addFactor="1.0" lacunarity="2.0" overtoneAmplitudeType="2" harmonicAmplitudeDelta="-6.0" applyFormantFilter="true" magnitudeType="0" fromMagnitude="0.0" toMagnitude="-100.0" normalizationInterval="0.25" compressDynamicRange="false" selectedModifier="4" releaseVersion="7">
  <DefaultNode timeFraction="0.0" smoothness="20.0" color="0">
    <Filters>
      <Filter enabled="true" frequency="573.0" bandwidth="53.0"/>
      <Filter enabled="true" frequency="2165.0" bandwidth="97.0"/>
      <Filter enabled="true" frequency="2500.0" bandwidth="109.0"/>
      <Filter enabled="true" frequency="2700.0" bandwidth="117.0"/>
      <Filter enabled="true" frequency="2900.0" bandwidth="125.0"/>
      <Filter enabled="false" frequency="3500.0" bandwidth="150.0"/>
    </Filters>
  </DefaultNode>
  <SineWaveParams>
    <SineWaveParam enabled="true" frequency="5.0" amplitude="50.0" target="0"/>
  </SineWaveParams>
  <GradientParams>
    <GradientParam enabled="true" type="0" returnToStart="false" isLog="true" from="100.0" to="50.118723362727224" stepSize="0.0" target="1"/>
    <GradientParam enabled="true" type="0" returnToStart="false" isLog="false" from="100.0" to="70.0" stepSize="0.0" target="2"/>
    <GradientParam enabled="true" type="1" returnToStart="false" isLog="false" from="50.0" to="100.0" stepSize="0.0" target="3"/>
  </GradientParams>
</ToneGeneratorOptions>)";

} // namespace

Options::ToneGeneratorOptions CpuBenchmark::vibratoTestOptions(bool applyFormantFilter, double duration)
{
    Options::ToneGeneratorOptions options;
    options.loadFromString(slowVibratoPreset);
    options.applyFormantFilter = applyFormantFilter;
    options.duration = duration;
    return options;
}

const Options::ToneGeneratorOptions& CpuBenchmark::fftTestOptions()
{
    static const Options::ToneGeneratorOptions options = [] {
        Options::ToneGeneratorOptions o;
        const FrequencyConverter& notes = FrequencyConverter::getStandardInstance();
        o.setFundamentalFrom(notes.roundToNoteFrequency(16.0));
        o.setFundamentalTo(notes.roundToNoteFrequency(8372.0));
        o.waveformType = 0;
        o.fundamentalType = 10;
        o.magnitudeType = 2;
        o.breathiness = 0.0;
        o.NoiseParams[0].enabled = true;
        Options::GradientParam& gradient = o.GradientParams[1];
        gradient.enabled = true;
        gradient.type = 0;
        gradient.isLog = false;
        gradient.from = 10.0;
        gradient.to = 50.0;
        o.overtoneNumberType = 1;
        o.harmonicAmplitudeDelta = -3.0;
        o.duration = 600.0;
        o.fadeTime = 0.002;
        return o;
    }();
    return options;
}

QString CpuBenchmark::defaultTestPath(const char* name)
{
    const QString folder = outputFolder.isEmpty() ? IO::privateTempPath() : outputFolder;
    return IO::withTrailingSlash(folder) + name;
}

void CpuBenchmark::prepareTestSource(bool vibrato)
{
    Options::ToneGeneratorOptions settings =
        vibrato ? vibratoTestOptions(true, vibratoTestSeconds) : fftTestOptions();
    if (!vibrato)
        settings.duration = fftTestSeconds;
    QString& path = vibrato ? slowVibratoFile : fftFile;
    bool inTempFolder = false;
    if (path.isEmpty()) {
        path = defaultTestPath(vibrato ? "slowRisingPitchTestFile.wav" : "fftTestFile.wav");
        inTempFolder = outputFolder.isEmpty();
    }
    if (IO::fileExists(path)) {
        client->print(QString("Loading existing file '%1'.\n").arg(path));
    } else {
        client->print(QString("Generating new test file '%1' ...\n").arg(path));
        aligned_vector<float> samples;
        FileMarkerData markers;
        const double ms = renderToneToFile(settings, samples, vibrato ? 0 : 1024, path.toUtf8().constData(), sampleRate,
                                           0, &markers, nullptr, false, generatorListener);
        if (inTempFolder)
            generatedTempFiles.push_back(path);
        client->print(QString("Generated %1 s of sound in %2 s (Speed: %3x)\n")
                          .arg(BenchmarkText::general(settings.duration), BenchmarkText::general(ms / 1000.0), BenchmarkText::general(settings.duration * 1000.0 / ms)));
    }
    auto source = std::make_unique<SimpleAudioSource>();
    source->load(path);
    testSource = std::move(source);
}

double CpuBenchmark::timeSourceRead(PlaybackDataSource* source)
{
    const int frames = source->getFrameCount();
    aligned_vector<float> buffer(size_t(frames > 0 ? frames : 0));
    const auto t0 = std::chrono::steady_clock::now();
    source->readFrames(buffer.data(), 0, frames, true, false);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}
