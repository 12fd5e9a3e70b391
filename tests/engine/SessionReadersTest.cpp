// The encoders' readers over a document: a rendered buffer (silence past its end) and the
// document's own track (equal to what the track holds). Their 16-bit values are at the fixed
// scale, never scaled to the audio's peak.
#include "SessionTestSupport.h"

#include "Engine/session/CopyFileAsReader.h"
#include "Engine/session/RenderedBufferReader.h"

using namespace SessionTestSupport;

namespace SessionReadersTests {

TEST(RenderedBufferReaderTest, ReadsPastTheEndAreSilenceAndStillAnswerTheFramesAskedFor)
{
    std::vector<float> samples(400 * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(i + 1) / 1000.0f;
    RenderedBufferReader reader(samples, 400, 2, 44100, 24);
    EXPECT_EQ(reader.getChannelCount(), 2);
    EXPECT_EQ(reader.getSampleRate(), 44100);
    EXPECT_EQ(reader.getBitDepth(), 24);

    std::vector<float> out(1000 * 2, -7.0f);
    EXPECT_EQ(reader.readFloat(out.data(), 1000), 1000);
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 800), samples);
    EXPECT_EQ(std::count(out.begin() + 800, out.end(), 0.0f), 1200);
    std::fill(out.begin(), out.end(), -7.0f);
    EXPECT_EQ(reader.readFloat(out.data(), 1000), 1000);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0.0f), 2000);

    reader.rewind();
    EXPECT_EQ(reader.readFloat(out.data(), 3), 3);
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 6), std::vector<float>(samples.begin(), samples.begin() + 6));
}

TEST(RenderedBufferReaderTest, SixteenBitValuesAreAtTheFixedScaleWhateverThePeak)
{
    const struct
    {
        std::vector<float> samples;
        std::vector<int16_t> expected;
    } cases[] = {
        {{0.5f, -0.25f, 0.0f}, {16384, -8192, 0}},
        {{0.01f, -0.01f, 0.0f}, {328, -328, 0}}, // a quiet mix stays quiet
        {{-1.0f, 0.5f, 1.0f}, {-32768, 16384, 32767}}, // full scale clamped, not wrapped
        {{0.0f, 0.0f, 0.0f}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        RenderedBufferReader reader(c.samples, 3, 1, 48000, 0);
        reader.setScaleFloatToIntRead(true); // as an encoder may ask: the scale stays fixed
        std::vector<int16_t> out(5, 99);
        EXPECT_EQ(reader.readShort(out.data(), 5), 5);
        EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 3), c.expected);
        EXPECT_EQ(out[3], 0);
        EXPECT_EQ(out[4], 0);
    }
}

using CopyFileAsReaderTest = SessionFixture;

TEST_F(CopyFileAsReaderTest, ReadsTheDocumentsTrackAndASilentTrackAsZeros)
{
    const std::string loud = path("loud.wav");
    ASSERT_TRUE(writeWav(loud, 2, 3000));
    FileSession* session = openDocument(loud);
    CopyFileAsReader reader(session->getImplementation());
    EXPECT_EQ(reader.getChannelCount(), 2);
    EXPECT_EQ(reader.getSampleRate(), 48000);
    EXPECT_EQ(reader.getBitDepth(), 16);
    std::vector<float> floats(3000 * 2);
    EXPECT_EQ(reader.readFloat(floats.data(), 3000), 3000);
    std::vector<short> asShorts(floats.size());
    for (size_t i = 0; i < floats.size(); ++i)
        asShorts[i] = static_cast<short>(std::lrint(floats[i] * 32768.0f));
    EXPECT_EQ(asShorts, expectedSamples(2, 3000));
    // 16-bit reads give the file's own samples, not samples scaled up to full scale.
    reader.rewind();
    reader.setScaleFloatToIntRead(true);
    std::vector<short> read(3000 * 2);
    EXPECT_EQ(reader.readShort(read.data(), 3000), 3000);
    EXPECT_EQ(read, expectedSamples(2, 3000));

    const std::string quiet = path("silent.wav");
    ASSERT_TRUE(writeWav(quiet, 1, 500, [](int, int) { return short(0); }));
    FileSession* silent = openDocument(quiet);
    CopyFileAsReader silentReader(silent->getImplementation());
    std::vector<int16_t> shorts(500, 99);
    EXPECT_EQ(silentReader.readShort(shorts.data(), 500), 500);
    EXPECT_EQ(std::count(shorts.begin(), shorts.end(), int16_t(0)), 500);
}

} // namespace SessionReadersTests
