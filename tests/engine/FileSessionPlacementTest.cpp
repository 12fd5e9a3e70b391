// Track placement: offsets by role, the detection of a track's leading silence, placements from
// positive and negative offsets, the document's end frame, the undoable track move, and the
// removal of the reference track.
#include "SessionTestSupport.h"

#include "Engine/filestore/DataManager.h"
#include "Engine/session/FileMarker.h"
#include "Engine/session/Slider.h"

#include <QLocale>

using namespace SessionTestSupport;

namespace FileSessionPlacementTests {

class TrackPlacement : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        QLocale::setDefault(QLocale::c());
    }

    /// A document with a primary track of `primaryFrames` and a reference track of
    /// `referenceFrames`, the reference silent for its first `referenceSilence` frames.
    FileSession* twoTracks(int primaryFrames, int referenceFrames, int referenceSilence = 0, int rate = 48000)
    {
        const std::string primary = path("primary.wav");
        const std::string reference = path("reference.wav");
        EXPECT_TRUE(writeWav(primary, 1, primaryFrames, testSample, rate));
        EXPECT_TRUE(writeWav(
            reference, 1, referenceFrames,
            [referenceSilence](int frame, int channel) { return frame < referenceSilence ? short(0) : testSample(frame, channel); },
            rate));
        FileSession* session = openDocument(primary);
        doc = session->getImplementation();
        EXPECT_TRUE(doc->getOrCreateReferenceTrack()->openForReading(reference, true, nullptr, nullptr, nullptr, nullptr));
        doc->setupReferenceTrack();
        return session;
    }

    int start(int role) const
    {
        return role == 1 ? doc->getPrimaryTrack()->getDataManager()->getLeadIn()
                         : doc->getReferenceTrack()->getDataManager()->getLeadIn();
    }

    FileSessionImplementation* doc = nullptr;
};

TEST_F(TrackPlacement, ALateReferenceTakeIsPlacedByItsDetectedSilence)
{
    twoTracks(44100, 44100, 4410, 44100);
    doc->setOffsetsUnplaced(true);
    EXPECT_EQ(doc->getTrackOffset(2), 4410);
    EXPECT_EQ(doc->getDetectedOffset(2), 4410);
    EXPECT_EQ(doc->getTrackOffset(1), 0) << "the primary track sounds from frame 0";
    EXPECT_EQ(doc->getTrackOffsetText(2), "+0.100 s");
    EXPECT_EQ(doc->getTrackOffsetText(1), "0.000 s");
    doc->placeTracks();
    EXPECT_EQ(start(1), 0);
    EXPECT_EQ(start(2), 0);
}

TEST_F(TrackPlacement, OffsetsPlaceTheTracksSoThatNoneStartsBeforeZero)
{
    twoTracks(10000, 30000);
    struct Case
    {
        int primaryOffset, referenceOffset;
        int primaryStart, referenceStart, end;
    };
    const Case cases[] = {
        {0, -2000, 2000, 0, 30000},     // m = -2000: the primary track moves later instead
        {0, 2500, 0, 2500, 32500},      // positive offsets move a track later
        {-500, 1000, 0, 1500, 31500},
        {0, 0, 0, 0, 30000},
    };
    for (const Case& c : cases) {
        doc->setTrackOffset(1, c.primaryOffset);
        doc->setTrackOffset(2, c.referenceOffset);
        EXPECT_EQ(start(1), c.primaryStart) << c.referenceOffset;
        EXPECT_EQ(start(2), c.referenceStart) << c.referenceOffset;
        EXPECT_EQ(doc->getTracksEnd(), c.end) << c.referenceOffset;
        EXPECT_EQ(doc->getPrimaryTrack()->getFrameCount(), c.end) << "the document ends with its last track";
        EXPECT_EQ(doc->getTrackOffsetText(2), c.referenceOffset < 0 ? QStringLiteral("-%1 s").arg(QLocale().toString(-c.referenceOffset / 48000.0, 'f', 3))
                                                                    : c.referenceOffset > 0 ? QStringLiteral("+%1 s").arg(QLocale().toString(c.referenceOffset / 48000.0, 'f', 3))
                                                                                            : QStringLiteral("0.000 s"));
    }
}

