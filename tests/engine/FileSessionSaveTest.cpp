// Saving and exporting a document's audio: what reaches the target file (read back through
// libsndfile), what the document becomes afterwards, and the refusals that must leave the
// document and the target as they were.
#include "SessionTestSupport.h"

#include "Engine/audio/AppEngineListener.h"
#include "Engine/export/AudioExportOptions.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/settings/SkarnelOptions.h"

#include "core/IOTempFiles.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

using namespace SessionTestSupport;

namespace FileSessionSaveTests {

struct FileContent
{
    int rate = 0;
    int channels = 0;
    int format = 0;
    std::vector<short> samples;
    std::string comment;
};

FileContent readBack(const std::string& file)
{
    const SoundFileContent content = readSoundFile(file);
    FileContent out{content.rate, content.channels, content.format, {}, content.comment};
    // At the store's own scale (1/32768 a step), so 16-bit and float files compare alike.
    for (float f : content.samples)
        out.samples.push_back(static_cast<short>(std::lrint(f * 32768.0f)));
    return out;
}

/// Records which handle the engine reported as saved.
struct SavedListener : AppEngineListener
{
    void onFileSaved(FileSession* session) override { saved.push_back(session); }
    std::vector<FileSession*> saved;
};

/// Cancels at the first progress report.
struct CancellingProgress : WaveViewLoadListener
{
    bool onLoadProgress(double) override
    {
        canceled = true;
        return false;
    }
    bool isLoadCanceled() override { return canceled; }
    bool canceled = false;
};

using SavingADocument = SessionFixture;

TEST_F(SavingADocument, SaveAsFlacWritesTheEditedAudioAndTheDocumentBecomesTheSavedFile)
{
    const std::string source = path("take.wav");
    ASSERT_TRUE(writeWav(source, 2, 30000));
    FileSession* session = openDocument(source);
    FileSessionImplementation* doc = session->getImplementation();
    deleteFrames(*doc, FrameRange(0, 1000));
    ASSERT_TRUE(doc->isModified());
    SavedListener listener;
    engine->addAppEngineListener(&listener);

    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/out")));
    const std::string target = path("out/take.flac");
    ASSERT_TRUE(session->renderToFile(target, nullptr, true));
    engine->removeAppEngineListener(&listener);

    const FileContent written = readBack(target);
    EXPECT_EQ(written.rate, 48000);
    EXPECT_EQ(written.channels, 2);
    EXPECT_EQ(written.format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
    const std::vector<short> all = expectedSamples(2, 30000);
    EXPECT_EQ(written.samples, std::vector<short>(all.begin() + 2000, all.end()));
    EXPECT_EQ(written.samples, trackSamples(*doc->getPrimaryTrack()));
    // The sliders travel inside the file, stamped with the save.
    EXPECT_NE(written.comment.find("SliderData"), std::string::npos);
    EXPECT_GT(doc->getSliderData().timestamp, 0u);

    EXPECT_FALSE(doc->isModified());
    EXPECT_EQ(doc->getPrimaryTrack()->getFilePath(), target);
    EXPECT_EQ(doc->getMediaCacheEntry().sourcePath, target);
    EXPECT_EQ(listener.saved, std::vector<FileSession*>{session});
    // The file it came from is untouched.
    EXPECT_EQ(readBack(source).samples, all);
}

TEST_F(SavingADocument, AnUnchangedDocumentSavedToItsOwnFileWritesNothing)
{
    const std::string source = path("same.wav");
    ASSERT_TRUE(writeWav(source, 1, 4000));
    FileSession* session = openDocument(source);
    struct stat before {};
    ASSERT_EQ(stat(source.c_str(), &before), 0);

    ASSERT_TRUE(session->renderToFile(source, nullptr, true));
    struct stat after {};
    ASSERT_EQ(stat(source.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_FALSE(session->hasUnsavedChanges());
}

TEST_F(SavingADocument, ANewDocumentWithoutAudioOnlyTakesThePath)
{
    FileSession* session = newDocument();
    const std::string target = path("nothing.wav");
    ASSERT_TRUE(session->renderToFile(target, nullptr, true));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(target)));
    EXPECT_EQ(session->getImplementation()->getPrimaryTrack()->getFilePath(), target);
}

TEST_F(SavingADocument, AFailedSaveLeavesTheDocumentModifiedAndNamedAsBefore)
{
    const std::string source = path("keep.wav");
    ASSERT_TRUE(writeWav(source, 1, 4000));
    FileSession* session = openDocument(source);
    FileSessionImplementation* doc = session->getImplementation();
    deleteFrames(*doc, FrameRange(0, 100));
    // A regular file where the target's folder should be: nothing can be created there.
    ASSERT_TRUE(writeWav(path("blocker"), 1, 10));

    for (const char* name : {"blocker/x.wav", "blocker/x.flac"}) {
        EXPECT_FALSE(session->renderToFile(path(name), nullptr, true)) << name;
        EXPECT_TRUE(session->hasUnsavedChanges()) << name;
        EXPECT_EQ(doc->getPrimaryTrack()->getFilePath(), source) << name;
    }
    EXPECT_EQ(trackSamples(*doc->getPrimaryTrack()).size(), 3900u);
}

using ExportingAudio = SessionFixture;

TEST_F(ExportingAudio, TheSuffixChoosesTheFormatAndTheDocumentStaysAsItWas)
{
    const std::string source = path("voice.wav");
    ASSERT_TRUE(writeWav(source, 2, 12000));
    FileSession* session = openDocument(source);
    FileSessionImplementation* doc = session->getImplementation();
    deleteFrames(*doc, FrameRange(0, 500));
    const std::vector<short> audio = trackSamples(*doc->getPrimaryTrack());
    Options::AudioExportOptions sixteenBits;
    sixteenBits.bitDepth = 16;

    Options::AudioExportOptions floats;
    floats.bitDepth = 32;

    // libsndfile writes float samples into 16-bit PCM at 32767 a unit while the store reads them
    // at 32768: through the WAV encoder the loudest samples come out one step smaller.
    struct Case
    {
        const char* name;
        const Options::AudioExportOptions* options;
        int type;
        int subtype;
        int tolerance;
    };
    const Case cases[] = {
        {"e.wav", nullptr, SF_FORMAT_WAV, SF_FORMAT_PCM_16, 1}, // the source's depth without options
        {"E.WAV", nullptr, SF_FORMAT_WAV, SF_FORMAT_PCM_16, 1},
        {"e32.wav", &floats, SF_FORMAT_WAV, SF_FORMAT_FLOAT, 0},
        {"e.flac", nullptr, SF_FORMAT_FLAC, SF_FORMAT_PCM_16, 0},
        {"e16.flac", &sixteenBits, SF_FORMAT_FLAC, SF_FORMAT_PCM_16, 0},
    };
    for (const Case& c : cases) {
        const std::string target = path(c.name);
        ASSERT_TRUE(session->exportAudio(target, nullptr, true, c.options)) << c.name;
        const FileContent written = readBack(target);
        EXPECT_EQ(written.format & SF_FORMAT_TYPEMASK, c.type) << c.name;
        EXPECT_EQ(written.format & SF_FORMAT_SUBMASK, c.subtype) << c.name;
        EXPECT_EQ(written.rate, 48000) << c.name;
        ASSERT_EQ(written.samples.size(), audio.size()) << c.name;
        int largest = 0;
        for (size_t i = 0; i < audio.size(); ++i)
            largest = std::max(largest, std::abs(written.samples[i] - audio[i]));
        EXPECT_LE(largest, c.tolerance) << c.name;
    }
    EXPECT_FALSE(session->exportAudio(path("e.aiff"), nullptr, true, nullptr));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("e.aiff"))));

    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(doc->getPrimaryTrack()->getFilePath(), source);
    EXPECT_EQ(readBack(source).samples, expectedSamples(2, 12000));
}

