#include "Engine/generator/TestSignals.h"

#include "Engine/filestore/FileManagerCreator.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/generator/PitchStepCurve.h"
#include "Engine/generator/SampleFiles.h"
#include "Engine/generator/SoundGenerator.h"
#include "Engine/generator/SoundGeneratorJob.h"
#include "Engine/settings/NoteLabelFormat.h"
#include "core/IOFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace TestSignals {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

long long roundCount(double seconds, double rate)
{
    return std::max(0LL, std::llround(seconds * rate));
}

void announce(const std::string& path)
{
    std::printf("created %s\n", path.c_str());
}

// Opens `path` for writing; false (nothing written) when it cannot be opened.
bool openForWriting(SoundFile& file, const std::string& path, int format, int channels, int rate)
{
    IO::createParentFolder(path.c_str());
    file.info.format = format;
    file.info.channels = channels;
    file.info.samplerate = rate;
    return file.open(path, SFM_WRITE);
}

void writeDoubles(const std::string& path, int format, int channels, int rate, const std::vector<double>& samples)
{
    SoundFile file;
    if (!openForWriting(file, path, format, channels, rate))
        return;
    sf_writef_double(file.handle, samples.data(), static_cast<sf_count_t>(samples.size() / size_t(channels)));
}

void scaleToPeak(std::vector<double>& v, double peak)
{
    double largest = 0.0;
    for (double x : v)
        largest = std::max(largest, std::fabs(x));
    if (largest > 0.0)
        for (double& x : v)
            x *= peak / largest;
}

// Fixed-point text with "." whatever the locale.
std::string fixed(double value, int decimals)
{
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

} // namespace

void writeToneFile(const std::string& path, int wavSubtype, int rate, double magnitude, double f, double seconds)
{
    if (IO::fileExists(path))
        return;
    std::vector<double> v(static_cast<size_t>(roundCount(seconds, rate)));
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = magnitude * std::cos(twoPi * f / rate * double(i));
    SoundFile file;
    if (!openForWriting(file, path, wavSubtype | SF_FORMAT_WAV, 1, rate))
        return;
    sf_writef_double(file.handle, v.data(), static_cast<sf_count_t>(v.size()));
    file.close(false);
    announce(path);
}

void writeTwoToneFile(const std::string& path, int format, int rate, double magnitude, double f, double seconds)
{
    if (IO::fileExists(path))
        return;
    SoundFile file;
    if (!openForWriting(file, path, format, 2, rate))
        return;
    constexpr long long block = 256000;
    const long long wanted = roundCount(seconds, rate);
    std::vector<double> frames(2 * block);
    long long i = 0;
    do {
        for (long long k = 0; k < block; ++k, ++i) {
            frames[size_t(2 * k)] = magnitude * std::cos(twoPi * f / rate * double(i));
            frames[size_t(2 * k + 1)] = magnitude * std::cos(twoPi * 1.5 * f / rate * double(i));
        }
        sf_writef_double(file.handle, frames.data(), block);
    } while (i < wanted);
    file.close(false);
    announce(path);
}

void writeMonoFlac16(const std::string& path, int rate, const std::vector<double>& samples)
{
    writeFlac16(path, rate, samples, 1);
    registerFileManagerCreator();
}

void writeFlac16Float(const std::string& path, int rate, const std::vector<float>& samples, int channels)
{
    SoundFile file;
    if (!openForWriting(file, path, flac16, channels, rate))
        return;
    sf_writef_float(file.handle, samples.data(), static_cast<sf_count_t>(samples.size() / size_t(channels)));
}

void writeClickTrackWithTone(const std::string& path, double b, double f, double seconds, double toneFrequency,
                             double toneAmplitude)
{
    constexpr int rate = 44100;
    std::vector<double> v;
    fillClickTrack(rate, b, v, f, seconds);
    if (toneFrequency > 0.0 && toneAmplitude > 0.0)
        for (size_t i = 0; i < v.size(); ++i)
            v[i] += toneAmplitude * std::sin(twoPi * toneFrequency / rate * double(i));
    writeFlac16(path, rate, v, 1);
}