TEST_F(TrackPlacement, MovingTracksIsOneUndoableCommand)
{
    FileSession* session = twoTracks(10000, 10000);
    CommandHistory& history = doc->getCommandHistory();
    session->getTimeSelection().setCursor(300);

    // Second track later by 1000: the primary track stays where it is.
    EXPECT_TRUE(session->moveTracks(2, 1000));
    EXPECT_EQ(start(1), 0);
    EXPECT_EQ(start(2), 1000);
    EXPECT_EQ(session->getTimeSelection().getCursor(), 300);
    EXPECT_TRUE(doc->isModified());

    // Second track earlier than the first: the primary moves later, and the cursor with it.
    EXPECT_TRUE(session->moveTracks(2, -3000));
    EXPECT_EQ(doc->getTrackOffset(2), -2000);
    EXPECT_EQ(start(1), 2000);
    EXPECT_EQ(start(2), 0);
    EXPECT_EQ(session->getTimeSelection().getCursor(), 2300);
    EXPECT_EQ(history.size(), 2);

    history.undo();
    EXPECT_EQ(doc->getTrackOffset(2), 1000);
    EXPECT_EQ(start(1), 0);
    EXPECT_EQ(start(2), 1000);
    EXPECT_EQ(session->getTimeSelection().getCursor(), 300);
    // Undo never puts the cursor before frame 0.
    history.redo();
    EXPECT_EQ(session->getTimeSelection().getCursor(), 2300);
    session->getTimeSelection().setCursor(100);
    history.undo();
    EXPECT_EQ(session->getTimeSelection().getCursor(), 0);

    // Moving both tracks by the same amount moves neither against the other.
    EXPECT_FALSE(session->moveTracks(3, 500));
    EXPECT_EQ(history.size(), 2);
}

TEST_F(TrackPlacement, ResettingOffsetsThatAreAllZeroPutsNothingIntoTheHistory)
{
    FileSession* session = twoTracks(5000, 5000);
    EXPECT_FALSE(session->resetTrackOffsets());
    EXPECT_EQ(doc->getCommandHistory().size(), 0);
    EXPECT_TRUE(session->setTrackOffsets({{2, 700}}));
    EXPECT_EQ(doc->getTrackOffset(2), 700);
    EXPECT_TRUE(session->resetTrackOffsets());
    EXPECT_EQ(doc->getTrackOffset(2), 0);
    EXPECT_EQ(start(2), 0);
}

TEST_F(TrackPlacement, ARecordingWhoseStartWasCutAwayHasANegativeDetectedOffset)
{
    // The first block reads the recorded file from frame 400 on: the take's start was cut.
    const std::string file = path("cut.wav");
    ASSERT_TRUE(writeWav(file, 1, 2000));
    FileSession* session = openDocument(file);
    FileManager* track = session->getImplementation()->getPrimaryTrack();
    {
        QMutexLocker lock(track->getMutex());
        track->getDataManager()->deleteRange(FrameRange(0, 400), nullptr);
    }
    EXPECT_EQ(FileSessionImplementation::detectLeadingSilence(*track), -400);

    // A silent track is silent all through.
    const std::string silent = path("silent.wav");
    ASSERT_TRUE(writeWav(silent, 1, 3000, [](int, int) { return short(0); }));
    FileSession* quiet = openDocument(silent);
    EXPECT_EQ(FileSessionImplementation::detectLeadingSilence(*quiet->getImplementation()->getPrimaryTrack()), 3000);
}