TEST_F(ExportingAudio, ExportingToTheDocumentsOwnFileSavesIt)
{
    const std::string source = path("own.wav");
    ASSERT_TRUE(writeWav(source, 1, 6000));
    FileSession* session = openDocument(source);
    FileSessionImplementation* doc = session->getImplementation();
    deleteFrames(*doc, FrameRange(0, 1000));

    // The same file through another spelling of its folder.
    const std::string spelled = (folder + QStringLiteral("/./own.wav")).toStdString();
    ASSERT_TRUE(session->exportAudio(spelled, nullptr, true, nullptr));
    EXPECT_FALSE(doc->isModified());
    const std::vector<short> all = expectedSamples(1, 6000);
    EXPECT_EQ(readBack(source).samples, std::vector<short>(all.begin() + 1000, all.end()));

    // What is heard is never written over the document's own file.
    EXPECT_FALSE(session->exportHeardAudio(source, nullptr, nullptr));
}

TEST_F(ExportingAudio, WhatIsHeardIsRenderedIntoTheTargetOrNothingWhenCancelled)
{
    const std::string source = path("heard.wav");
    ASSERT_TRUE(writeWav(source, 1, 9000));
    FileSession* session = openDocument(source);
    const std::vector<short> audio = expectedSamples(1, 9000);

    int frames = 0;
    int rate = 0;
    const std::string wav = path("heard-float.wav");
    ASSERT_TRUE(session->renderWhatYouHearWav(FrameRange(-50, 100000), wav, frames, rate, nullptr));
    EXPECT_EQ(frames, 9000);
    EXPECT_EQ(rate, 48000);
    const FileContent floats = readBack(wav);
    EXPECT_EQ(floats.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    EXPECT_EQ(floats.samples, audio);

    ASSERT_TRUE(session->exportHeardAudio(path("heard.flac"), nullptr, nullptr));
    EXPECT_EQ(readBack(path("heard.flac")).samples, audio);

    CancellingProgress cancel;
    EXPECT_FALSE(session->exportHeardAudio(path("cancelled.flac"), &cancel, nullptr));
    EXPECT_FALSE(session->renderWhatYouHearWav(FrameRange(0, 9000), path("cancelled.wav"), frames, rate, &cancel));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("cancelled.flac"))));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("cancelled.wav"))));
    // An empty range renders nothing.
    EXPECT_FALSE(session->renderWhatYouHearWav(FrameRange(9000, 9500), path("empty.wav"), frames, rate, nullptr));
}