void writeHarmonicPartialsFile(const std::string& path, int rate, int count, int format, int rangeDb, bool chirps,
                               double f0)
{
    const size_t n = static_cast<size_t>(30) * size_t(rate);
    std::vector<double> mix(n, 0.0);
    for (int k = 0; k < count; ++k) {
        const double gain = std::pow(10.0, (-double(k) * rangeDb / count) / 20.0);
        const double frequency = (k + 1) * f0;
        std::printf("%sHz: %s decibel\n", fixed(frequency, 3).c_str(), fixed(20.0 * std::log10(gain), 6).c_str());
        const double phase = 3.1 * k / count;
        for (size_t i = 0; i < n; ++i)
            mix[i] += gain * std::cos(twoPi * frequency / rate * double(i) + phase);
    }
    int partials = count;
    if (chirps) {
        for (size_t i = 0; i < n; ++i) {
            const double up = 0.8 * std::sin(std::numbers::pi / 2.0 * double(i) * double(i) / double(n));
            const double j = double(n - 1 - i);
            mix[i] += up + 0.8 * std::sin(std::numbers::pi / 2.0 * j * j / double(n));
        }
        partials += 2;
    }
    if (partials > 0)
        for (double& x : mix)
            x /= partials;
    scaleToPeak(mix, 1.0);
    writeDoubles(path, format, 1, rate, mix);
}

void writeHarmonicSeriesFile(const std::string& path, int rate, int count, int format, double f0)
{
    if (IO::fileExists(path) || !(f0 > 0.0))
        return;
    const int limit = static_cast<int>(std::floor(0.5 * rate / f0));
    const int p = count <= 0 ? limit : std::min(count, limit);
    const size_t n = static_cast<size_t>(30) * size_t(rate);
    std::vector<double> v(n, 0.0);
    for (int k = 1; k <= p; ++k)
        for (size_t i = 0; i < n; ++i)
            v[i] += std::sin(twoPi * k * f0 / rate * double(i)) / p;
    writeDoubles(path, format, 1, rate, v);
    announce(path);
}

void writeVibratoPartialsFile(const std::string& path, int rate, int count, double f, double vibratoRate)
{
    const size_t n = static_cast<size_t>(20) * size_t(rate);
    const double hi = f * 1.029302236643492;
    const double lo = f * 0.9715319411536059;
    std::vector<double> mix(n, 0.0);
    std::vector<double> theta(size_t(std::max(count, 0)) + 1, 0.0);
    double psi = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double frequency = (hi + lo) / 2.0 + (hi - lo) / 2.0 * std::sin(psi);
        for (int k = 1; k <= count; ++k) {
            mix[i] += std::sin(theta[size_t(k)]);
            theta[size_t(k)] += k * frequency * twoPi / rate;
        }
        psi += vibratoRate * twoPi / rate;
    }
    if (count > 0)
        for (double& x : mix)
            x /= count;
    scaleToPeak(mix, 0.8912509381337456);
    writeDoubles(path, wavFloat, 1, rate, mix);
}

void writeToneProfileFile(const std::string& path, const std::string& profileXml)
{
    if (IO::fileExists(path))
        return;
    Options::ToneGeneratorOptions profile;
    profile.loadFromString(profileXml.c_str());
    SoundGenerator generator;
    SoundGeneratorJob job(&generator, false);
    job.start(profile, 0, 44100.0);
    SoundFile file;
    if (!openForWriting(file, path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100))
        return;
    for (unsigned n; (n = job.generateNextBlock(nullptr)) > 0;)
        sf_writef_float(file.handle, job.getOutput(), n);
}

double smoothSawtooth(double u, double delta)
{
    const double t = 1.0 - 2.0 * std::acos((1.0 - delta) * std::sin(twoPi * (2.0 * u - 1.0) / 4.0)) / std::numbers::pi;
    const double q = 2.0 * std::atan(std::sin(std::numbers::pi * u) / delta) / std::numbers::pi;
    return (1.0 - t * q) / 2.0 - 0.5;
}

