// The rules the file session's handle decides itself: track and channel numbering seen through the
// handle, the window text with its view number and modified mark, the suppress-modified flag,
// whether a document must be saved as a project, the fundamental of a selection, and the trim and
// crop of an empty selection.
#include "SessionTestSupport.h"

#include "Engine/session/TrackData.h"
#include "Engine/settings/SkarnelOptions.h"

#include <cmath>

namespace FileSessionRowsTests {

using namespace SessionTestSupport;

constexpr int kRate = 48000;

class SessionRows : public SessionFixture
{
protected:
    FileSession* document(const char* name, int channels = 1, int frames = 9600,
                          const SampleFunction& sample = testSample)
    {
        const std::string file = path(name);
        EXPECT_TRUE(writeWav(file, channels, frames, sample));
        return openDocument(file);
    }
    /// A document opened from a file of the given libsndfile format (one second of test samples).
    FileSession* documentOfFormat(const char* name, int format)
    {
        const std::string file = path(name);
        EXPECT_TRUE(TestWav::write(file, {.rate = kRate, .format = format}, expectedSamples(1, kRate))) << name;
        return openDocument(file);
    }
    void addReference(FileSession* session, int channels)
    {
        const std::string reference = path("reference.wav");
        EXPECT_TRUE(writeWav(reference, channels, 4800));
        FileSessionImplementation* doc = session->getImplementation();
        EXPECT_TRUE(doc->getOrCreateReferenceTrack()->openForReading(reference, true, nullptr, nullptr, nullptr, nullptr));
        doc->setupReferenceTrack();
        session->updateChannelLayout();
    }
};

TEST_F(SessionRows, TracksAndChannelsThroughTheHandleWithOneAndWithTwoTracks)
{
    engine->getOptions().windowLayout.showStereoChannelsSeparately = true;
    FileSession* one = document("one.wav", 2);
    EXPECT_EQ(one->getNumTracks(), 1);
    EXPECT_FALSE(one->hasReferenceTrack());
    EXPECT_EQ(one->getAvailableTracks(), 1);
    EXPECT_EQ(one->getVisibleTracks(), 1);
    EXPECT_EQ(one->getNumVisibleChannels(), 2);
    for (int channel : {-1, 0, 1, 2, 5})
        EXPECT_EQ(one->getTrackOfChannel(channel), 0) << channel;
    const TrackData second = one->getTrackData(1);
    EXPECT_TRUE(second.isPrimary) << "track 1 of a one-track document is the primary";
    EXPECT_EQ(second.store, one->getFileManager());
    one->setVisibleTracks(4);
    EXPECT_EQ(one->getVisibleTracks(), 1);
    EXPECT_FALSE(one->hasReferenceWaveData());

    FileSession* two = document("two.wav", 2);
    addReference(two, 1);
    EXPECT_EQ(two->getNumTracks(), 2);
    EXPECT_TRUE(two->hasReferenceTrack());
    EXPECT_EQ(two->getAvailableTracks(), 3);
    EXPECT_TRUE(two->hasReferenceWaveData());
    EXPECT_EQ(two->getNumVisibleChannels(), 3);
    const struct
    {
        int visible;
        int channel;
        int track;
        int inTrack;
    } cases[] = {
        {3, 0, 0, 0}, {3, 1, 0, 1}, {3, 2, 1, 0}, {3, 3, 0, 0}, {3, -1, 0, 0},
        {2, 0, 1, 0}, // the primary hidden: channel 0 is the reference's first
        {0, 1, 0, 1}, // nothing visible shows the primary
    };
    for (const auto& c : cases) {
        two->setVisibleTracks(c.visible);
        EXPECT_EQ(two->getTrackOfChannel(c.channel), c.track) << c.visible << "/" << c.channel;
        EXPECT_EQ(two->getChannelInTrack(c.channel), c.inTrack) << c.visible << "/" << c.channel;
    }
    two->setVisibleTracks(3);
    EXPECT_TRUE(two->isTrackVisible(1));
    EXPECT_TRUE(two->isTrackActive(0));
    EXPECT_FALSE(two->isTrackActive(1)) << "the primary alone is heard at first";
    // A track without a source path of its own (not from a project) is named by the document.
    EXPECT_EQ(two->getTrackName(1), QStringLiteral("two.wav"));
}

TEST_F(SessionRows, WindowTextCarriesTheViewNumberAndTheModifiedMarkAndSuppressionHidesChanges)
{
    FileSession* first = document("take.wav");
    EXPECT_EQ(first->getWindowText(), QStringLiteral("take.wav"));
    FileSession* second = engine->createFileSession(false, first, nullptr);
    first->setModified();
    EXPECT_EQ(first->getWindowText(), QStringLiteral("take.wav:1 *"));
    EXPECT_EQ(second->getWindowText(), QStringLiteral("take.wav:2 *"));
    EXPECT_EQ(second->getFilePathText(), QStringLiteral("take.wav"));
    EXPECT_EQ(second->getBaseName(), "take.wav");
    engine->closeFileSession(second);
    EXPECT_EQ(first->getWindowText(), QStringLiteral("take.wav *"));

    const struct
    {
        bool saved;
        bool suppressed;
        bool unsaved;
        bool savedOrSuppressed;
    } cases[] = {
        {false, false, true, false},
        {true, false, false, true},
        {false, true, false, true},
        {true, true, false, true},
    };
    for (const auto& c : cases) {
        if (c.saved)
            first->setSaved();
        else
            first->setModified();
        first->setSuppressModified(c.suppressed);
        EXPECT_EQ(first->hasUnsavedChanges(), c.unsaved) << c.saved << c.suppressed;
        EXPECT_EQ(first->isSavedOrSuppressed(), c.savedOrSuppressed) << c.saved << c.suppressed;
    }
    first->setSuppressModified(false);
    first->setModified();
    first->setSuppressModified(true);
    EXPECT_EQ(first->getWindowText(), QStringLiteral("take.wav")) << "a suppressed change shows no mark";
}

TEST_F(SessionRows, ProjectDataIsDecidedByProjectReferenceTrackAndSuffix)
{
    const struct
    {
        const char* name;
        int format;
        bool project;
    } cases[] = {
        {"plain.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, false},
        {"upper.WAV", SF_FORMAT_WAV | SF_FORMAT_PCM_16, false},
        {"lossless.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, false},
        {"song.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, true},
        {"sound.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, true},
    };
    for (const auto& c : cases) {
        FileSession* session = documentOfFormat(c.name, c.format);
        EXPECT_EQ(session->hasProjectData(), c.project) << c.name;
        engine->closeFileSession(session);
    }
    // A new recording has no path: no project.
    EXPECT_FALSE(newDocument()->hasProjectData());
    FileSession* withReference = document("with.wav");
    addReference(withReference, 1);
    EXPECT_TRUE(withReference->hasProjectData()) << "a second track needs a project";
}

TEST_F(SessionRows, TheSelectionFundamentalComesFromThePitchOrStartsAt200Hz)
{
    FileSession* silent = document("silent.wav", 1, kRate, [](int, int) { return short(0); });
    silent->getPitchCache().waitForWorkers();
    silent->getTimeSelection().setCursor(kRate / 2);
    EXPECT_DOUBLE_EQ(silent->getSelectionFundamental(0.0), 200.0) << "no pitch at the cursor";
    silent->getTimeSelection().setSelection(FrameRange(1000, 20000), false);
    EXPECT_DOUBLE_EQ(silent->getSelectionFundamental(0.0), 200.0) << "no voiced pitch in the selection";
    EXPECT_DOUBLE_EQ(silent->getSelectionFundamental(330.0), 330.0) << "a known frequency is taken as it is";

    FileSession* sung = document("sung.wav", 1, 2 * kRate, [](int frame, int) {
        return short(std::lround(12000.0 * std::sin(2.0 * M_PI * 220.0 * frame / kRate)));
    });
    sung->getPitchCache().waitForWorkers();
    sung->getTimeSelection().setSelection(FrameRange(kRate / 4, kRate), false);
    // Within 2 % of the tone: the median of the pitch analysis, not the 200 Hz start.
    EXPECT_NEAR(sung->getSelectionFundamental(0.0), 220.0, 4.4);
    sung->getTimeSelection().setSelection(FrameRange(), false);
    sung->getTimeSelection().setCursor(kRate);
    EXPECT_NEAR(sung->getSelectionFundamental(0.0), 220.0, 4.4) << "the pitch at the cursor";
}

TEST_F(SessionRows, TrimAndCropOfAnEmptySelectionChangeNothingAndTrimLimitsTheUndoOfRestartingTakes)
{
    FileSession* session = document("edit.wav");
    const int frames = session->getFileManager()->getFrameCount();
    session->getTimeSelection().setSelection(FrameRange(), false);
    session->trimToSelection();
    session->cropToSelection();
    EXPECT_EQ(session->getCommandHistory().size(), 0);
    EXPECT_EQ(session->getFileManager()->getFrameCount(), frames);

    const int limit = session->getCommandHistory().getLimit();
    session->getTimeSelection().setSelection(FrameRange(100, 200), false);
    session->trimToSelection();
    EXPECT_EQ(session->getFileManager()->getFrameCount(), frames - 100);
    EXPECT_EQ(session->getCommandHistory().getLimit(), limit) << "no restarting takes: the limit stays";
    engine->getOptions().clearRecordingTimeS = 5;
    session->getTimeSelection().setSelection(FrameRange(100, 200), false);
    session->trimToSelection();
    EXPECT_EQ(session->getCommandHistory().getLimit(), 5);
}

} // namespace FileSessionRowsTests
