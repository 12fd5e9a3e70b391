// The window-size solver of the document view on an engine under test: the refusals with their
// log lines, and a solved size that, laid out, gives the wanted content size.
#include "views/document/DocumentViewFixture.h"

#include "common/LogCapture.h"
#include "common/TestMain.h"

#include <QElapsedTimer>

#include <cstdlib>

namespace TarveloViewSizeSolverTests {

using DocumentViewSetup::bitOf;

constexpr std::uint32_t spectrogram = bitOf(24);
constexpr std::uint32_t withScales = bitOf(26);
constexpr std::uint32_t waveform = bitOf(7);
constexpr int tolerance = 24;

class TarveloViewSizeSolverTest : public DocumentViewFixture
{
protected:
    /// Lays the document out at a client size (device pixels; no window chrome in these tests).
    void layOut(int width, int height) { placeArea(QRect(0, 0, width, height)); }

    bool solve(std::uint32_t selection, int width, int height, int window[2], int out[2])
    {
        return view->solveWindowSizeForSelectedViews(selection, width, height, window[0], window[1], &out[0],
                                                     &out[1]);
    }

    bool logged(const LogCapture& log, const QString& start) const
    {
        for (const QString& line : log.lines(QStringLiteral("(Debug)")))
            if (line.startsWith(start))
                return true;
        return false;
    }
};

TEST_F(TarveloViewSizeSolverTest, RefusalsLeaveTheOutputsAndOptionsAsTheyWere)
{
    layOut(1200, 800);
    const Options::WindowLayout before = options().windowLayout;
    struct Case
    {
        const char* name;
        std::uint32_t selection;
        int targetWidth;
        int targetHeight;
        std::function<void()> prepare;
        const char* line;
    };
    const Case cases[] = {
        {"whole analyzer", bitOf(8) | spectrogram, 800, 600, [] {},
         "[SetSizeSolve] declined: whole-analyzer selection"},
        // The spectrum is hidden in spectrogram-only mode: nothing to measure.
        {"hidden view", bitOf(25), 800, 600,
         [this] {
             options().analyzerDisplayMode = 2;
             view->layoutChildWindows(true);
         },
         "[SetSizeSolve] declined: empty selection"},
        // The waveform went away in the options but the panes were not laid out again.
        {"live layout out of date", spectrogram, 800, 600,
         [this] {
             options().windowLayout.windowVisibility.set(Options::WindowVisibility::waveformPane, false);
             options().windowLayout.windowVisibility.set(Options::WindowVisibility::timeline, false);
         },
         "[SetSizeSolve] declined: residual"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options().windowLayout = before;
        options().analyzerDisplayMode = 3;
        view->layoutChildWindows(true);
        c.prepare();
        const Options::WindowLayout prepared = options().windowLayout;
        LogCapture log(LogLevel::Debug);
        int window[2] = {1200, 800};
        int out[2] = {-7, -7};
        EXPECT_FALSE(solve(c.selection, c.targetWidth, c.targetHeight, window, out));
        EXPECT_TRUE(logged(log, QString::fromLatin1(c.line))) << log.text().toStdString();
        EXPECT_EQ(out[0], -7);
        EXPECT_EQ(out[1], -7);
        EXPECT_EQ(options().windowLayout.windowVisibility.bits(), prepared.windowVisibility.bits());
        EXPECT_DOUBLE_EQ(options().windowLayout.waveViewHeight2, prepared.waveViewHeight2);
    }
    options().windowLayout = before;
}

TEST_F(TarveloViewSizeSolverTest, SolvedSizeGivesTheTargetContent)
{
    struct Case
    {
        const char* name;
        std::uint32_t selection;
        int width;
        int height;
    };
    const Case cases[] = {
        {"spectrogram", spectrogram, 960, 540},
        {"spectrogram with scales", spectrogram | withScales, 1280, 720},
        {"waveform", waveform, 900, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layOut(1200, 800);
        const QRect live = view->computeWindowGeometry(c.selection, false);
        ASSERT_FALSE(live.isEmpty());
        LogCapture log(LogLevel::Debug);
        int window[2] = {1200 + 40, 800 + 90}; // chrome of 40 x 90 logical pixels
        int out[2] = {0, 0};
        ASSERT_TRUE(solve(c.selection, c.width, c.height, window, out)) << log.text().toStdString();
        EXPECT_TRUE(logged(log, QStringLiteral("[SetSizeSolve] solved:")));
        layOut(out[0] - 40, out[1] - 90);
        const QRect content = view->computeWindowGeometry(c.selection, false);
        EXPECT_LE(std::abs(content.width() - c.width), tolerance) << content.width();
        EXPECT_LE(std::abs(content.height() - c.height), tolerance) << content.height();
    }
}

TEST_F(TarveloViewSizeSolverTest, UltraHighDefinitionSpectrogramSolveTime)
{
    // A benchmark, not a bound: one solve for a 3840 x 2160 spectrogram, with its wall time.
    layOut(1200, 800);
    int window[2] = {1200, 800};
    int out[2] = {0, 0};
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(solve(spectrogram, 3840, 2160, window, out));
    const qint64 ms = clock.elapsed();
    RecordProperty("solve_ms", static_cast<int>(ms));
    std::printf("3840 x 2160 spectrogram solved to %d x %d in %lld ms\n", out[0], out[1], static_cast<long long>(ms));
}

} // namespace TarveloViewSizeSolverTests