void writeSmoothSawtoothGlide(const std::string& path, int rate, int seconds, double start, double end)
{
    if (IO::fileExists(path))
        return;
    const size_t n = size_t(rate) * size_t(std::max(seconds, 0));
    std::vector<double> v(n);
    double u = 0.0;
    double increment = start / rate;
    const double growth = end == 0.0 || n == 0 ? 0.0 : (end / rate - start / rate) / double(n);
    for (size_t i = 0; i < n; ++i) {
        v[i] = smoothSawtooth(u, 0.01);
        u += increment;
        increment += growth;
    }
    writeFlac16(path, rate, v, 1);
    announce(path);
}

void fillDelayedSawtoothPair(int rate, int seconds, std::vector<float>& v, double f, double delayMs)
{
    const size_t n = size_t(rate) * size_t(std::max(seconds, 0));
    v.assign(2 * n, 0.0f);
    const double d = std::trunc(rate / 1000.0 * delayMs) * f / rate;
    for (size_t i = 0; i < n; ++i) {
        const double u = double(i) * f / rate;
        v[2 * i] = float(0.8 * (0.25 * std::sin(twoPi * u) + 0.5 * std::sin(2 * twoPi * u) + std::sin(3 * twoPi * u) / 5 +
                                std::sin(4 * twoPi * u) / 6));
        v[2 * i + 1] = float(smoothSawtooth(u + d, 0.05));
    }
}

void writeDelayedSawtoothPair(const std::string& path, int rate, int seconds, double f, double delayMs)
{
    std::vector<float> v;
    fillDelayedSawtoothPair(rate, seconds, v, f, delayMs);
    writeFlac16Float(path, rate, v, 2);
}

void writeSawtoothFile(const std::string& path, int rate, int seconds, double f)
{
    const size_t n = size_t(rate) * size_t(std::max(seconds, 0));
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        v[i] = 2.0 * (t * f - std::floor(t * f + 0.5));
    }
    writeFlac16(path, rate, v, 1);
}

void writeStepMelodyFile(const std::string& path, int format, bool stereo, int rate, int startDb, int endDb,
                         double seconds, double from, double to, int depthDb, int steps)
{
    const int channels = stereo ? 2 : 1;
    SoundFile file;
    if (!openForWriting(file, path, format, channels, rate))
        return;
    const long long n = static_cast<long long>(seconds * rate);
    PitchStepCurve melody;
    melody.build(static_cast<int>(n), false, 2, nullptr, from, to, 20.0);
    PitchStepCurve::Cursor cursor;
    const double s = std::min(startDb, 0);
    const double e = endDb <= s ? endDb : -42.0;
    const double octaves = std::log2(to / from);
    const auto frequencyAt = [&](double position) { return from * std::exp2(position / steps * octaves); };
    constexpr size_t blockFrames = 8096;
    std::vector<double> block;
    block.reserve(blockFrames * size_t(channels));
    double phaseLeft = 0.0, phaseRight = 0.0;
    for (long long j = 0; j < n; ++j) {
        const double c = melody.next(cursor);
        const double x = 1.0 - double(j) / double(n);
        const double level = s - (s - e) * (1.0 - x * x);
        const double gain = std::pow(10.0, (level + depthDb * std::sin(twoPi * 2.0 * double(j) / rate)) / 20.0);
        block.push_back(gain * std::sin(phaseLeft));
        if (stereo)
            block.push_back(gain * std::sin(phaseRight));
        phaseLeft += twoPi / rate * frequencyAt(c / 100.0);
        phaseRight += twoPi / rate * frequencyAt(steps - c / 100.0);
        if (block.size() == blockFrames * size_t(channels)) {
            sf_writef_double(file.handle, block.data(), static_cast<sf_count_t>(blockFrames));
            block.clear();
        }
    }
    if (!block.empty())
        sf_writef_double(file.handle, block.data(), static_cast<sf_count_t>(block.size() / size_t(channels)));
}

