// MP3 files through the run-time loaded LAME: the library found by its soname (and reported
// missing under a name that does not exist), files that decode to exactly the frames given, the
// final LAME tag frame written over the placeholder at the start, presets and qualities giving the
// audio frames the lame tool gives for the same settings, and failed or abandoned encodes that leave
// the previous file.
#include "Engine/filestore/LameLibrary.h"
#include "Engine/filestore/Mp3Writer.h"

#include "CodecTestSupport.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <sndfile.h>

#include <cmath>
#include <variant>

using namespace CodecTestSupport;

namespace Mp3WriterTest_detail {

std::vector<int16_t> tone(int frames, int channels)
{
    std::vector<int16_t> pcm(size_t(frames * channels));
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            pcm[size_t(f * channels + c)] = int16_t(12000 * std::sin(0.05 * f * (c + 1)));
    return pcm;
}

using Setting = std::variant<Mp3Writer::Preset, Mp3Writer::Quality>;

// Encodes the PCM in blocks of `blockFrames`, as the file store's loop does, and finishes.
bool encode(const QString& path, const Setting& setting, const std::vector<int16_t>& pcm, int rate, int channels,
            int blockFrames = 16384)
{
    auto run = [&](Mp3Writer& writer) {
        const int total = int(pcm.size()) / channels;
        for (int at = 0; at < total; at += blockFrames) {
            const int n = std::min(blockFrames, total - at);
            if (!writer.write(pcm.data() + size_t(at * channels), n * channels * 2))
                return false;
        }
        return writer.finish();
    };
    if (const auto* preset = std::get_if<Mp3Writer::Preset>(&setting)) {
        Mp3Writer writer(path, *preset, rate, channels);
        return run(writer);
    }
    Mp3Writer writer(path, std::get<Mp3Writer::Quality>(setting), rate, channels);
    return run(writer);
}

struct FirstFrame
{
    QByteArray tag;      // "Xing" (variable bitrate) or "Info" (constant)
    uint32_t frames = 0; // frame count in the tag
    uint32_t bytes = 0;  // stream size in the tag
    bool lame = false;   // the LAME extension follows
    int secondFrameKbps = 0;
};

uint32_t bigEndian32(const QByteArray& b, qsizetype at)
{
    return uint32_t(uchar(b[at])) << 24 | uint32_t(uchar(b[at + 1])) << 16 | uint32_t(uchar(b[at + 2])) << 8 |
           uint32_t(uchar(b[at + 3]));
}

// Layer III frame headers: MPEG-1 (44.1, 48, 32 kHz) or MPEG-2 and 2.5 (the lower rates LAME
// switches to for low qualities).
bool isMpeg1(const QByteArray& b, qsizetype at)
{
    return ((uchar(b[at + 1]) >> 3) & 3) == 3;
}

int kbps(const QByteArray& b, qsizetype at)
{
    static const int mpeg1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int mpeg2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    // Through a pointer: gcc 12 with its shift and division checks (-fsanitize=undefined) reads the
    // MPEG-2 entries of `(isMpeg1(...) ? mpeg1 : mpeg2)[...]` from an uninitialised copy of the array.
    const int* table = isMpeg1(b, at) ? mpeg1 : mpeg2;
    return table[uchar(b[at + 2]) >> 4];
}

int frameLength(const QByteArray& b, qsizetype at)
{
    static const int rates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    const int rate = rates[(uchar(b[at + 1]) >> 3) & 3][std::min((uchar(b[at + 2]) >> 2) & 3, 2)];
    const int padding = (uchar(b[at + 2]) >> 1) & 1;
    return rate ? (isMpeg1(b, at) ? 144000 : 72000) * kbps(b, at) / rate + padding : 0;
}

FirstFrame readFirstFrame(const QByteArray& mp3, int channels)
{
    FirstFrame f;
    if (mp3.size() < 200 || uchar(mp3[0]) != 0xFF || (uchar(mp3[1]) & 0xFE) != 0xFA)
        return f; // not an MPEG-1 layer III frame at the very start
    const qsizetype at = channels == 2 ? 36 : 21; // behind the header and the side information
    f.tag = mp3.mid(at, 4);
    if (bigEndian32(mp3, at + 4) & 1)
        f.frames = bigEndian32(mp3, at + 8);
    if (bigEndian32(mp3, at + 4) & 2)
        f.bytes = bigEndian32(mp3, at + 12);
    f.lame = mp3.mid(at + 120, 4) == "LAME";
    const int first = frameLength(mp3, 0);
    f.secondFrameKbps = kbps(mp3, first);
    return f;
}

SF_INFO decodedInfo(const QString& path)
{
    SF_INFO info{};
    if (SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info))
        sf_close(file);
    return info;
}

} // namespace Mp3WriterTest_detail

