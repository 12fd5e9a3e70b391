// The sample library's media: voice-like harmonic signals shaped by three formants, a click track
// and an EGG-like contact signal, written as 16-bit FLAC; and the catalogue filled from them.
#include "Engine/generator/SampleMedia.h"

#include "Engine/filestore/SoundFile.h"
#include "Engine/generator/SampleFiles.h"
#include "core/IOFileContents.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace SampleMedia_detail {

using namespace SampleMedia;

constexpr double twoPi = 2.0 * std::numbers::pi;

struct Formant
{
    double hz;
    double bandwidth;
    double gain;
};
using Vowel = std::array<Formant, 3>;

// Formants of a male singing voice, roughly.
constexpr Vowel vowelA{{{700.0, 110.0, 1.0}, {1150.0, 120.0, 0.6}, {2700.0, 200.0, 0.25}}};
constexpr Vowel vowelO{{{450.0, 90.0, 1.0}, {800.0, 100.0, 0.5}, {2800.0, 200.0, 0.15}}};
constexpr Vowel vowelI{{{290.0, 70.0, 1.0}, {2250.0, 150.0, 0.4}, {3000.0, 200.0, 0.3}}};

double midiHz(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

double centsToRatio(double cents)
{
    return std::pow(2.0, cents / 1200.0);
}

// The amplitude of a harmonic at `hz`: a falling source (1/k) through the vowel's resonances,
// over a floor that keeps the lowest harmonics audible between the formants.
double harmonicAmplitude(double hz, int k, const Vowel& vowel)
{
    double resonance = 0.15;
    for (const Formant& f : vowel) {
        const double x = (hz - f.hz) / (0.5 * f.bandwidth);
        resonance += f.gain / std::sqrt(1.0 + x * x);
    }
    return resonance / k;
}

// Per-sample fundamental; returns the glottal phase in cycles (its whole part counts cycles).
std::vector<double> phaseOf(const std::vector<double>& f0)
{
    std::vector<double> phase(f0.size());
    double cycles = 0.0;
    for (size_t i = 0; i < f0.size(); ++i) {
        phase[i] = cycles;
        cycles += f0[i] / sampleRate;
    }
    return phase;
}

// The voice-like signal of the phase and fundamental curves: harmonics up to 5 kHz.
std::vector<double> voice(const std::vector<double>& f0, const std::vector<double>& phase, const Vowel& vowel)
{
    std::vector<double> out(f0.size(), 0.0);
    for (size_t i = 0; i < f0.size(); ++i) {
        double sum = 0.0;
        for (int k = 1; k * f0[i] < 5000.0; ++k)
            sum += harmonicAmplitude(k * f0[i], k, vowel) * std::sin(twoPi * k * phase[i]);
        out[i] = sum;
    }
    return out;
}

// Scales to `peak` and fades both ends in and out with a raised cosine.
void finish(std::vector<double>& v)
{
    double top = 0.0;
    for (double s : v)
        top = std::max(top, std::abs(s));
    const size_t fade = size_t(std::lround(fadeSeconds * sampleRate));
    for (size_t i = 0; i < v.size(); ++i) {
        double gain = top > 0.0 ? peak / top : 0.0;
        const size_t fromEnd = v.size() - 1 - i;
        const size_t edge = std::min(i, fromEnd);
        if (edge < fade)
            gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * double(edge) / double(fade));
        v[i] *= gain;
    }
}

std::vector<double> curve(double seconds, const std::function<double(double)>& hzAt)
{
    std::vector<double> f0(size_t(std::lround(seconds * sampleRate)));
    for (size_t i = 0; i < f0.size(); ++i)
        f0[i] = hzAt(double(i) / sampleRate);
    return f0;
}

bool writeMono(const std::string& path, const std::vector<double>& f0, const Vowel& vowel)
{
    std::vector<double> v = voice(f0, phaseOf(f0), vowel);
    finish(v);
    writeFlac16(path, sampleRate, v, 1);
    return IO::fileExists(path);
}

bool writeVibrato(const std::string& path)
{
    return writeMono(path, curve(vibratoSeconds, [](double t) {
                         return vibratoCentreHz *
                                centsToRatio(vibratoExtentCents * std::sin(twoPi * vibratoRateHz * t));
                     }),
                     vowelA);
}

bool writeGlide(const std::string& path)
{
    const double cents = 1200.0 * std::log2(glideToHz / glideFromHz);
    return writeMono(path, curve(2.0 * glideHoldSeconds + glideRiseSeconds, [cents](double t) {
                         const double x = std::clamp((t - glideHoldSeconds) / glideRiseSeconds, 0.0, 1.0);
                         return glideFromHz * centsToRatio(cents * x);
                     }),
                     vowelA);
}

