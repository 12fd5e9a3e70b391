// A sound saved in another format or at another rate opens as the same sound at the same time:
// the shared vibrato signal (../shared/signals beside the checkout; 220 Hz, 5.5 Hz vibrato of
// +-50 cents, unvoiced from 4.75 to 5.25 s) as WAV at 22.05, 44.1, 48 and 96 kHz and as MP3, Ogg
// and M4A made by ffmpeg, each opened as a document the way File > Open opens it (the file
// itself, or the decoded copy the media cache makes with ffmpeg or libsndfile). Each is held
// against the 44.1 kHz WAV opened the same way and against the signal's truth: the rate the
// document reports, its length, the unvoiced gap in its samples, and the program's own pitch
// track, column by column.
//
// One case per test process; each encodes only its own file.
#include "SessionTestSupport.h"

#include "Engine/analysis/PitchCache.h"
#include "common/SharedSignals.h"

#include <QtCore/qtestsupport_core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace FileSessionDecodedFormatsTests {

using namespace SessionTestSupport;

constexpr double signalSeconds = 10.0;
constexpr double gapStart = 4.75;
constexpr double gapEnd = 5.25;
constexpr int signalRate = 44100;

double truthPitch(double t)
{
    return 220.0 * std::pow(2.0, (50.0 / 1200.0) * std::sin(2.0 * M_PI * 5.5 * t));
}

bool truthVoiced(double t)
{
    return t < gapStart || t >= gapEnd;
}

// The signal's voicing edges and its ends, where an analysis window holds both sides: slices
// closer than this are not scored (as the shared scorer does).
bool nearAnEdge(double t)
{
    constexpr double guard = 0.05;
    for (const double edge : {0.0, gapStart, gapEnd, signalSeconds})
        if (std::abs(t - edge) < guard)
            return true;
    return false;
}

double cents(double f, double reference)
{
    return 1200.0 * std::log2(f / reference);
}