using namespace Mp3WriterTest_detail;

TEST(Mp3Writer, LibraryLoadsBySonameAndIsReportedMissingOtherwise)
{
    LogCapture log;
    ASSERT_TRUE(setLameLibraryName("libmp3lame-missing.so.0"));
    EXPECT_FALSE(ensureLameLoaded());
    EXPECT_FALSE(ensureLameLoaded()); // tried again, still missing
    EXPECT_TRUE(log.lines("(Error)").contains("Could not locate lame"));
    EXPECT_EQ(lameLibrary().lame_init, nullptr);

    // Names are sonames only: no folder, current or otherwise, is ever taken.
    EXPECT_FALSE(setLameLibraryName("./libmp3lame.so.0"));
    EXPECT_FALSE(setLameLibraryName("/tmp/libmp3lame.so.0"));

    ASSERT_TRUE(setLameLibraryName(QString()));
    EXPECT_EQ(lameLibraryPath(), "libmp3lame.so.0");
    ASSERT_TRUE(ensureLameLoaded());
    EXPECT_TRUE(log.lines("(Message)").contains(QRegularExpression(R"(^using LAME libmp3lame\.so\.0 version 3\.\d+$)")))
        << log.text().toStdString();
    EXPECT_NE(lameLibrary().lame_set_errorf, nullptr);
}

TEST(Mp3Writer, FilesDecodeToTheFramesGivenBehindTheirLameTag)
{
    ASSERT_TRUE(ensureLameLoaded());
    const QString dir = TestEnv::makeTempDir("mp3");
    struct Case
    {
        const char* what;
        Setting setting;
        int rate;
        int channels;
        const char* tag;
        int kbps; // of the audio frames for constant bitrates, 0 when variable
    };
    const Case cases[] = {
        {"preset 0 keeps LAME's defaults", Mp3Writer::Preset{0}, 44100, 2, "Info", 128},
        {"preset 5 keeps LAME's defaults", Mp3Writer::Preset{5}, 44100, 2, "Info", 128},
        {"preset 2 standard-fast", Mp3Writer::Preset{2}, 44100, 2, "Xing", 0},
        {"quality 0 is 320 kbit/s", Mp3Writer::Quality{0}, 48000, 2, "Info", 320},
        {"quality 1 is V0", Mp3Writer::Quality{1}, 48000, 2, "Xing", 0},
        {"quality 5 is V4, mono", Mp3Writer::Quality{5}, 44100, 1, "Xing", 0},
    };
    for (const Case& c : cases) {
        const int frames = c.rate * 3 / 2 + 77; // not a whole number of MP3 frames
        const QString path = dir + "/take.mp3";
        ASSERT_TRUE(encode(path, c.setting, tone(frames, c.channels), c.rate, c.channels)) << c.what;

        const QByteArray mp3 = readBytes(path);
        const FirstFrame first = readFirstFrame(mp3, c.channels);
        EXPECT_EQ(first.tag, c.tag) << c.what;
        EXPECT_TRUE(first.lame) << c.what;
        // The final tag, not the placeholder: it counts the stream's bytes and frames.
        EXPECT_EQ(first.bytes, uint32_t(mp3.size())) << c.what;
        EXPECT_GT(first.frames, 50u) << c.what;
        if (c.kbps) {
            EXPECT_EQ(first.secondFrameKbps, c.kbps) << c.what;
        }

        // A decoder that honours the tag's delay and padding gets back exactly the frames given.
        const SF_INFO info = decodedInfo(path);
        EXPECT_EQ(info.frames, frames) << c.what;
        EXPECT_EQ(info.samplerate, c.rate) << c.what;
        EXPECT_EQ(info.channels, c.channels) << c.what;
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"take.mp3"}) << c.what;
    }
}

