// The layout pass links the scales to the panes they annotate: every amplitude scale fills its own
// axis record and the waveform or time-ruler lane of its channel reads it (none when the scale is
// not shown), the further channels' amplitude scales are companions of the first, and with the
// custom background line type each analyzer view reads the axis of its frequency scale.
#include "DocumentViewFixture.h"

#include "common/TestMain.h"
#include "engine/SessionTestSupport.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "views/frequency/FrequencyView.h"
#include "views/scales/ScaleWindow.h"
#include "views/wave/WaveViewBase.h"

#include <gtest/gtest.h>

namespace TarveloViewScaleLinksTests {

using DocumentViewSetup::bitOf;
using DocumentViewSetup::shownPanes;

class TarveloViewScaleLinksTest : public DocumentViewFixture
{
protected:
    ScaleWindow* scale(int id) const { return dynamic_cast<ScaleWindow*>(pane(id)); }
    WaveViewBase* lane(int id) const { return dynamic_cast<WaveViewBase*>(pane(id)); }

    /// Each lane of the row reads the axis of its channel's scale, or none where there is no scale.
    void expectLaneLinks(const int (&lanes)[4], const int (&scales)[4], int channels, const char* row)
    {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << row << ", channel " << c + 1 << " of " << channels);
            WaveViewBase* l = lane(lanes[c]);
            ScaleWindow* s = scale(scales[c]);
            ASSERT_EQ(l != nullptr, c < channels);
            ASSERT_EQ(s != nullptr, c < channels);
            if (l == nullptr)
                continue;
            EXPECT_EQ(s->activeAxis(), s->ownAxis()) << "the scale fills its own axis";
            EXPECT_EQ(l->linkedAmplitudeAxis(), s->ownAxis());
            EXPECT_EQ(s->isCompanionMode(), c > 0);
        }
    }
};

TEST_F(TarveloViewScaleLinksTest, TheLayoutPassLinksEachScaleToThePaneItAnnotates)
{
    options().windowLayout.showStereoChannelsSeparately = true;
    const QString folder = TestEnv::makeTempDir(QStringLiteral("links"));
    static const int rulers[4] = {6, 57, 58, 59};
    static const int rulerScales[4] = {23, 60, 61, 62};
    static const int waves[4] = {52, 53, 54, 55};
    static const int waveScales[4] = {48, 49, 50, 51};

    // Sound files open with one or two channels.
    for (int channels = 1; channels <= 2; ++channels) {
        const std::string path = (folder + QStringLiteral("/c%1.wav").arg(channels)).toStdString();
        ASSERT_TRUE(SessionTestSupport::writeWav(path, channels, 4800));
        ASSERT_TRUE(view->session()->openFile(path, nullptr, std::string())) << channels << " channels";
        options().windowLayout.windowVisibility.setBits(shownPanes);
        for (int lineType : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << channels << " channels, line type " << lineType);
            options().frequencyBackgroundLineType = lineType;
            if (channels == 1 && lineType == 0)
                placeArea(QRect(0, 0, 1000, 900));
            else
                ASSERT_TRUE(view->layoutChildWindows(true));
            ASSERT_EQ(view->session()->getImplementation()->getNumVisibleChannels(), channels);
            expectLaneLinks(rulers, rulerScales, channels, "time ruler");
            expectLaneLinks(waves, waveScales, channels, "waveform");

            // The primary view reads frequency scale 0 with the custom type only; the spectrum
            // beside the spectrogram has no frequency scale of its own here, so it reads none.
            ScaleWindow* frequency = scale(0);
            ASSERT_NE(frequency, nullptr);
            ASSERT_EQ(scale(1), nullptr);
            if (lineType == 1) {
                EXPECT_EQ(frequency->activeAxis(), frequency->ownAxis());
                EXPECT_EQ(view->primaryAnalyzer()->linkedFrequencyAxis(), frequency->ownAxis());
            } else {
                EXPECT_EQ(frequency->activeAxis(), nullptr);
                EXPECT_EQ(view->primaryAnalyzer()->linkedFrequencyAxis(), nullptr);
            }
            EXPECT_EQ(view->secondaryAnalyzer()->linkedFrequencyAxis(), nullptr);
        }
    }

    // Without the time ruler's amplitude scales the time-ruler lanes read no axis; the waveform's
    // stay linked.
    options().windowLayout.windowVisibility.setBits(shownPanes & ~bitOf(15));
    ASSERT_TRUE(view->layoutChildWindows(true));
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(scale(rulerScales[c]), nullptr);
        ASSERT_NE(lane(rulers[c]), nullptr);
        EXPECT_EQ(lane(rulers[c])->linkedAmplitudeAxis(), nullptr) << "time ruler channel " << c + 1;
        EXPECT_EQ(lane(waves[c])->linkedAmplitudeAxis(), scale(waveScales[c])->ownAxis());
    }

    // The spectrum alone: its frequency scale is scale 0, and the link follows it.
    options().analyzerDisplayMode = 1;
    options().frequencyBackgroundLineType = 1;
    ASSERT_TRUE(view->layoutChildWindows(true));
    ASSERT_NE(scale(0), nullptr);
    EXPECT_EQ(view->primaryAnalyzer()->linkedFrequencyAxis(), scale(0)->ownAxis());
    // A scale that goes leaves its pane with no axis rather than a dangling one.
    options().windowLayout.windowVisibility.setBits(shownPanes & ~bitOf(6));
    ASSERT_TRUE(view->layoutChildWindows(true));
    EXPECT_EQ(scale(0), nullptr);
    EXPECT_EQ(view->primaryAnalyzer()->linkedFrequencyAxis(), nullptr);
}

} // namespace TarveloViewScaleLinksTests
