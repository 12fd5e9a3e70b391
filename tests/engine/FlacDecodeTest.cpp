// Decoding FLAC into WAV for the file store and the media cache: exact samples and the comment
// carried over, the comment entry found whatever the case of its name, depths below 16 bits at full
// scale, errors after the last sample forgiven, corrupt and hostile files refused or read without
// their comment (never a crash), and no WAV file left by a failed or cancelled decode.
#include "Engine/filestore/FlacCodec.h"

#include "CodecTestSupport.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "fakes/FakeFileManagerReader.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sndfile.h>

using namespace CodecTestSupport;

namespace FlacDecodeTest_detail {

struct Wav
{
    SF_INFO info{};
    std::vector<int32_t> samples; // at 32-bit full scale, as libsndfile reads integers
    std::string comment;
};

Wav readWav(const QString& path)
{
    Wav wav;
    SNDFILE* file = sf_open(path8(path).c_str(), SFM_READ, &wav.info);
    if (!file)
        return wav;
    wav.samples.resize(size_t(wav.info.frames * wav.info.channels));
    sf_readf_int(file, wav.samples.data(), wav.info.frames);
    if (const char* text = sf_get_string(file, SF_STR_COMMENT))
        wav.comment = text;
    sf_close(file);
    return wav;
}

// Encodes exact samples of `bits` into a FLAC file; `expected` receives them as integers.
QString makeFlac(const QString& dir, int bits, int64_t frames, int channels, std::vector<int32_t>& expected,
                 const std::string* comment = nullptr)
{
    FakeFileManagerReader reader(exactSamples(bits, size_t(frames * channels), expected), 44100, channels, bits);
    const QString path = dir + QStringLiteral("/source%1.flac").arg(bits);
    EXPECT_TRUE(encodeFlac(path8(path), reader, frames, nullptr, comment, bits, 5));
    return path;
}

// The offset of the first metadata block of `type` (its 4-byte header), or -1.
qsizetype findBlock(const QByteArray& flac, int type)
{
    qsizetype at = 4; // after "fLaC"
    while (at + 4 <= flac.size()) {
        const auto header = uchar(flac[at]);
        const qsizetype length = (qsizetype(uchar(flac[at + 1])) << 16) | (qsizetype(uchar(flac[at + 2])) << 8) |
                                 qsizetype(uchar(flac[at + 3]));
        if ((header & 0x7F) == type)
            return at;
        if (header & 0x80)
            break;
        at += 4 + length;
    }
    return -1;
}

void putLittleEndian32(QByteArray& bytes, qsizetype at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

} // namespace FlacDecodeTest_detail

using namespace FlacDecodeTest_detail;

TEST(FlacDecode, SamplesAndCommentReachTheWavFile)
{
    const QString dir = TestEnv::makeTempDir("flacdecode");
    const std::string comment = "<Harvelin releaseVersion=\"7\"><Options x=\"ü\"/></Harvelin>";
    for (const int bits : {16, 24}) {
        std::vector<int32_t> expected;
        const QString flac = makeFlac(dir, bits, 20000, 2, expected, &comment);
        const QString wavPath = dir + "/decoded.wav";
        writeBytes(wavPath, "an old decoded copy");

        CodecTestSupport::RecordingListener listener;
        std::string commentOut;
        int bitsOut = 0;
        ASSERT_TRUE(decodeFlacToWav(path8(flac), path8(wavPath), &listener, &commentOut, &bitsOut));
        EXPECT_EQ(bitsOut, bits);
        EXPECT_EQ(commentOut, comment);
        EXPECT_EQ(listener.titles, std::vector<int>{72});
        ASSERT_FALSE(listener.percents.empty());
        EXPECT_EQ(listener.percents.back(), 100.0);

        const Wav wav = readWav(wavPath);
        EXPECT_EQ(wav.info.format, SF_FORMAT_WAV | (bits == 16 ? SF_FORMAT_PCM_16 : SF_FORMAT_PCM_24));
        EXPECT_EQ(wav.info.channels, 2);
        EXPECT_EQ(wav.info.samplerate, 44100);
        EXPECT_EQ(wav.comment, comment);
        std::vector<int32_t> got = wav.samples;
        for (int32_t& v : got)
            v >>= 32 - bits;
        EXPECT_EQ(got, expected) << bits << " bits";

        int rate = 0, channels = 0, infoBits = 0;
        EXPECT_TRUE(readFlacInfo(path8(flac), rate, channels, infoBits));
        EXPECT_EQ(rate, 44100);
        EXPECT_EQ(channels, 2);
        EXPECT_EQ(infoBits, bits);
    }
}

TEST(FlacDecode, CommentNameInAnyCaseAndDepthsBelowSixteen)
{
    const QString dir = TestEnv::makeTempDir("flaccase");
    std::vector<int32_t> expected;
    const QString flac = makeFlac(dir, 16, 3000, 1, expected);
    ASSERT_EQ(runTool("metaflac", {"--remove-all-tags", "--set-tag=comment=<a b=\"1\"/>", flac}).exitCode, 0);
    std::string comment;
    ASSERT_TRUE(decodeFlacToWav(path8(flac), path8(dir + "/case.wav"), nullptr, &comment, nullptr));
    EXPECT_EQ(comment, "<a b=\"1\"/>");
    EXPECT_EQ(readWav(dir + "/case.wav").comment, "<a b=\"1\"/>");

    // An 8-bit stream made by the reference encoder from 8-bit samples comes out at 16-bit full
    // scale: sample k becomes k x 256.
    const QString raw = dir + "/eight.raw";
    writeBytes(raw, QByteArray::fromHex("007f80ff01"));
    const QString eight = dir + "/eight.flac";
    ASSERT_EQ(runTool("flac", {"-s", "-f", "--force-raw-format", "--endian=little", "--sign=signed", "--channels=1",
                               "--bps=8", "--sample-rate=8000", "-o", eight, raw})
                  .exitCode,
              0);
    int bits = 0;
    ASSERT_TRUE(decodeFlacToWav(path8(eight), path8(dir + "/eight.wav"), nullptr, nullptr, &bits));
    EXPECT_EQ(bits, 8);
    const Wav wav = readWav(dir + "/eight.wav");
    EXPECT_EQ(wav.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    std::vector<int32_t> got = wav.samples;
    for (int32_t& v : got)
        v >>= 16;
    EXPECT_EQ(got, (std::vector<int32_t>{0, 127 * 256, -128 * 256, -256, 256}));
}

TEST(FlacDecode, ErrorsAfterTheLastSampleAreForgivenOthersFail)
{
    LogCapture log;
    const QString dir = TestEnv::makeTempDir("flacerror");
    std::vector<int32_t> expected;
    const QString flac = makeFlac(dir, 16, 40000, 2, expected);
    const QByteArray good = readBytes(flac);
    const QString wavPath = dir + "/out.wav";

    // Garbage behind the stream: every sample was written before the decoder stumbles.
    writeBytes(flac, good + QByteArray(3000, char(0x5A)));
    EXPECT_TRUE(decodeFlacToWav(path8(flac), path8(wavPath), nullptr, nullptr, nullptr));
    EXPECT_EQ(readWav(wavPath).info.frames, 40000);

    // Damage in the middle of the audio: refused, and no WAV file is left.
    QByteArray damaged = good;
    for (qsizetype i = good.size() / 2; i < good.size() / 2 + 400; ++i)
        damaged[i] = char(0xFF);
    writeBytes(flac, damaged);
    EXPECT_FALSE(decodeFlacToWav(path8(flac), path8(wavPath), nullptr, nullptr, nullptr));
    EXPECT_TRUE(log.text().contains("FLAC decode error: "));
    EXPECT_FALSE(QFile::exists(wavPath));

    // Not a FLAC file at all.
    writeBytes(flac, "RIFF....WAVEfmt ");
    int rate = 1, channels = 1, bits = 1;
    EXPECT_FALSE(readFlacInfo(path8(flac), rate, channels, bits));
    EXPECT_EQ(rate + channels + bits, 0);
    EXPECT_FALSE(decodeFlacToWav(path8(flac), path8(wavPath), nullptr, nullptr, nullptr));
    EXPECT_FALSE(decodeFlacToWav(path8(dir + "/missing.flac"), path8(wavPath), nullptr, nullptr, nullptr));
}

TEST(FlacDecode, CancelLeavesNoWavFile)
{
    LogCapture log;
    const QString dir = TestEnv::makeTempDir("flacdeccancel");
    std::vector<int32_t> expected;
    const QString flac = makeFlac(dir, 24, 100000, 1, expected);
    CodecTestSupport::RecordingListener cancelling(30.0);
    EXPECT_FALSE(decodeFlacToWav(path8(flac), path8(dir + "/out.wav"), &cancelling, nullptr, nullptr));
    ASSERT_FALSE(cancelling.percents.empty());
    EXPECT_GE(cancelling.percents.back(), 30.0);
    EXPECT_LT(cancelling.percents.back(), 100.0);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"source24.flac"});
}