TEST(Mp3Writer, MonoWriterGivesTheSameSamplesAsBothChannels)
{
    ASSERT_TRUE(ensureLameLoaded());
    const QString path = TestEnv::makeTempDir("mp3mono") + "/mono.mp3";
    const std::vector<int16_t> mono = tone(44100, 1);
    {
        Mp3Writer writer(path, Mp3Writer::Quality{3}, 44100, 1);
        ASSERT_TRUE(writer.write(mono.data(), int(mono.size() * 2)));
        ASSERT_TRUE(writer.write(mono.data(), 0)); // an empty block: LAME is asked, nothing fails
        ASSERT_TRUE(writer.finish());
    }
    // LAME mixes a mono stream as (left + right) / 2, so the tone keeps its level only when the
    // writer hands the same samples as both channels (silence on one side would halve it).
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(info.channels, 1);
    std::vector<int16_t> decoded(size_t(info.frames));
    sf_readf_short(file, decoded.data(), info.frames);
    sf_close(file);
    ASSERT_EQ(decoded.size(), mono.size());
    double in = 0, out = 0, cross = 0;
    for (size_t i = 0; i < mono.size(); ++i) {
        in += double(mono[i]) * mono[i];
        out += double(decoded[i]) * decoded[i];
        cross += double(mono[i]) * decoded[i];
    }
    // A steady tone at V2 comes back within a few percent in level and nearly in phase.
    EXPECT_NEAR(std::sqrt(out / in), 1.0, 0.05);
    EXPECT_GT(cross / std::sqrt(in * out), 0.98);
}

TEST(Mp3Writer, AbandonedOrImpossibleFilesLeaveThePreviousFile)
{
    ASSERT_TRUE(ensureLameLoaded());
    const QString dir = TestEnv::makeTempDir("mp3keep");
    const QString path = dir + "/take.mp3";
    writeBytes(path, "the previous take");
    const std::vector<int16_t> pcm = tone(44100, 2);
    {
        Mp3Writer writer(path, Mp3Writer::Preset{1}, 44100, 2);
        ASSERT_TRUE(writer.write(pcm.data(), int(pcm.size() * 2)));
        writer.discard(); // a cancel or a read failure of the caller's loop
    }
    {
        Mp3Writer writer(path, Mp3Writer::Preset{1}, 44100, 2);
        ASSERT_TRUE(writer.write(pcm.data(), int(pcm.size() * 2)));
    } // destroyed without finish
    EXPECT_EQ(readBytes(path), "the previous take");
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"take.mp3"});

    // Output that cannot be created: the bare text the file store's catch-all handler expects.
    const char* thrown = nullptr;
    try {
        Mp3Writer writer(dir + "/missing/take.mp3", Mp3Writer::Quality{1}, 44100, 2);
    } catch (const char* text) {
        thrown = text;
    }
    ASSERT_NE(thrown, nullptr);
    EXPECT_STREQ(thrown, "Can't create MP3 file.");
}

TEST(Mp3Writer, QualityAndPresetMatchTheReferenceEncoder)
{
    ASSERT_TRUE(ensureLameLoaded());
    const QString dir = TestEnv::makeTempDir("mp3ref");
    const std::vector<int16_t> pcm = tone(44100 * 2, 2);
    const QString raw = dir + "/in.raw";
    writeBytes(raw, QByteArray(reinterpret_cast<const char*>(pcm.data()), qsizetype(pcm.size() * 2)));
    struct Case
    {
        Setting setting;
        QStringList options;
    };
    const Case cases[] = {
        {Mp3Writer::Quality{1}, {"-V", "0"}},
        {Mp3Writer::Quality{10}, {"-V", "9"}},
        {Mp3Writer::Quality{0}, {"--cbr", "-b", "320"}},
        {Mp3Writer::Preset{4}, {"--preset", "insane"}},
        {Mp3Writer::Preset{2}, {"--preset", "fast", "standard"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(encode(dir + "/ours.mp3", c.setting, pcm, 44100, 2));
        const ToolRun run = runTool("lame", QStringList{"--quiet", "-r", "-s", "44.1", "--bitwidth", "16", "--signed",
                                                        "--little-endian"} +
                                                c.options + QStringList{raw, dir + "/theirs.mp3"});
        ASSERT_EQ(run.exitCode, 0);
        const QByteArray ours = readBytes(dir + "/ours.mp3");
        const QByteArray theirs = readBytes(dir + "/theirs.mp3");
        // The tag frames differ (the tool adds its own analysis to it); the audio frames are the same.
        const int tagFrame = frameLength(ours, 0);
        ASSERT_GT(tagFrame, 100) << c.options.join(' ').toStdString();
        EXPECT_EQ(ours.size(), theirs.size()) << c.options.join(' ').toStdString();
        EXPECT_TRUE(ours.mid(tagFrame) == theirs.mid(tagFrame)) << c.options.join(' ').toStdString();
    }
}
