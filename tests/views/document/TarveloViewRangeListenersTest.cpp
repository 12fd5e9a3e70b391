// What the document view does when the engine's ranges change under it: a new frequency range (a
// wheel zoom over the frequency scale) reaches the spectrogram's columns, whose pitch line and
// image are drawn with it, and a new level range (brightness, a zoom of the intensity scale)
// reaches the intensity scale, the spectrum's level axis and the spectrogram's colours together,
// and the spectrogram's columns are computed anew for it.
#include "DocumentViewFixture.h"

#include "common/TestMain.h"
#include "engine/SessionTestSupport.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/SpectrogramColumnStore.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/LinLogConverter.h"
#include "views/scales/ScaleWindow.h"

#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

namespace TarveloViewRangeListenersTests {

class TarveloViewRangeListeners : public DocumentViewFixture
{
protected:
    void SetUp() override
    {
        DocumentViewFixture::SetUp();
        const std::string path = (TestEnv::makeTempDir(QStringLiteral("ranges")) + QStringLiteral("/tone.wav")).toStdString();
        ASSERT_TRUE(SessionTestSupport::writeWav(path, 1, 48000));
        ASSERT_TRUE(view->session()->openFile(path, nullptr, std::string()));
        placeArea(QRect(0, 0, 1000, 900));
        view->session()->getViewData().timeRulerEvents.setSynchronous(true);
    }
};

TEST_F(TarveloViewRangeListeners, AFrequencyZoomReachesTheSpectrogramColumns)
{
    FileSessionViewData& data = view->session()->getViewData();
    LinLogConverter zoomed(engine.handle->getLinLogConverter());
    zoomed.setRange(false, 150.0, 900.0);
    engine.handle->setFrequencyScale(zoomed);
    view->session()->commitChangesAndUpdateViews();

    EXPECT_TRUE(data.timeRulerEvents.enabled) << "the view updates go on after the scale change";
    const LinLogConverter& drawn = data.spectrogram.getColumnStore().getSettings().axis;
    EXPECT_NEAR(drawn.getWorkingMin(), zoomed.getWorkingMin(), 1e-9);
    EXPECT_NEAR(drawn.getWorkingMax(), zoomed.getWorkingMax(), 1e-9);
}

TEST_F(TarveloViewRangeListeners, ANewLevelRangeReachesTheScaleTheSpectrumAndTheColours)
{
    Options::AnalyzerData& analysis = options().analyzerData;
    analysis.setColorMapTop(-5.0);
    analysis.setColorMapRange(50.0);
    options().notifyOutputZoomChanged();

    auto* intensity = dynamic_cast<ScaleWindow*>(pane(8));
    ASSERT_NE(intensity, nullptr);
    EXPECT_DOUBLE_EQ(intensity->rangeHigh, -5.0);
    EXPECT_DOUBLE_EQ(intensity->rangeLow, -55.0);
    // The spectrum's level axis and the spectrogram's colour mapping read the input's range.
    const FreqViewModelInput& input = view->session()->getFreqViewModelInput();
    EXPECT_DOUBLE_EQ(input.levelRange.max, -5.0);
    EXPECT_DOUBLE_EQ(input.levelRange.min, -55.0);
}

// The settings sheet sends the level-range news after its own update request, so no update pass
// follows it: the view hands the panes' new levels to the spectrogram thread itself. Left pending,
// the columns kept the old colours and the document reported its analysis as running with nobody
// to run it.
TEST_F(TarveloViewRangeListeners, ANewLevelRangeIsHandedToTheSpectrogramThreadAtOnce)
{
    FileSessionViewData& data = view->session()->getViewData();
    TimeRulerEventManager& events = data.timeRulerEvents;
    SpectrogramColumnStore& columns = data.spectrogram.getColumnStore();
    // The pane's painter takes what the thread published; the results reach the panes through the
    // event loop.
    auto settled = [&] {
        return QTest::qWaitFor([&] {
            if (columns.acquireDisplaySlot() != nullptr)
                columns.releaseDisplaySlot();
            return !events.hasWorkInFlight();
        }, 10000);
    };
    view->session()->commitChangesAndUpdateViews();
    ASSERT_TRUE(events.enabled);
    ASSERT_TRUE(events.hasSpectrogramPane);
    ASSERT_TRUE(settled());
    const int requests = events.getSpectrogramThread().requestCount();

    options().analyzerData.setColorMapTop(options().analyzerData.colorMapTop - 10.0);
    options().notifyOutputZoomChanged();

    EXPECT_GT(events.getSpectrogramThread().requestCount(), requests) << "the new levels are computed";
    EXPECT_EQ(data.freqViewInput.getDirtyLevel(), FreqViewModelInput::nothingPending);
    EXPECT_TRUE(settled()) << "nothing is reported running that nobody will do";
}

} // namespace TarveloViewRangeListenersTests