bool writeScale(const std::string& path)
{
    const std::vector<int> notes = scaleNotes();
    return writeMono(path, curve(scaleNoteSeconds * double(notes.size()), [&notes](double t) {
                         const size_t n = std::min(notes.size() - 1, size_t(t / scaleNoteSeconds));
                         const double into = t - double(n) * scaleNoteSeconds;
                         if (n == 0 || into >= scaleSlideSeconds)
                             return midiHz(notes[n]);
                         const double from = notes[n - 1] * 100.0;
                         const double to = notes[n] * 100.0;
                         return midiHz(69) * centsToRatio(from + (to - from) * into / scaleSlideSeconds - 6900.0);
                     }),
                     vowelO);
}

bool writeEgg(const std::string& path)
{
    const std::vector<double> f0 = curve(eggSeconds, [](double) { return eggF0Hz; });
    const std::vector<double> phase = phaseOf(f0);
    std::vector<double> left = voice(f0, phase, vowelI);
    std::vector<double> right(f0.size());
    for (size_t i = 0; i < f0.size(); ++i)
        right[i] = eggContact(phase[i] - std::floor(phase[i])) - 0.5;
    finish(left);
    finish(right);
    std::vector<double> interleaved(2 * f0.size());
    for (size_t i = 0; i < f0.size(); ++i) {
        interleaved[2 * i] = left[i];
        interleaved[2 * i + 1] = right[i];
    }
    writeFlac16(path, sampleRate, interleaved, 2);
    return IO::fileExists(path);
}

bool writeClicks(const std::string& path)
{
    writeClickTrack(path, 0.01, clickSeconds);
    return IO::fileExists(path);
}

QJsonObject withValue(QJsonObject object, const QString& key, const QJsonValue& value)
{
    object[key] = value;
    return object;
}

} // namespace SampleMedia_detail

namespace SampleMedia {

std::vector<int> scaleNotes()
{
    return {60, 62, 64, 65, 67, 69, 71, 72};
}

std::vector<std::string> ids()
{
    return {"vowel_a_vibrato", "glide_g3_g4", "scale_c4_major", "click_track_latency", "vowel_i_egg"};
}

double eggContact(double p)
{
    constexpr double closing = 0.1; // the folds meet quickly...
    constexpr double opening = 0.4; // ...and part more slowly; open for the rest of the cycle
    if (p < 0.0 || p >= closing + opening)
        return 0.0;
    if (p < closing)
        return 0.5 - 0.5 * std::cos(std::numbers::pi * p / closing);
    return 0.5 + 0.5 * std::cos(std::numbers::pi * (p - closing) / opening);
}

bool write(const std::string& id, const std::string& path)
{
    using namespace SampleMedia_detail;
    if (id == "vowel_a_vibrato")
        return writeVibrato(path);
    if (id == "glide_g3_g4")
        return writeGlide(path);
    if (id == "scale_c4_major")
        return writeScale(path);
    if (id == "click_track_latency")
        return writeClicks(path);
    if (id == "vowel_i_egg")
        return writeEgg(path);
    return false;
}

bool writeCatalog(const QString& templatePath, const QString& folder, const QString& outPath, QString* error)
{
    using SampleMedia_detail::withValue;
    auto fail = [error](const QString& text) {
        if (error != nullptr)
            *error = text;
        return false;
    };
    QFile in(templatePath);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(templatePath));
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &parse);
    if (!document.isObject())
        return fail(QStringLiteral("%1: %2").arg(templatePath, parse.errorString()));
    QJsonObject root = document.object();
    QJsonArray samples;
    for (const QJsonValue& value : root[QStringLiteral("samples")].toArray()) {
        QJsonObject entry = value.toObject();
        const QString id = entry[QStringLiteral("id")].toString();
        QJsonObject media = entry[QStringLiteral("media")].toObject();
        // The file name alone, as the library keeps it.
        const QString name = QFileInfo(QUrl(media[QStringLiteral("url")].toString()).path()).fileName();
        if (name.isEmpty())
            return fail(QStringLiteral("%1 has no media file name").arg(id));
        const QString path = IO::withTrailingSlash(folder) + name;
        QFile::remove(path);
        if (!write(id.toStdString(), path.toStdString()))
            return fail(QStringLiteral("%1: no writer, or %2 could not be written").arg(id, path));
        SoundFile file;
        if (!file.open(path, SFM_READ) || file.info.samplerate <= 0)
            return fail(QStringLiteral("%1 does not read back").arg(path));
        const double seconds = double(file.info.frames) / file.info.samplerate;
        file.close(false);
        media = withValue(media, QStringLiteral("bytes"), double(QFileInfo(path).size()));
        media = withValue(media, QStringLiteral("sha256"), IO::fileSha256Hex(path));
        entry[QStringLiteral("media")] = media;
        entry[QStringLiteral("durationSec")] = seconds;
        samples.append(entry);
    }
    root[QStringLiteral("samples")] = samples;
    QDir().mkpath(QFileInfo(outPath).absolutePath());
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0 ||
        !out.commit())
        return fail(QStringLiteral("cannot write %1").arg(outPath));
    return true;
}

} // namespace SampleMedia