namespace {

// C2 and C#8 of the equal-tempered scale at A4 = 440 Hz: 73 semitones apart.
const double c2 = 440.0 * std::exp2((36 - 69) / 12.0);
const double cSharp8 = 440.0 * std::exp2((109 - 69) / 12.0);
constexpr int semitoneSteps = 73;

} // namespace

void writeDefaultStepMelodyFile(const std::string& path, int rate, double seconds)
{
    if (IO::fileExists(path))
        return;
    writeStepMelodyFile(path, wavFloat, true, rate, -3, -42, seconds, c2, cSharp8, 5, semitoneSteps);
    registerFileManagerCreator();
}

void writeStepMelodyFileIfMissing(const std::string& path, int format, bool stereo, int rate, int startDb, int endDb,
                                  double seconds, int depthDb)
{
    if (IO::fileExists(path))
        return;
    writeStepMelodyFile(path, format, stereo, rate, startDb, endDb, seconds, c2, cSharp8, depthDb, semitoneSteps);
    registerFileManagerCreator();
}

void fillTone(int rate, std::vector<double>& v, double magnitude, double seconds, double f)
{
    v.assign(static_cast<size_t>(std::max(0.0, std::trunc(seconds * rate))), 0.0);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = magnitude * std::cos(twoPi * f / rate * double(i));
}

void fillGlide(int rate, std::vector<double>& v, double amplitude, double seconds, double from, double to)
{
    const size_t n = static_cast<size_t>(std::max(0.0, std::trunc(seconds * rate)));
    v.assign(n, 0.0);
    double phi = 0.0;
    for (size_t i = 0; i < n; ++i) {
        v[i] = amplitude * std::sin(phi);
        phi += (from + (to - from) * double(i) / double(n)) * twoPi / rate;
    }
}

void fillClickBurst(int count, std::vector<double>& v, size_t start, double amplitude, double phaseStep)
{
    double phi = 0.0;
    size_t pos = start;
    for (int j = 0; j < count && pos < v.size(); ++j, ++pos) {
        v[pos] = amplitude * std::sin(phi);
        phi += phaseStep;
    }
    if (pos == start || pos >= v.size())
        return;
    const double last = v[pos - 1];
    for (; pos < v.size(); ++pos) {
        const double y = amplitude * std::sin(phi);
        if (y * last < 0.0)
            break;
        v[pos] = y;
        phi += phaseStep;
    }
}

void fillClickTrack(int rate, double b, std::vector<double>& v, double f, double seconds)
{
    v.assign(static_cast<size_t>(roundCount(seconds, rate)), 0.0);
    const long long beats = std::llround(b * seconds);
    const long long wholeF = std::max(1LL, std::llround(f));
    const long long perBeat = std::max(1LL, std::llround(b));
    const long long period = rate / wholeF;
    const long long samplesPerBeat = period * (wholeF / perBeat);
    for (long long k = 0; k < beats; ++k) {
        const double m = k % perBeat == 0 ? 21.0 : 14.0;
        const long long start = k * samplesPerBeat;
        for (long long j = 0; j < period && start + j < static_cast<long long>(v.size()); ++j)
            v[size_t(start + j)] = 0.9 * std::sin(twoPi * m * f / rate * double(j));
    }
}

std::string toneLabelText(const ToneDescription& tone)
{
    if (tone.noteLabel) {
        char label[noteLabelBufferSize];
        const int length = formatNoteLabel(false, true, false, 0, label, false, static_cast<float>(tone.frequency),
                                           0.0f, -1);
        return std::string(label, static_cast<size_t>(std::max(length, 0))) + "\r\n";
    }
    std::string text;
    if (tone.level <= 0.0)
        text += std::to_string(std::lround(tone.level)) + " dB\r\n";
    if (tone.frequency > 0.0)
        text += fixed(tone.frequency, 2) + " Hz\r\n";
    return text;
}

} // namespace TestSignals
