// A document's pitch track: opening a sound file computes it in the background with the session's
// pitch cache, and the completed track makes the session keep its cache files. With the cache-file
// registry the completed track is kept in the media cache's pitch file, and the next opening of
// the file reads it from there instead of computing it again.
#include "PitchCacheTestSupport.h"
#include "SessionTestSupport.h"

#include "Engine/filestore/MediaCacheEntry.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace SessionTestSupport;

namespace FileSessionPitchTests {

using ADocumentsPitch = SessionFixture;

TEST_F(ADocumentsPitch, IsComputedAfterOpeningAndCompletesIntoTheSession)
{
    const std::string file = path("sine 220.wav");
    constexpr int rate = 44100;
    const auto sine = [](int frame, int) {
        return static_cast<short>(std::lround(16000.0 * std::sin(2.0 * M_PI * 220.0 * frame / rate)));
    };
    ASSERT_TRUE(writeWav(file, 1, rate, sine, rate));
    FileSession* session = openDocument(file);
    FileSessionImplementation* doc = session->getImplementation();
    PitchCache& pitch = doc->getPitchCache();
    EXPECT_EQ(pitch.getDataSource(), doc->getAnalysisSource());

    const QString saving = QStringLiteral("Saving cached files for '%1'").arg(QString::fromStdString(file));
    ASSERT_TRUE(PitchCacheTestSupport::runEventsUntil([&] { return logged(saving); }));
    EXPECT_EQ(pitch.getTrack().size(), rate / pitch.getHop() + 1);
    EXPECT_NEAR(pitch.getPitchAtFrame(rate / 2), 220.0, 0.5);

    // Closing the document while its workers compute joins them before its tracks go.
    doc->getPitchCache().recompute(false);
    engine.reset();
}

/// The same with the marker database open: the media cache registers its files there.
class ADocumentsCachedPitch : public SessionFixture
{
protected:
    void SetUp() override { startEngine(true); }

    static constexpr int rate = 44100;

    /// Whether the document's pitch computation ended (events run meanwhile).
    static bool computed(FileSessionImplementation* doc)
    {
        return PitchCacheTestSupport::runEventsUntil([&] { return !doc->getPitchCache().isUpdateRunning(); });
    }
};

TEST_F(ADocumentsCachedPitch, IsWrittenOnceCompleteAndReadBackByTheNextOpening)
{
    const std::string file = path("sine 220.wav");
    const auto sine = [](int frame, int) {
        return static_cast<short>(std::lround(16000.0 * std::sin(2.0 * M_PI * 220.0 * frame / rate)));
    };
    ASSERT_TRUE(writeWav(file, 1, rate, sine, rate));

    FileSession* firstSession = openDocument(file);
    FileSessionImplementation* first = firstSession->getImplementation();
    EXPECT_TRUE(first->getPitchCache().isUpdateRunning()) << "no pitch file yet: computed";
    ASSERT_TRUE(computed(first));
    const std::vector<float> track = first->getPitchCache().getTrack().pitch;
    ASSERT_EQ(track.size(), size_t(rate / first->getPitchCache().getHop() + 1));
    const QString pitchFile = first->getMediaCacheEntry().pitchFilePath();
    ASSERT_TRUE(first->getMediaCacheEntry().hasPitchFile()) << "the completed track is kept";
    ASSERT_TRUE(pitchFile.endsWith(QStringLiteral(".pc.bin"))) << pitchFile.toStdString();
    EXPECT_TRUE(pitchFile.startsWith(engine->getMediaCache().folder())) << pitchFile.toStdString();
    EXPECT_GT(QFileInfo(pitchFile).size(), qint64(track.size() * 4));
    engine->closeFileSession(firstSession);

    // The next opening takes the track from the file: nothing is computed.
    FileSession* againSession = openDocument(file);
    FileSessionImplementation* again = againSession->getImplementation();
    EXPECT_FALSE(again->getPitchCache().isUpdateRunning()) << "read from " << pitchFile.toStdString();
    EXPECT_EQ(again->getPitchCache().getTrack().pitch, track);
    EXPECT_NEAR(again->getPitchCache().getPitchAtFrame(rate / 2), 220.0, 0.5);
    engine->closeFileSession(againSession);

    // A damaged file (cut short) is not read: the track is computed again, alike, and kept anew.
    {
        QFile cut(pitchFile);
        ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
        ASSERT_TRUE(cut.resize(cut.size() / 2));
    }
    FileSessionImplementation* recomputed = openDocument(file)->getImplementation();
    EXPECT_TRUE(recomputed->getPitchCache().isUpdateRunning()) << "the damaged file is refused";
    ASSERT_TRUE(computed(recomputed));
    EXPECT_EQ(recomputed->getPitchCache().getTrack().pitch, track);
    ASSERT_TRUE(recomputed->getMediaCacheEntry().hasPitchFile());
    EXPECT_GT(QFileInfo(recomputed->getMediaCacheEntry().pitchFilePath()).size(), qint64(track.size() * 4));
}

TEST_F(ADocumentsCachedPitch, OfAnEditedDocumentIsNotKept)
{
    const std::string file = path("edited.wav");
    ASSERT_TRUE(writeWav(file, 1, rate, testSample, rate));
    FileSession* session = openDocument(file);
    FileSessionImplementation* doc = session->getImplementation();
    ASSERT_TRUE(computed(doc));
    const QString pitchFile = doc->getMediaCacheEntry().pitchFilePath();
    ASSERT_TRUE(QFileInfo::exists(pitchFile));
    const QByteArray before = [&] {
        QFile f(pitchFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());

    // Frames cut out and the track computed for what is left: audio that no file holds.
    deleteFrames(*doc, FrameRange(0, rate / 2));
    doc->getPitchCache().recompute(false);
    ASSERT_TRUE(computed(doc));
    engine->closeFileSession(session);
    QFile after(pitchFile);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before) << "the file's own pitch file stays as it was";
}

} // namespace FileSessionPitchTests
