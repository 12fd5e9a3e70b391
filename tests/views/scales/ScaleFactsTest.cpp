// The facts the scale panes give as their accessible description: the time scale's times at the
// pane's edges by the mapping it drew with (also where its axis starts after a margin, as the
// spectrogram's does), and the frequency scale's lowest and highest frequency at the edges where
// they lie, standing up or across.
#include "views/scales/FreqViewFrequencyScale.h"
#include "views/scales/WaveViewTimeScale.h"

#include "ScaleWindowTestSupport.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/WaveViewModel.h"
#include "Engine/settings/LinLogConverter.h"
#include "rhi/PaneFacts.h"
#include "views/wave/TimeRulerView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace ScaleFactsTest_detail {

using namespace ScaleWindowTestSupport;

std::map<QString, QString> factsOf(const RhiChildWindow& pane)
{
    PaneFacts facts;
    pane.accessibleFacts(facts);
    std::map<QString, QString> out;
    for (const QString& pair : facts.text().split(QStringLiteral("; ")))
        out[pair.section(QStringLiteral(": "), 0, 0)] = pair.section(QStringLiteral(": "), 1);
    return out;
}

double numberOf(const QString& value)
{
    return value.section(QLatin1Char(' '), 0, 0).toDouble();
}

struct TimeCase
{
    int startMargin;
    int endMargin;
    double low;  ///< seconds at the axis' first pixel
    double high; ///< and one past its last
    double start; ///< expected at the pane's left edge (400 pixels wide)
    double end;
};

TEST(ScaleFacts, ATimeScaleGivesTheTimesAtItsEdgesByTheMappingItDrew)
{
    TimeRulerView::initMetrics();
    Document doc;
    doc.session->getViewData().timeSelection.setSelection(FrameRange(100, 200));
    const TimeCase cases[] = {
        {0, 0, 2.0, 6.0, 2.0, 6.0},
        // The axis begins 40 pixels in and ends 40 before the right edge: 4 s over 320 pixels.
        {40, 40, 2.0, 6.0, 1.5, 6.5},
        {100, 0, 0.0, 3.0, -1.0, 3.0},
    };
    for (const TimeCase& c : cases) {
        WaveViewTimeScale scale(doc.session.get(), nullptr, nullptr, 56);
        scale.setGeometry(QRect(0, 0, 400, 30));
        scale.startMargin = c.startMargin;
        scale.endMargin = c.endMargin;
        WaveViewRangeRecord range;
        range.time[0] = c.low;
        range.time[1] = c.high;
        // The waveform's columns: the axis is as long as they are.
        range.frameSpan = 400 - c.startMargin - c.endMargin;
        range.pixelsPerFrame = 1.0;
        scale.onWaveViewRangeChanged(range);
        scale.paintBitmap();
        const std::map<QString, QString> f = factsOf(scale);
        const std::string what = "margins " + std::to_string(c.startMargin) + ", " + std::to_string(c.endMargin);
        EXPECT_EQ(f.at(QStringLiteral("time axis")), QStringLiteral("horizontal")) << what;
        EXPECT_NEAR(numberOf(f.at(QStringLiteral("time start"))), c.start, 1e-6) << what;
        EXPECT_NEAR(numberOf(f.at(QStringLiteral("time end"))), c.end, 1e-6) << what;
        EXPECT_NEAR(numberOf(f.at(QStringLiteral("seconds per pixel"))), (c.end - c.start) / 400.0, 1e-9) << what;
        // A drawn column converts back: the axis' first pixel is the range's start.
        const double perPixel = numberOf(f.at(QStringLiteral("seconds per pixel")));
        EXPECT_NEAR(numberOf(f.at(QStringLiteral("time start"))) + c.startMargin * perPixel, c.low, 1e-6) << what;
        // Frames at the session's rate (the test session's 10 frames per second).
        const double perFrame = doc.session->getViewData().timeSelection.getSecondsPerFrame();
        EXPECT_EQ(f.at(QStringLiteral("selection")),
                  QStringLiteral("%1 to %2 s").arg(100 * perFrame, 0, 'f', 6).arg(200 * perFrame, 0, 'f', 6))
            << what;
    }
}

TEST(ScaleFacts, AFrequencyScaleGivesItsLowEndWhereTheLowFrequenciesAre)
{
    Document doc;
    for (const bool standing : {true, false}) {
        LinLogConverter& axis = doc.session->getLinLogConverter(0);
        axis.setScaleMode(LinLogConverter::logarithmicMode, false);
        axis.setRange(true, 65.0, 4186.0);
        axis.setNumPixels(300);
        axis.setCountFromEnd(standing);
        FreqViewFrequencyScale scale(doc.session.get(), 0, nullptr, 0);
        scale.setGeometry(standing ? QRect(0, 0, 40, 300) : QRect(0, 0, 300, 40));
        scale.syncRangeFromConverter(standing ? 300 : 0);
        scale.paintBitmap();
        const std::map<QString, QString> f = factsOf(scale);
        const char* what = standing ? "standing up" : "across";
        EXPECT_EQ(f.at(QStringLiteral("frequency axis")), standing ? QStringLiteral("vertical") : QStringLiteral("horizontal"))
            << what;
        EXPECT_EQ(f.at(QStringLiteral("frequency scale")), QStringLiteral("logarithmic")) << what;
        EXPECT_NEAR(numberOf(f.at(QStringLiteral("frequency low"))), axis.getWorkingMin(), 0.01) << what;
        EXPECT_NEAR(numberOf(f.at(QStringLiteral("frequency high"))), axis.getWorkingMax(), 0.01) << what;
    }
}

} // namespace ScaleFactsTest_detail
