// The pitch track's accuracy on the shared test signals with ground truth (../shared/signals beside
// the checkout): the pitch cache at the default settings over glide, vibrato, scale and noisy, each
// track scored by the shared scorer. The bounds hold the figures the analysis reaches now, with a
// small margin, so that a change made for speed cannot quietly cost accuracy: median cents error,
// octave errors, gross errors, raw pitch accuracy, voicing recall and voicing false alarms.
#include "../common/MissingService.h"
#include "../common/TestMain.h"
#include "../fakes/MemorySampleSource.h"
#include "Engine/analysis/PitchCache.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/VibratoDisplaySettings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace PitchAccuracySharedSignalsTests {

// The scorer's metrics plus the octave errors counted as the bench's comparison table counts them:
// frames voiced in both whose error lies within 100 cents of a whole number of octaves.
constexpr const char* scoreScript = R"(
import json, math, sys
sys.path.insert(0, sys.argv[1])
import numpy as np
import score
gt = score.read_gt(sys.argv[2])
track = score.read_track(sys.argv[3])
m, (t, f, mv, both) = score.metrics(gt, track)
_, _, fgt = score.align(gt, t, 0.05)
cents = 1200 * np.log2(f[both] / fgt[both])
k = np.round(np.abs(cents) / 1200)
m['octave'] = int(((k >= 1) & (np.abs(np.abs(cents) - 1200 * k) < 100)).sum())
print(json.dumps({key: (None if isinstance(v, float) and math.isnan(v) else v) for key, v in m.items()}))
)";

QString signalsFolder()
{
    const QByteArray fromEnvironment = qgetenv("LUMAREL_SIGNALS");
    return fromEnvironment.isEmpty() ? QString::fromUtf8(TestEnv::sourcePath("../shared/signals"))
                                     : QString::fromUtf8(fromEnvironment);
}

// A 16-bit PCM mono WAV as the generator writes it, scaled as the sound-file layer reads it.
std::optional<std::vector<float>> readPcm16Mono(const QString& path, int& rate)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto le32 = [&](qsizetype at) {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
    };
    if (bytes.size() < 44 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return std::nullopt;
    bool mono16 = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const qsizetype length = le32(at + 4);
        if (std::memcmp(b + at, "fmt ", 4) == 0 && length >= 16) {
            mono16 = (b[at + 8] | b[at + 9] << 8) == 1 && (b[at + 10] | b[at + 11] << 8) == 1
                && (b[at + 22] | b[at + 23] << 8) == 16;
            rate = static_cast<int>(le32(at + 12));
        } else if (std::memcmp(b + at, "data", 4) == 0 && mono16) {
            const qsizetype count = std::min(length, bytes.size() - at - 8) / 2;
            std::vector<float> samples(static_cast<size_t>(count));
            for (qsizetype i = 0; i < count; ++i) {
                int16_t v = 0;
                std::memcpy(&v, b + at + 8 + 2 * i, 2);
                samples[static_cast<size_t>(i)] = v / 32768.0f;
            }
            return samples;
        }
        at += 8 + length + (length & 1);
    }
    return std::nullopt;
}

// The pitch cache's track at the default settings, one line per slice at the centre of its pitch
// block (as the bench's pitch tool writes it).
bool writeTrack(const std::vector<float>& samples, int rate, const QString& path)
{
    MemorySampleSource source(samples, rate);
    PitchCache cache(&source, 2, nullptr);
    cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
    cache.recompute(false);
    cache.waitForWorkers();
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    out.write("time_s,f0_hz\n");
    const PitchTrack& track = cache.getTrack();
    for (int i = 0; i < track.size(); ++i) {
        const double t = (static_cast<double>(i) * cache.getHop() - cache.getWindowLength() / 2.0) / rate;
        if (t < 0.0)
            continue;
        char line[64];
        std::snprintf(line, sizeof line, "%.5f,%.4f\n", t, static_cast<double>(track.pitch[static_cast<size_t>(i)]));
        out.write(line);
    }
    return true;
}