TEST_F(TrackPlacement, RemovingTheReferenceTrackClearsItsOffsetsAndTheHistory)
{
    FileSession* session = twoTracks(5000, 5000);
    ASSERT_TRUE(session->moveTracks(2, 100));
    doc->setSourcePaths("/a/primary.wav", "/a/reference.wav");
    EXPECT_EQ(doc->getTrackName(1), "reference.wav");
    EXPECT_EQ(session->getTrackList().size(), 1u);

    doc->removeReferenceTrack();
    EXPECT_EQ(doc->getReferenceTrack(), nullptr);
    EXPECT_EQ(doc->getTrackCount(), 1);
    EXPECT_EQ(doc->getCommandHistory().size(), 0);
    EXPECT_EQ(doc->getTrackOffset(2), 0);
    EXPECT_TRUE(session->getTrackList().empty());
    EXPECT_EQ(doc->getTrackName(1), doc->getFilePathText());
}

TEST_F(TrackPlacement, NotesAndMarkersFollowThePrimaryTrackWhenAMoveShiftsIt)
{
    FileSession* session = twoTracks(10000, 10000);
    SliderData& sliders = doc->getSliderData();
    sliders.setTemporal(true);
    sliders.sliders.clear();
    Slider note;
    note.begin = 2000 / 48000.0f;
    note.end = 4000 / 48000.0f;
    sliders.sliders.push_back(note);
    doc->getMarkers().markers.emplace_back(1, 3, FrameRange(5000, 5000), "m", 0, false);

    // The second track 1000 frames earlier: the primary track moves later instead, notes and
    // markers with it; the second track does not move.
    ASSERT_TRUE(session->moveTracks(2, -1000));
    EXPECT_EQ(start(1), 1000);
    EXPECT_EQ(start(2), 0);
    EXPECT_NEAR(sliders.sliders[0].begin * 48000.0, 3000.0, 0.5);
    EXPECT_NEAR(sliders.sliders[0].end * 48000.0, 5000.0, 0.5);
    EXPECT_EQ(doc->getMarkers().markers[0].range, FrameRange(6000, 6000));
    std::vector<std::string> texts;
    doc->getCommandHistory().undoTexts(texts);
    EXPECT_EQ(texts, std::vector<std::string>{"Adjust track offset"});

    doc->getCommandHistory().undo();
    EXPECT_EQ(start(1), 0);
    EXPECT_EQ(start(2), 0);
    EXPECT_NEAR(sliders.sliders[0].begin * 48000.0, 2000.0, 0.5);
    EXPECT_EQ(doc->getMarkers().markers[0].range, FrameRange(5000, 5000));

    // Moving the second track later moves nothing of the primary track's.
    ASSERT_TRUE(session->moveTracks(2, 1000));
    EXPECT_EQ(start(1), 0);
    EXPECT_EQ(start(2), 1000);
    EXPECT_NEAR(sliders.sliders[0].begin * 48000.0, 2000.0, 0.5);
}

TEST_F(TrackPlacement, LengthEditsCutTheSecondTrackBySameFrames)
{
    FileSession* session = twoTracks(10000, 12000);
    FileManager& second = *doc->getReferenceTrack();
    const std::vector<short> secondBefore = trackSamples(second);
    const std::vector<short> all = expectedSamples(1, 12000);

    session->getTimeSelection().setSelection(FrameRange(2000, 3000));
    doc->deleteSelection(session->getViewData());
    std::vector<short> expected(all.begin(), all.begin() + 2000);
    expected.insert(expected.end(), all.begin() + 3000, all.end());
    EXPECT_EQ(trackSamples(second), expected) << "both tracks lose [2000, 3000)";
    EXPECT_EQ(doc->getPrimaryTrack()->getDataManager()->getDocument().endFrame, 9000);

    session->getTimeSelection().setSelection(FrameRange(1000, 8000));
    doc->cropToSelection(session->getViewData());
    EXPECT_EQ(trackSamples(second), std::vector<short>(expected.begin() + 1000, expected.begin() + 8000));

    doc->getCommandHistory().undo();
    doc->getCommandHistory().undo();
    EXPECT_EQ(trackSamples(second), secondBefore);
    std::vector<short> primary = expectedSamples(1, 10000);
    primary.resize(12000, 0); // the time line reaches to the longer second track's end
    EXPECT_EQ(trackSamples(*doc->getPrimaryTrack()), primary);
}

} // namespace FileSessionPlacementTests