TEST_F(ExportingAudio, WhatIsHeardLastsAsLongAsItPlaysAtThePlaybackSpeed)
{
    const std::string source = path("speed.wav");
    ASSERT_TRUE(writeWav(source, 2, 9600));
    FileSession* session = openDocument(source);
    Options::SkarnelOptions& options = session->getImplementation()->getOptions();
    struct Case
    {
        double speed;
        bool timeStretch;
        size_t frames;
    };
    const Case cases[] = {{0.5, true, 19200}, {0.5, false, 19200}, {2.0, true, 4800}, {1.0, true, 9600},
                          {0.0, true, 9600}}; // an unusable speed plays at normal speed
    for (const Case& c : cases) {
        options.playbackSpeed = c.speed;
        options.useTimeStretchPlayback = c.timeStretch;
        const std::string target = path(("heard-" + std::to_string(c.speed) + (c.timeStretch ? "s" : "v") + ".wav").c_str());
        ASSERT_TRUE(session->exportHeardAudio(target, nullptr, nullptr)) << c.speed;
        const FileContent written = readBack(target);
        EXPECT_EQ(written.channels, 2) << c.speed;
        EXPECT_EQ(written.samples.size(), c.frames * 2) << c.speed << " " << c.timeStretch;
    }
    // The edited file as saved keeps its own length whatever the playback speed.
    options.playbackSpeed = 0.5;
    ASSERT_TRUE(session->exportAudio(path("as-saved.wav"), nullptr, true, nullptr));
    EXPECT_EQ(readBack(path("as-saved.wav")).samples.size(), 9600u * 2);
    options.playbackSpeed = 1.0;
    options.useTimeStretchPlayback = true;
}

TEST_F(ExportingAudio, OpusTakesEveryRateAndRecordingsAtRatesOpusLacksBecome48kHz)
{
    // Opus holds only 8, 12, 16, 24 and 48 kHz; a 44.1 kHz recording must still export.
    for (int rate : {44100, 48000, 22050}) {
        const std::string source = path(("opus-" + std::to_string(rate) + ".wav").c_str());
        ASSERT_TRUE(writeWav(source, 2, rate, testSample, rate)) << rate;
        FileSession* session = openDocument(source);
        Options::AudioExportOptions options;
        options.format = 6;
        const std::string target = path(("opus-" + std::to_string(rate) + ".opus").c_str());
        ASSERT_TRUE(session->exportAudio(target, nullptr, true, &options)) << rate;
        SoundFile written;
        ASSERT_TRUE(written.open(target, SFM_READ)) << rate;
        EXPECT_EQ(written.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_OPUS) << rate;
        EXPECT_EQ(written.info.samplerate, 48000) << rate;
        EXPECT_EQ(written.info.channels, 2) << rate;
        // One second of audio, give or take the encoder's padding (20 ms).
        EXPECT_NEAR(double(written.info.frames) / 48000.0, 1.0, 0.02) << rate;
        written.close(false);
    }
}

TEST_F(ExportingAudio, AnM4aExportLeavesNoTemporaryFileBehind)
{
    const std::string source = path("m4a-source.wav");
    ASSERT_TRUE(writeWav(source, 1, 4800));
    FileSession* session = openDocument(source);
    const QDir temp(IO::privateTempPath());
    const auto entries = [&temp] {
        return temp.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList before = entries();

    ASSERT_TRUE(session->exportAudio(path("e.m4a"), nullptr, true, nullptr));
    EXPECT_GT(QFileInfo(QString::fromStdString(path("e.m4a"))).size(), 0);
    // The converter's WAV input is removed again.
    EXPECT_EQ(entries(), before);
}

TEST(LossyQuality, TheBitrateMapsOntoTheEncodersQualityClampedToItsRange)
{
    const struct
    {
        int kbps;
        double quality;
    } cases[] = {{64, 0.2142857}, {96, 0.3}, {192, 0.5571429}, {320, 0.9}, {400, 1.0}, {0, 0.0428571}, {-500, 0.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(FileSessionImplementation::lossyQuality(c.kbps), c.quality, 1e-6) << c.kbps;
}

} // namespace FileSessionSaveTests
