// The tracks and channels of a document: which are shown, which are heard and analysed, the
// numbering of the displayed channels, the channel masks, and the analysis source that follows the
// heard tracks.
#include "SessionTestSupport.h"

#include "Engine/filestore/RecordingFormat.h"
#include "Engine/generator/MixedPlaybackDataSource.h"
#include "Engine/settings/SkarnelOptions.h"

using namespace SessionTestSupport;

namespace FileSessionTracksTests {

class DocumentTracks : public SessionFixture
{
protected:
    /// A document whose primary track has `primaryChannels` channels, with a reference track of
    /// `referenceChannels` channels when that is above 0.
    FileSession* document(int primaryChannels, int referenceChannels, bool separateChannels = true)
    {
        engine->getOptions().windowLayout.showStereoChannelsSeparately = separateChannels;
        const std::string primary = path("primary.wav");
        EXPECT_TRUE(writeWav(primary, primaryChannels, 9600));
        FileSession* session = openDocument(primary);
        if (referenceChannels > 0) {
            const std::string reference = path("reference.wav");
            EXPECT_TRUE(writeWav(reference, referenceChannels, 4800));
            FileSessionImplementation* doc = session->getImplementation();
            EXPECT_TRUE(doc->getOrCreateReferenceTrack()->openForReading(reference, true, nullptr, nullptr, nullptr,
                                                                        nullptr));
            doc->setupReferenceTrack();
            session->updateChannelLayout();
        }
        return session;
    }
};

TEST_F(DocumentTracks, OneMonoTrackHasOneChannelThatCannotBeTurnedOff)
{
    FileSessionImplementation* doc = document(1, 0)->getImplementation();
    EXPECT_EQ(doc->getTrackCount(), 1);
    EXPECT_EQ(doc->getNumVisibleChannels(), 1);
    EXPECT_EQ(doc->getActiveChannels(), 1);
    doc->toggleChannel(0, false);
    EXPECT_EQ(doc->getActiveChannels(), 1);
    EXPECT_EQ(doc->getPlayedTracks(), 1);
    // Masks are limited to the tracks there are: the reference bit means nothing here.
    EXPECT_EQ(doc->getVisibleTrackMask(), 1);
    doc->setActiveTrack(2);
    EXPECT_EQ(doc->getPlayedTracks(), 1);
}

TEST_F(DocumentTracks, TwoStereoTracksShownSeparatelyNumberTheirChannelsOneAfterTheOther)
{
    FileSession* session = document(2, 2);
    FileSessionImplementation* doc = session->getImplementation();
    ASSERT_EQ(doc->getTrackCount(), 2);
    EXPECT_EQ(doc->getNumVisibleChannels(), 4);
    struct Case
    {
        int channel, track, inTrack;
    };
    for (const Case c : {Case{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 1, 1}, {4, 0, 0}, {-1, 0, 0}}) {
        EXPECT_EQ(doc->getTrackOfChannel(c.channel), c.track) << c.channel;
        EXPECT_EQ(doc->getChannelInTrack(c.channel), c.inTrack) << c.channel;
    }
    EXPECT_EQ(doc->getTrackChannelBits(0), 0b0011);
    EXPECT_EQ(doc->getTrackChannelBits(1), 0b1100);
    EXPECT_EQ(doc->getActiveChannels(), 0b0011) << "only the primary track is heard at first";

    // The outputs of the displayed channels: primary lane 1, the reference lanes, the rest main.
    FileSessionViewData& view = session->getViewData();
    ASSERT_EQ(view.referenceLaneOutputs.size(), 2u);
    EXPECT_EQ(session->getChannelOutput(0), &view.waveOutput);
    EXPECT_EQ(session->getChannelOutput(1), view.primaryLaneOutputs[0].get());
    EXPECT_EQ(session->getChannelOutput(3), view.referenceLaneOutputs[1].get());
    EXPECT_EQ(session->getChannelOutput(7), &view.waveOutput);
    // Rebuilding without a change makes no new outputs.
    WaveViewModelOutput* before = view.referenceLaneOutputs[0].get();
    view.rebuildReferenceOutputs();
    EXPECT_EQ(view.referenceLaneOutputs[0].get(), before);

    // Hiding the primary track: the channels of the reference track are the only ones left.
    doc->setVisibleTracks(2);
    EXPECT_EQ(doc->getNumVisibleChannels(), 2);
    EXPECT_EQ(doc->getTrackOfChannel(0), 1);
    EXPECT_EQ(doc->getChannelInTrack(1), 1);
}

TEST_F(DocumentTracks, HidingThePlayedTrackMakesTheOtherVisibleTrackThePlayedOne)
{
    FileSessionImplementation* doc = document(1, 1)->getImplementation();
    EXPECT_EQ(doc->getPlayedTracks(), 1);
    doc->setVisibleTracks(2);
    EXPECT_EQ(doc->getPlayedTracks(), 2);
    EXPECT_EQ(doc->getActiveTracksValue(), 2);
    // Hearing only the reference track is a mix of one input.
    ASSERT_NE(doc->getMixedSource(), nullptr);
    EXPECT_EQ(doc->getMixedSource()->getTrackCount(), 1);
    EXPECT_EQ(doc->getAnalysisSource(), doc->getMixedSource());
    EXPECT_FALSE(doc->isModified()) << "choosing tracks is no edit";

    doc->setVisibleTracks(3);
    doc->setActiveTrack(3);
    ASSERT_NE(doc->getMixedSource(), nullptr);
    EXPECT_EQ(doc->getMixedSource()->getTrackCount(), 2);
    // Hearing only the primary track removes the mix: the analysis reads the primary cache.
    doc->setActiveTrack(1);
    EXPECT_EQ(doc->getMixedSource(), nullptr);
    EXPECT_EQ(doc->getAnalysisSource(), &doc->getPrimaryCache());
    EXPECT_EQ(doc->getPitchCache().getDataSource(), &doc->getPrimaryCache());
}

TEST_F(DocumentTracks, SoloingAndTurningOffChannels)
{
    struct Case
    {
        const char* name;
        int primaryChannels, referenceChannels;
        int startMask;   // active channels set first
        int channel;
        bool solo;
        int expected;
    };
    const Case cases[] = {
        {"solo one of two", 2, 0, 0b11, 1, true, 0b10},
        {"solo the only active one: all", 2, 0, 0b10, 1, true, 0b11},
        {"toggle off one of two", 2, 0, 0b11, 0, false, 0b10},
        {"last of a stereo track: its other channel", 2, 0, 0b01, 0, false, 0b10},
        {"last of a mono track: the reference channels", 1, 2, 0b001, 0, false, 0b110},
        {"outside the displayed channels", 2, 0, 0b11, 5, false, 0b11},
    };
    for (const Case& c : cases) {
        FileSession* session = document(c.primaryChannels, c.referenceChannels);
        FileSessionImplementation* doc = session->getImplementation();
        doc->setActiveChannels(c.startMask);
        ASSERT_EQ(doc->getActiveChannels(), c.startMask) << c.name;
        doc->toggleChannel(c.channel, c.solo);
        EXPECT_EQ(doc->getActiveChannels(), c.expected) << c.name;
        engine->closeFileSession(session);
    }
}

TEST_F(DocumentTracks, ChoosingChannelsOfAStereoTrackSetsItsChannelTypeAndMarksTheDocument)
{
    FileSession* session = document(2, 0);
    FileSessionImplementation* doc = session->getImplementation();
    EXPECT_EQ(doc->getTrackChannelMask(0), 3);
    EXPECT_FALSE(doc->isModified());

    doc->setActiveChannels(0b10);
    EXPECT_EQ(doc->getPrimaryTrack()->getChannelType(), RecordingFormat::StereoRight);
    EXPECT_EQ(doc->getTrackChannelMask(0), 2);
    EXPECT_EQ(doc->getActiveChannels(), 0b10);
    EXPECT_EQ(doc->getSliderData().fileFormat.channelType, RecordingFormat::StereoRight);
    EXPECT_TRUE(doc->isModified());

    // Both channels again; an empty mask changes nothing.
    doc->setActiveChannels(0b11);
    EXPECT_EQ(doc->getTrackChannelMask(0), 3);
    doc->setActiveChannels(0);
    EXPECT_EQ(doc->getActiveChannels(), 0b11);
}

TEST_F(DocumentTracks, ChannelsShownTogetherMakeOneLanePerTrack)
{
    FileSession* session = document(2, 2, false);
    FileSessionImplementation* doc = session->getImplementation();
    EXPECT_EQ(doc->getNumVisibleChannels(), 2);
    EXPECT_EQ(doc->getTrackData(0).lanesShown, 1);
    // Showing stereo channels separately afterwards: the window's lanes follow.
    engine->getOptions().windowLayout.showStereoChannelsSeparately = true;
    EXPECT_TRUE(session->updateChannelLayout());
    EXPECT_EQ(doc->getNumVisibleChannels(), 4);
    EXPECT_EQ(session->getViewData().waveModel.getNumPrimaryLanes(), 2);
    EXPECT_FALSE(session->updateChannelLayout()) << "nothing left to change";
}

} // namespace FileSessionTracksTests