TEST(FlacDecode, HostileCommentSizesNeverCrash)
{
    const QString dir = TestEnv::makeTempDir("flachostile");
    const std::string comment = "<Harvelin/>";
    std::vector<int32_t> expected;
    const QString flac = makeFlac(dir, 16, 8000, 1, expected, &comment);
    const QByteArray good = readBytes(flac);
    const qsizetype block = findBlock(good, 4);
    ASSERT_GT(block, 0);
    const qsizetype vendorLength = block + 4;
    const uint32_t vendor = uint32_t(uchar(good[vendorLength])) | uint32_t(uchar(good[vendorLength + 1])) << 8;
    const qsizetype commentCount = vendorLength + 4 + vendor;
    const qsizetype entryLength = commentCount + 4;

    struct Case
    {
        const char* what;
        qsizetype at;
        uint32_t value;
    };
    const Case cases[] = {
        {"entry length near 4 GiB", entryLength, 0xFFFFFFF0u},
        {"entry length one past the block", entryLength, uint32_t(comment.size() + 8 + 1)},
        {"comment count near 2^31", commentCount, 0x7FFFFFFFu},
        {"vendor length near 4 GiB", vendorLength, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        QByteArray hostile = good;
        putLittleEndian32(hostile, c.at, c.value);
        writeBytes(flac, hostile);
        std::string commentOut = "untouched";
        const QString wavPath = dir + "/hostile.wav";
        QFile::remove(wavPath);
        const bool decoded = decodeFlacToWav(path8(flac), path8(wavPath), nullptr, &commentOut, nullptr);
        // Either refused, or the audio is read and the broken comment is dropped.
        if (decoded) {
            EXPECT_EQ(commentOut, "untouched") << c.what;
            EXPECT_EQ(readWav(wavPath).info.frames, 8000) << c.what;
            EXPECT_EQ(readWav(wavPath).comment, "") << c.what;
        } else {
            EXPECT_FALSE(QFile::exists(wavPath)) << c.what;
        }
        int rate = 0, channels = 0, bits = 0;
        readFlacInfo(path8(flac), rate, channels, bits); // must come back, whatever it answers
    }

    // A block header that claims more bytes than the file holds.
    QByteArray truncated = good;
    truncated[block + 1] = char(0xFF);
    truncated[block + 2] = char(0xFF);
    truncated[block + 3] = char(0xFF);
    writeBytes(flac, truncated);
    std::string commentOut;
    EXPECT_FALSE(decodeFlacToWav(path8(flac), path8(dir + "/long.wav"), nullptr, &commentOut, nullptr));
    EXPECT_TRUE(commentOut.empty());
}
