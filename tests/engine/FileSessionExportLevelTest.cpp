// An export, a Save As and an export of what is heard keep the level of the document in every
// format: a -6 dBFS sine (mono, and stereo with another tone on the right), in a 16-bit and in a
// float WAV, written into each suffix the export writer takes and each type Save As offers, then
// decoded again. The decoded level lies within 0.25 dB of the source's, no sample reaches full
// scale (the source has none), and the length is the source's give or take the codec's padding;
// lossless files hold the source's samples exactly.
#include "CodecTestSupport.h"
#include "SessionTestSupport.h"

#include "Engine/export/AudioExportOptions.h"

#include <QFileInfo>

#include <cmath>
#include <string>

namespace FileSessionExportLevelTests {

using namespace SessionTestSupport;

constexpr int sourceRate = 44100;
constexpr int sourceFrames = 44100;
// -6 dBFS: 10^(-6/20) of full scale, in 16-bit steps.
const double amplitude = 32768.0 * std::pow(10.0, -6.0 / 20.0);

short sine(int frame, int channel)
{
    const double hz = channel == 0 ? 440.0 : 660.0;
    return static_cast<short>(std::lround(amplitude * std::sin(2.0 * M_PI * hz * frame / sourceRate)));
}

enum class Route { Export, SaveAs, Heard };

struct Target
{
    const char* suffix;
    int format;  ///< the export record's format (Export, Heard)
    bool lossless;
    int padding; ///< frames (at the decoded rate) a decoder may add or drop
};

// The export writer's suffixes (m4a twice: AAC and ALAC), and the types of Save As.
const Target exportTargets[] = {
    {"wav", Options::AudioExportOptions::Wav, true, 0},    {"flac", Options::AudioExportOptions::Flac, true, 0},
    {"mp3", Options::AudioExportOptions::Mp3, false, 2304}, {"ogg", Options::AudioExportOptions::Ogg, false, 2048},
    {"opus", Options::AudioExportOptions::Opus, false, 960}, {"m4a", Options::AudioExportOptions::Aac, false, 2048},
    {"m4a", Options::AudioExportOptions::Alac, true, 0},
};
const Target saveAsTargets[] = {
    {"wav", 0, true, 0}, {"flac", 0, true, 0}, {"mp3", 0, false, 2304}, {"ogg", 0, false, 2048}, {"oga", 0, false, 2048},
};

struct Source
{
    const char* name;
    int subtype;
    int channels;
};

const Source sources[] = {
    {"int16-mono", SF_FORMAT_PCM_16, 1},
    {"int16-stereo", SF_FORMAT_PCM_16, 2},
    {"float-mono", SF_FORMAT_FLOAT, 1},
    {"float-stereo", SF_FORMAT_FLOAT, 2},
};

// The RMS level in dBFS of samples in 16-bit steps whose squares sum to `energy`.
double levelDbfs(double energy, size_t samples)
{
    return 10.0 * std::log10(energy / double(samples)) - 20.0 * std::log10(32768.0);
}

class ExportLevel : public SessionFixture
{
protected:
    // The decoded samples of `file`: libsndfile's reading, or ffmpeg's for an m4a file.
    SoundFileContent decode(const std::string& file)
    {
        if (QFileInfo(QString::fromStdString(file)).suffix() != QLatin1String("m4a"))
            return readSoundFile(file);
        const std::string wav = file + ".decoded.wav";
        const CodecTestSupport::ToolRun run = CodecTestSupport::runTool(
            QStringLiteral("ffmpeg"), {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                                       QStringLiteral("-y"), QStringLiteral("-i"), QString::fromStdString(file),
                                       QStringLiteral("-c:a"), QStringLiteral("pcm_f32le"), QString::fromStdString(wav)});
        EXPECT_EQ(run.exitCode, 0) << "ffmpeg decoding " << file;
        return readSoundFile(wav);
    }

    // Writes the source, runs `route` into each target and checks what each file decodes to.
    void checkEvery(Route route, const Target* targets, size_t count)
    {
        for (const Source& source : sources) {
            const std::string wav = path((std::string(source.name) + ".wav").c_str());
            ASSERT_TRUE(writeWav(wav, source.channels, sourceFrames, sine, sourceRate, nullptr, source.subtype));
            const std::vector<short> expected = expectedSamples(source.channels, sourceFrames, sine);
            double sourceEnergy = 0.0;
            for (short s : expected)
                sourceEnergy += double(s) * s;
            const double sourceDb = levelDbfs(sourceEnergy, expected.size());
            for (size_t t = 0; t < count; ++t) {
                const Target& target = targets[t];
                const std::string name =
                    std::string(source.name) + "-" + std::to_string(t) + "." + target.suffix;
                SCOPED_TRACE(name);
                const std::string file = path(name.c_str());
                FileSession* session = openDocument(wav);
                Options::AudioExportOptions options;
                options.format = target.format;
                bool written = false;
                if (route == Route::Export)
                    written = session->exportAudio(file, nullptr, true, &options);
                else if (route == Route::SaveAs)
                    written = session->renderToFile(file, nullptr, true);
                else
                    written = session->exportHeardAudio(file, nullptr, &options);
                ASSERT_TRUE(written);
                engine->closeFileSession(session);
                check(target, decode(file), source.channels, expected, sourceDb);
            }
        }
    }

    void check(const Target& target, const SoundFileContent& decoded, int channels, const std::vector<short>& expected,
               double sourceDb)
    {
        ASSERT_EQ(decoded.channels, channels);
        ASSERT_GT(decoded.rate, 0);
        const double rateRatio = double(decoded.rate) / sourceRate;
        const size_t frames = decoded.samples.size() / size_t(channels);
        const double expectedFrames = sourceFrames * rateRatio;
        EXPECT_LE(std::abs(double(frames) - expectedFrames), target.padding + 1.0)
            << frames << " frames at " << decoded.rate << " Hz";
        double energy = 0.0;
        double peak = 0.0;
        for (float f : decoded.samples) {
            const double s = double(f) * 32768.0;
            energy += s * s;
            peak = std::max(peak, std::abs(s));
        }
        // Over the source's length: the silence a codec pads with adds nothing to it.
        const double level = levelDbfs(energy, size_t(std::lround(expectedFrames)) * size_t(channels));
        EXPECT_NEAR(level, sourceDb, 0.25) << "the decoded RMS level in dBFS";
        EXPECT_LT(peak, 32767.0) << "a sample at full scale";
        if (target.lossless) {
            std::vector<short> samples;
            for (float f : decoded.samples)
                samples.push_back(static_cast<short>(std::lrint(f * 32768.0f)));
            EXPECT_TRUE(samples == expected) << "the source's samples exactly";
        }
    }
};

TEST_F(ExportLevel, AnExportKeepsTheLevelInEveryFormat)
{
    checkEvery(Route::Export, exportTargets, std::size(exportTargets));
}

TEST_F(ExportLevel, ASaveAsKeepsTheLevelInEveryType)
{
    checkEvery(Route::SaveAs, saveAsTargets, std::size(saveAsTargets));
}

TEST_F(ExportLevel, AnExportOfWhatIsHeardKeepsTheLevelInEveryFormat)
{
    checkEvery(Route::Heard, exportTargets, std::size(exportTargets));
}

} // namespace FileSessionExportLevelTests
