// Audio on the clipboard: the WAV a copy makes (sizes, token, formats, comment), the checks that
// refuse hostile clipboard data, the in-memory file's callbacks, and a document's paste of
// clipboard audio.
#include "AudioEditTestSupport.h"

#include "Engine/filestore/ClipboardManager.h"
#include "Engine/filestore/VirtualIOData.h"
#include "Engine/session/FileMarker.h"

#include <QFile>

using namespace AudioEditTestSupport;

namespace ClipboardManagerTests {

/// A WAV file of `frames` test frames in `format` (libsndfile's), as bytes.
QByteArray wavBytes(const std::string& file, int channels, int frames, int format, int rate = 48000)
{
    const std::vector<short> samples = expectedSamples(channels, frames);
    EXPECT_TRUE(TestWav::writeUnscaled(file, {channels, rate, format}, frames,
                                       [&](int f, int c) { return samples[static_cast<size_t>(f) * channels + c]; }));
    QFile in(QString::fromStdString(file));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    return in.readAll();
}

/// Every frame of an open clipboard file, read as 16-bit values.
std::vector<short> clipboardSamples(ClipboardManager& clipboard, const std::string& scratch)
{
    SoundFile copy;
    copy.info.samplerate = clipboard.soundFile().info.samplerate;
    copy.info.channels = clipboard.soundFile().info.channels;
    copy.info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    EXPECT_TRUE(copy.open(scratch, SFM_RDWR));
    const int64_t frames = clipboard.writeToFile(copy);
    std::vector<short> out(static_cast<size_t>(frames * copy.info.channels));
    sf_seek(copy.handle, 0, SEEK_SET);
    copy.readf_short(out.data(), frames);
    copy.close(true);
    return out;
}

class Clipboard : public EditFixture
{
};

TEST_F(Clipboard, ACopyIsAWavWithItsTokenLastAndReadsBackExactly)
{
    openShuffled(2);
    const std::string comment(100, 'x');
    const uint64_t token = 0x1122334455667788ULL;
    const QByteArray data = ClipboardManager::makeClipboardData(*doc->getPrimaryTrack(), 1000, 49000, token, comment);
    // 100 + 48000 x 2 x 4 + 144 bytes, and room for a header that needs more than 144 bytes.
    EXPECT_GE(data.size(), 384244);
    EXPECT_LE(data.size(), 384244 + 4096);
    EXPECT_EQ(ClipboardManager::tokenOf(data), token);

    ClipboardManager clipboard;
    ASSERT_TRUE(clipboard.openData(data));
    EXPECT_EQ(clipboard.clipboardToken(), token);
    EXPECT_EQ(clipboard.soundFile().info.frames, 48000);
    EXPECT_EQ(clipboard.soundFile().info.channels, 2);
    EXPECT_EQ(clipboard.soundFile().info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(clipboard.comment(), comment);
    EXPECT_EQ(clipboardSamples(clipboard, path("copy.wav")), ref.slice(1000, 49000));

    EXPECT_TRUE(ClipboardManager::makeClipboardData(*doc->getPrimaryTrack(), 500, 500, token, comment).isEmpty())
        << "an empty range";
    EXPECT_TRUE(ClipboardManager::makeClipboardData(*doc->getPrimaryTrack(), 0, 30000000, token, "").isEmpty())
        << "240 MB of float frames is above the limit";
    EXPECT_TRUE(ClipboardManager::makeClipboardData(*doc->getPrimaryTrack(), 500, 400, token, "").isEmpty())
        << "an end before the start";
    EXPECT_EQ(ClipboardManager::tokenOf(QByteArray("1234567")), 0u);
    EXPECT_FALSE(ClipboardManager::hasClipboardAudio()) << "no clipboard without a GUI application";
}

TEST_F(Clipboard, TheWavFollowsTheDocumentsBitDepth)
{
    struct Case
    {
        int fileFormat;
        int clipboardFormat;
    };
    const Case cases[] = {
        {SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {SF_FORMAT_WAV | SF_FORMAT_PCM_24, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
        {SF_FORMAT_WAV | SF_FORMAT_FLOAT, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileFormat);
        const std::string file = path(("depth" + std::to_string(n++) + ".wav").c_str());
        wavBytes(file, 1, 4000, c.fileFormat);
        FileSession* opened = openDocument(file);
        FileManager& store = *opened->getFileManager();
        ClipboardManager clipboard;
        ASSERT_TRUE(clipboard.openData(ClipboardManager::makeClipboardData(store, 0, 4000, 1, "")));
        EXPECT_EQ(clipboard.soundFile().info.format, c.clipboardFormat);
        EXPECT_EQ(clipboardSamples(clipboard, path("depth-copy.wav")), expectedSamples(1, 4000))
            << "the frames come back as they were";
        engine->closeFileSession(opened);
    }
}

TEST_F(Clipboard, HostileClipboardDataIsRefusedOrReadOnlyAsFarAsItGoes)
{
    const QByteArray good = wavBytes(path("good.wav"), 1, 1000, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    QByteArray claimsMore = good;
    claimsMore.chop(1000); // the header still announces 1000 frames
    struct Case
    {
        const char* name;
        QByteArray data;
        bool opens;
    };
    const Case cases[] = {
        {"nothing", QByteArray(), false},
        {"garbage", QByteArray(5000, '\x7f'), false},
        {"a header cut short", good.left(20), false},
        {"three channels", wavBytes(path("three.wav"), 3, 100, SF_FORMAT_WAV | SF_FORMAT_PCM_16), false},
        {"not a WAV", wavBytes(path("aiff.aiff"), 1, 100, SF_FORMAT_AIFF | SF_FORMAT_PCM_16), false},
        {"a rate of 0", [&] {
             QByteArray bytes = good;
             const qsizetype fmt = bytes.indexOf("fmt ");
             std::memset(bytes.data() + fmt + 12, 0, 4); // the fmt chunk's rate
             return bytes;
         }(), false},
        {"fewer frames than the header says", claimsMore, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipboardManager clipboard;
        ASSERT_EQ(clipboard.openData(c.data), c.opens);
        if (c.opens) {
            const std::vector<short> got = clipboardSamples(clipboard, path("hostile-copy.wav"));
            EXPECT_EQ(got, expectedSamples(1, 500)) << "only the frames that are there";
        }
    }
}

TEST(VirtualIOData, SeeksAnywhereButNeverReadsOrWritesOutsideItsBuffer)
{
    char bytes[1000] = {};
    VirtualIOData data{0, 1000, 1000, bytes};
    EXPECT_EQ(VirtualIOData::vfseek(-10, SEEK_END, &data), 990);
    char out[64];
    EXPECT_EQ(VirtualIOData::vfread(out, 64, &data), 10);
    VirtualIOData::vfseek(-5000, SEEK_SET, &data);
    EXPECT_EQ(VirtualIOData::vfread(out, 64, &data), 0) << "a position before the start reads nothing";
    EXPECT_EQ(VirtualIOData::vfwrite(out, 64, &data), 0) << "and writes nothing";
    VirtualIOData::vfseek(980, SEEK_SET, &data);
    EXPECT_EQ(VirtualIOData::vfwrite(out, 64, &data), 20) << "a write is cut at the buffer's end";
    EXPECT_EQ(VirtualIOData::vftell(&data), 1000);
    EXPECT_EQ(VirtualIOData::vfwrite(out, 1, &data), 0);
}

TEST_F(Clipboard, ADocumentPastesClipboardAudioWithItsMarkersAndRefusesAnotherFormat)
{
    openShuffled();
    doc->getMarkers().markers.emplace_back(1, 4, FrameRange(2500, 2600), "copied", 0, false);
    select(2000, 5000);
    doc->startCopyCommand(view(), false, 7);
    const QByteArray data = ClipboardManager::makeClipboardData(*doc->getPrimaryTrack(), 2000, 5000, 7,
                                                                doc->getCopyCommand()->getSliderText());
    doc->getMarkers().markers.clear();
    doc->resetCopyCommand();

    ClipboardManager clipboard;
    ASSERT_TRUE(clipboard.openData(data));
    select(0, 0);
    view().timeSelection.setCursor(10000);
    ASSERT_TRUE(doc->pasteClipboardData(view(), clipboard));
    Reference expected = ref;
    expected.insert(10000, ref.slice(2000, 5000));
    EXPECT_EQ(samples(), expected.samples);
    EXPECT_EQ(selection(), FrameRange(10000, 13000));
    ASSERT_EQ(doc->getMarkers().markers.size(), 1u);
    EXPECT_EQ(doc->getMarkers().markers[0].range, FrameRange(10500, 10600)) << "the comment's marker came along";
    doc->undo();
    EXPECT_EQ(samples(), ref.samples);

    // Stereo audio into a mono document: refused before anything is written.
    ClipboardManager stereo;
    ASSERT_TRUE(stereo.openData(wavBytes(path("stereo.wav"), 2, 1000, SF_FORMAT_WAV | SF_FORMAT_PCM_16)));
    const int files = doc->getPrimaryTrack()->getNextFileKey();
    EXPECT_FALSE(doc->pasteClipboardData(view(), stereo));
    EXPECT_EQ(samples(), ref.samples);
    EXPECT_EQ(doc->getPrimaryTrack()->getNextFileKey(), files) << "no file was made for it";
}

} // namespace ClipboardManagerTests