struct Bounds
{
    const char* signal;
    double maxMedianCents; // MedAE over frames voiced in both
    int maxOctaveErrors;
    double maxGrossErrors; // GPE: share of frames off by more than 20 %
    double minPitchAccuracy; // RPA: share of voiced frames voiced and within 50 cents
    double minVoicingRecall;
    double maxFalseAlarms; // VFA: share of unvoiced frames called voiced (-1: none to score)
};

// Today's figures: glide 0.090 cents, vibrato 0.498, scale 0.0025, noisy (10 dB SNR) 3.31; no
// octave or gross error, every voiced frame found and within 50 cents, no false alarm in the
// unvoiced gap of vibrato and noisy (40 frames each: one false alarm is 0.025).
constexpr Bounds bounds[] = {
    {"glide", 0.10, 0, 0.0, 0.995, 0.995, -1.0},
    {"vibrato", 0.55, 0, 0.0, 0.995, 0.995, 0.0},
    {"scale", 0.005, 0, 0.0, 0.995, 0.995, -1.0},
    {"noisy", 3.6, 0, 0.0, 0.995, 0.995, 0.0},
};

TEST(PitchAccuracySharedSignals, TheDefaultAnalysisKeepsItsFiguresOnEverySignal)
{
    const QString signalDir = signalsFolder();
    const QString work = TestEnv::makeTempDir(QStringLiteral("signals"));
    QProcess generator;
    generator.start(QStringLiteral("/usr/bin/python3"), {signalDir + QStringLiteral("/gen_signals.py"), work});
    if (!generator.waitForFinished(180000) || generator.exitCode() != 0
        || !QFile::exists(work + QStringLiteral("/vibrato.wav"))) {
        const std::string why = "the shared signal generator did not run (" + signalDir.toStdString()
            + ", python3-numpy): " + generator.readAllStandardError().toStdString();
        SKIP_OR_FAIL_WITHOUT("the shared signal generator (python3-numpy)") << why;
    }

    for (const Bounds& b : bounds) {
        SCOPED_TRACE(b.signal);
        const QString name = QString::fromLatin1(b.signal);
        int rate = 0;
        const std::optional<std::vector<float>> samples = readPcm16Mono(work + QLatin1Char('/') + name + QStringLiteral(".wav"), rate);
        ASSERT_TRUE(samples.has_value());
        ASSERT_EQ(rate, 44100);
        const QString trackPath = work + QLatin1Char('/') + name + QStringLiteral(".track.csv");
        ASSERT_TRUE(writeTrack(*samples, rate, trackPath));

        QProcess scorer;
        scorer.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromLatin1(scoreScript), signalDir,
                      work + QLatin1Char('/') + name + QStringLiteral(".csv"), trackPath});
        ASSERT_TRUE(scorer.waitForFinished(120000));
        ASSERT_EQ(scorer.exitCode(), 0) << scorer.readAllStandardError().toStdString();
        const QByteArray output = scorer.readAllStandardOutput();
        const QJsonObject m = QJsonDocument::fromJson(output).object();
        ASSERT_FALSE(m.isEmpty()) << output.toStdString();

        EXPECT_LE(m[QStringLiteral("MedAE")].toDouble(1e9), b.maxMedianCents);
        EXPECT_LE(m[QStringLiteral("octave")].toInt(1 << 30), b.maxOctaveErrors);
        EXPECT_LE(m[QStringLiteral("GPE")].toDouble(1.0), b.maxGrossErrors);
        EXPECT_GE(m[QStringLiteral("RPA")].toDouble(0.0), b.minPitchAccuracy);
        EXPECT_GE(m[QStringLiteral("VR")].toDouble(0.0), b.minVoicingRecall);
        if (b.maxFalseAlarms >= 0.0) {
            EXPECT_GT(m[QStringLiteral("n_u")].toInt(0), 0) << "the signal has unvoiced frames to score";
            EXPECT_LE(m[QStringLiteral("VFA")].toDouble(1.0), b.maxFalseAlarms);
        }
        std::printf("%s: %s\n", b.signal, output.trimmed().constData());
    }
}

} // namespace PitchAccuracySharedSignalsTests
