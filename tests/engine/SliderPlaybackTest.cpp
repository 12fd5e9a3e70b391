// The notes under the playback cursor on the note sliders' tone channel: which tones sound at a
// time, a change only at a boundary of touching notes (also of two notes of the same frequency),
// the top line with playTopLabels, silence after the last note and after stop.
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/generator/TonePlayer.h"
#include "Engine/session/NoteSliderHighlight.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/SliderPlayback.h"

#include <gtest/gtest.h>

#include <vector>

namespace SliderPlaybackTests {

/// Keeps every tone list the channel's player was handed.
class ListPlayer : public TonePlayer
{
public:
    void setTones(const std::vector<Tone>& tones) override { lists.push_back(tones); }
    void stopAll(bool) override { lists.emplace_back(); }
    void playTone(const Tone&) override {}

    std::vector<float> frequencies() const
    {
        std::vector<float> out;
        if (!lists.empty())
            for (const Tone& t : lists.back())
                out.push_back(t.frequency);
        return out;
    }
    std::vector<std::vector<Tone>> lists;
};

class Playback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dispatcher.setPlayer(SliderPlayback::channel, &player);
        sliders.setTemporal(true);
        sliders.sliders.clear();
        sliders.syncCount();
    }
    void TearDown() override { dispatcher.clearPlayers(); }

    std::vector<int> keys() const
    {
        std::vector<int> out;
        for (const Tone& t : dispatcher.getTones(nullptr, SliderPlayback::channel))
            out.push_back(t.key);
        return out;
    }

    ToneDispatcher dispatcher;
    ListPlayer player;
    SliderData sliders;
};

TEST_F(Playback, TouchingNotesChangeTheToneOnceAtTheirBoundaryAndSilenceFollowsTheLast)
{
    const float second[] = {300.0f, 200.0f}; // another frequency, and the same one
    for (float f : second) {
        SCOPED_TRACE(f);
        sliders.sliders.clear();
        sliders.syncCount();
        sliders.insertSlider(0, 1.0, 2.0, 200.0f);
        sliders.insertSlider(0, 2.0, 3.0, f);
        SliderPlayback playback(dispatcher, sliders);
        playback.update(0.5);
        EXPECT_TRUE(keys().empty());
        const std::size_t start = player.lists.size();
        for (double t = 1.0; t < 2.0; t += 0.05)
            playback.update(t);
        EXPECT_EQ(keys(), std::vector<int>{1000});
        EXPECT_EQ(player.frequencies(), std::vector<float>{200.0f});
        const std::size_t afterFirst = player.lists.size();
        EXPECT_GT(afterFirst, start);
        for (double t = 2.05; t < 3.0; t += 0.05)
            playback.update(t);
        EXPECT_EQ(keys(), std::vector<int>{2000}) << "the key differs by note index";
        EXPECT_EQ(player.frequencies(), std::vector<float>{f});
        // One change of the list at the boundary: the old tone out, the new one in.
        EXPECT_LE(player.lists.size() - afterFirst, 2u);
        playback.update(3.5);
        EXPECT_TRUE(keys().empty());
        EXPECT_TRUE(player.frequencies().empty()) << "the channel falls silent after the last note";
    }
}

TEST_F(Playback, TopLabelsAddTheTopLineAndMarkTheSoundingLines)
{
    sliders.playTopLabels = true;
    sliders.insertSlider(3, 1.0, 2.0, 100.0f);
    sliders.sliders[0].rebuildLines(sliders.labelFlags());
    SliderPlayback playback(dispatcher, sliders);
    playback.update(1.5);
    EXPECT_EQ(keys(), (std::vector<int>{1000, 1003}));
    std::vector<float> heard = player.frequencies();
    EXPECT_EQ(heard, (std::vector<float>{100.0f, 400.0f}));
    EXPECT_EQ(sliders.sliders[0].findLine(0)->highlightStamp, noteSliderHighlightStamp);
    EXPECT_EQ(sliders.sliders[0].findLine(3)->highlightStamp, noteSliderHighlightStamp);

    sliders.playBottomLabels = false;
    playback.update(1.6);
    EXPECT_EQ(keys(), std::vector<int>{1003});

    playback.stop();
    EXPECT_TRUE(keys().empty());
    EXPECT_EQ(noteSliderHighlightStamp, 1);
    EXPECT_EQ(sliders.sliders[0].findLine(3)->highlightStamp, 0);
}

TEST_F(Playback, ScreenModeSoundsNothing)
{
    sliders.setTemporal(false);
    sliders.setNumSliders(2, true);
    SliderPlayback playback(dispatcher, sliders);
    playback.update(0.5);
    playback.update(1.5);
    EXPECT_TRUE(keys().empty());
}

TEST_F(Playback, DestroyingThePlaybackRemovesItsTones)
{
    sliders.insertSlider(0, 1.0, 2.0, 200.0f);
    {
        SliderPlayback playback(dispatcher, sliders);
        playback.update(1.5);
        ASSERT_EQ(keys(), std::vector<int>{1000});
    }
    EXPECT_TRUE(keys().empty());
}

} // namespace SliderPlaybackTests