// Tolerances, and why:
// - Length: within 1 ms of the WAV's 10 s. Resampling only rounds the length to the new rate's
//   frames; what a decoder fails to drop is far more: the encoder delay before the sound (MP3:
//   576 + 529 frames, AAC: 1024 frames, 23-25 ms) and the padding that fills the last block after
//   it (up to a whole block: 1152 frames for MP3, 1024 for AAC).
// - Gap: each edge within 0.5 ms of the WAV's, and within 10 ms of the truth (the voicing is
//   faded in and out over 10 ms ramps; an edge is where the 5 ms level crosses -25 dBFS). Lossy
//   coding moves that crossing by hundredths of a millisecond; an offset the decoder left in is
//   12 ms and more.
// - Pitch: every scored slice voiced where the signal is voiced and unvoiced in the gap. A voiced
//   slice lies within `pitchToWavCents` of the WAV's track at the same time: 2 cents for a lossy
//   copy at 44.1 kHz, whose slices are the WAV's (today up to 0.6), 5 cents for a WAV at another
//   rate, whose analysis window and hop are rounded to that rate's frames and so see slightly
//   other stretches of the sound (today up to 3.5). And within `pitchToTruthCents` of the truth:
//   5 cents (the analysis itself, today up to 3 where the vibrato is steepest). A sound shifted in
//   time is off by up to 1.7 cents per millisecond there (2 pi 5.5 Hz 50 cents): 43 cents at an
//   MP3 decoder's delay.
struct Case
{
    const char* name;
    const char* file; // made of vibrato.wav by ffmpeg with `ffmpeg` ("vibrato.wav": the signal)
    std::vector<const char*> ffmpeg;
    int rate; // what the document reports
    double pitchToWavCents;
    double pitchToTruthCents;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// Where the level of the document's sound, over 5 ms, is below -25 dBFS between 4.5 and 5.5 s:
// the gap's noise is at -40 dBFS, the vowel at about -10.
struct Gap
{
    double start = -1.0;
    double end = -1.0;
};

Gap gapIn(FileManager& store)
{
    const int rate = store.getSampleRate();
    const int frames = store.getFrameCount();
    std::vector<float> samples(static_cast<size_t>(frames));
    store.readFrames(samples.data(), 0, frames, true, false);
    const int window = static_cast<int>(std::lround(0.005 * rate));
    std::vector<double> energy(samples.size() + 1, 0.0);
    for (size_t i = 0; i < samples.size(); ++i)
        energy[i + 1] = energy[i] + double(samples[i]) * samples[i];
    const double threshold = std::pow(10.0, -25.0 / 10.0) * window;
    Gap gap;
    const int first = static_cast<int>(4.5 * rate);
    const int last = std::min(static_cast<int>(5.5 * rate), frames - window);
    for (int i = first; i < last; ++i) {
        if (energy[size_t(i + window)] - energy[size_t(i)] >= threshold)
            continue;
        const double centre = (i + window / 2.0) / rate;
        if (gap.start < 0.0)
            gap.start = centre;
        gap.end = centre;
    }
    return gap;
}

class DecodedFormats : public SessionFixture, public ::testing::WithParamInterface<Case>
{
protected:
    // Waits until the document's pitch track is complete (the session hears of it and keeps its
    // cache files).
    bool pitchComplete(FileSession* session)
    {
        const std::string& path = session->getImplementation()->getPrimaryTrack()->getFilePath();
        const QString completed = QStringLiteral("Saving cached files for '%1'").arg(QString::fromStdString(path));
        return QTest::qWaitFor([&] { return logged(completed); }, 120000);
    }
};

TEST_P(DecodedFormats, OpenWithTheTimingAndThePitchOfTheWav)
{
    const Case& c = GetParam();
    std::string why;
    const QString kept = SharedSignals::keptOutput(QStringLiteral("vibrato.wav"), why);
    if (kept.isEmpty())
        SKIP_OR_FAIL_WITHOUT("the shared signal generator (python3-numpy)") << why;
    const QString wav = folder + QStringLiteral("/vibrato.wav");
    ASSERT_TRUE(QFile::copy(kept + QStringLiteral("/vibrato.wav"), wav));
    const QString file = folder + QLatin1Char('/') + QLatin1String(c.file);
    if (file != wav) {
        QStringList arguments;
        for (const char* argument : c.ffmpeg)
            arguments << QLatin1String(argument);
        ASSERT_TRUE(SharedSignals::convertWithFfmpeg(wav, file, arguments, why)) << why;
    }

    FileSession* reference = openDocument(wav.toStdString());
    FileSession* opened = file == wav ? reference : openDocument(file.toStdString());
    ASSERT_TRUE(pitchComplete(reference));
    ASSERT_TRUE(pitchComplete(opened));
    FileSessionImplementation& ref = *reference->getImplementation();
    FileSessionImplementation& doc = *opened->getImplementation();
    FileManager& store = *doc.getPrimaryTrack();

    // The rate and the length.
    ASSERT_EQ(ref.getSampleRate(), signalRate);
    ASSERT_EQ(ref.getPrimaryTrack()->getFrameCount(), static_cast<int>(signalSeconds * signalRate));
    EXPECT_EQ(doc.getSampleRate(), c.rate);
    EXPECT_EQ(store.getSampleRate(), c.rate);
    const double seconds = double(store.getFrameCount()) / c.rate;
    EXPECT_NEAR(seconds, signalSeconds, 0.001) << store.getFrameCount() << " frames at " << c.rate << " Hz";

    // The gap at the WAV's time.
    const Gap wavGap = gapIn(*ref.getPrimaryTrack());
    const Gap gap = gapIn(store);
    EXPECT_NEAR(wavGap.start, gapStart, 0.01);
    EXPECT_NEAR(wavGap.end, gapEnd, 0.01);
    EXPECT_NEAR(gap.start, wavGap.start, 0.0005) << "the gap's start";
    EXPECT_NEAR(gap.end, wavGap.end, 0.0005) << "the gap's end";

    // The pitch track, slice by slice: slice i lies at frame i * hop - window / 2.
    PitchCache& pitch = doc.getPitchCache();
    PitchCache& wavPitch = ref.getPitchCache();
    const PitchTrack& track = pitch.getTrack();
    int scored = 0;
    int wrongVoicing = 0;
    std::string wrongSlices;
    double worstToWav = 0.0;
    double worstToTruth = 0.0;
    double worstToWavAt = -1.0;
    double worstToTruthAt = -1.0;
    for (int i = 0; i < track.size(); ++i) {
        const double t = (double(i) * pitch.getHop() - pitch.getWindowLength() / 2.0) / c.rate;
        if (t < 0.0 || t > seconds || nearAnEdge(t))
            continue;
        ++scored;
        const double f = track.pitch[static_cast<size_t>(i)];
        if ((f > 0.0) != truthVoiced(t)) {
            if (++wrongVoicing <= 5)
                wrongSlices += " " + std::to_string(t) + " s (" + std::to_string(f) + " Hz)";
            continue;
        }
        if (f <= 0.0)
            continue;
        const int wavFrame = static_cast<int>(std::lround(t * signalRate));
        const double toWav = std::abs(cents(f, wavPitch.getPitchAtFrame(wavFrame)));
        const double toTruth = std::abs(cents(f, truthPitch(t)));
        if (!(toWav <= worstToWav)) {
            worstToWav = toWav;
            worstToWavAt = t;
        }
        if (!(toTruth <= worstToTruth)) {
            worstToTruth = toTruth;
            worstToTruthAt = t;
        }
    }
    EXPECT_GE(scored, 850) << "slices scored of " << track.size();
    EXPECT_EQ(wrongVoicing, 0) << "slices voiced in the gap or unvoiced in the vowel, the first:" << wrongSlices;
    EXPECT_LE(worstToWav, c.pitchToWavCents) << "cents from the WAV's track, worst at " << worstToWavAt << " s";
    EXPECT_LE(worstToTruth, c.pitchToTruthCents) << "cents from the truth, worst at " << worstToTruthAt << " s";
    std::printf("%s: %d frames at %d Hz; gap %.5f..%.5f s (WAV %.5f..%.5f); %d slices, worst %.3f cents from the "
                "WAV at %.2f s, %.3f from the truth at %.2f s\n",
                c.name, store.getFrameCount(), doc.getSampleRate(), gap.start, gap.end, wavGap.start, wavGap.end,
                scored, worstToWav, worstToWavAt, worstToTruth, worstToTruthAt);
}

INSTANTIATE_TEST_SUITE_P(
    FormatsAndRates, DecodedFormats,
    ::testing::Values(Case{"Wav22050", "vibrato-22050.wav", {"-ar", "22050"}, 22050, 5.0, 5.0},
                      Case{"Wav44100", "vibrato.wav", {}, 44100, 0.0, 5.0},
                      Case{"Wav48000", "vibrato-48000.wav", {"-ar", "48000"}, 48000, 5.0, 5.0},
                      Case{"Wav96000", "vibrato-96000.wav", {"-ar", "96000"}, 96000, 5.0, 5.0},
                      Case{"Mp3", "vibrato.mp3", {"-c:a", "libmp3lame", "-b:a", "192k"}, 44100, 2.0, 5.0},
                      Case{"Ogg", "vibrato.ogg", {"-c:a", "libvorbis", "-q:a", "6"}, 44100, 2.0, 5.0},
                      Case{"M4a", "vibrato.m4a", {"-c:a", "aac", "-b:a", "192k"}, 44100, 2.0, 5.0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace FileSessionDecodedFormatsTests
