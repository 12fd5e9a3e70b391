// The waveform pane on a real rasteriser: a sine drawn symmetric about the centre line, the play
// cursor's column in the colour table's "Time Cursor Line" colour, and the selection's lines at the
// pixels of its frames; while the document plays, the playback line where the pane's "playhead"
// fact (and the fact of the time scale that follows the pane) puts it, and no playhead after.
#include "rhi/GpuScene.h"

#include "engine/SessionTestSupport.h"

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/ColorTable.h"
#include "rhi/PaneFacts.h"
#include "views/scales/WaveViewTimeScale.h"
#include "views/wave/WaveView.h"

#include <cmath>

namespace WaveViewPixelsTests {

int pixelOf(const ViewRange& r, int frame)
{
    return static_cast<int>(std::floor((frame - r.centreFrame) * r.pixelsPerFrame + r.centrePixel));
}

bool near(QRgb p, const QColor& c, int tolerance = 3)
{
    return std::abs(qRed(p) - c.red()) <= tolerance && std::abs(qGreen(p) - c.green()) <= tolerance &&
           std::abs(qBlue(p) - c.blue()) <= tolerance;
}

// A half-scale sine (period 480 frames) of `frames` frames opened in the scene's session, shown
// in a waveform pane at window rows 10..109 over 400 columns (symmetric linear layout, the
// defaults). Fatal failures stop the test.
WaveView* openSinePane(GpuScene& scene, int frames)
{
    const std::string path = (TestEnv::makeTempDir(QStringLiteral("wave")) + QStringLiteral("/sine.wav")).toStdString();
    EXPECT_TRUE(SessionTestSupport::writeWav(path, 1, frames, [](int f, int) {
        return static_cast<short>(std::lrint(16000.0 * std::sin(2.0 * M_PI * f / 480.0)));
    }));
    FileSession* session = scene.session;
    EXPECT_TRUE(session->openFile(path, nullptr, std::string()));
    FileSessionViewData& view = session->getViewData();
    view.timeSelection.setDisplayMode(2);
    auto* pane = new WaveView(session, scene.document.get(), 6);
    pane->setGeometry(QRect(0, 10, 400, 100));
    FileSessionImplementation::ViewGeometry sizes;
    sizes.columns = 400;
    session->getImplementation()->setViewGeometry(view, sizes);
    return pane;
}

TEST(WaveViewPixels, SineCursorAndSelection)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(400, 120);
    // Five seconds of a sine at about half full scale (0.488).
    WaveView* pane = openSinePane(scene, 240000);
    ASSERT_FALSE(HasFailure());
    FileSessionViewData& view = scene.session->getViewData();
    // 400 columns of 512 frames: the first 204,800 frames (the opened file alone fits them at 600).
    view.freqViewInput.setHop(512);
    view.freqViewInput.setFrameRange(0, 400 * view.freqViewInput.hop);
    view.timeRulerEvents.update(false);
    const ViewRange& range = *pane->getViewRange();
    const int cursorFrame = 100000, selStart = 40000, selEnd = 60000;
    view.timeSelection.setCursor(cursorFrame);
    view.timeSelection.setSelection(FrameRange(selStart, selEnd));
    view.timeRulerEvents.update(false);
    ASSERT_TRUE(pane->symmetric);
    ASSERT_FALSE(pane->useDb);

    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    GpuScene::save(image);
    if (qEnvironmentVariableIsSet("LUMAREL_WAVE_PNG"))
        image.save(qEnvironmentVariable("LUMAREL_WAVE_PNG") + QLatin1Char('-') + GpuScene::backend() + ".png");

    const QColor background = ColorTable::getColor(31); // "Waveform Background"
    const QColor cursorColor = ColorTable::getColor(4);  // "Time Cursor Line"
    const QColor selectionColor = ColorTable::getColor(5); // "Selection Line"
    const int cursorX = pixelOf(range, cursorFrame);
    const int startX = pixelOf(range, selStart), endX = pixelOf(range, selEnd);
    ASSERT_GT(cursorX, endX + 10);

    // The cursor: the whole column over the pane's height.
    int cursorRows = 0;
    for (int y = 10; y <= 109; ++y)
        cursorRows += near(image.pixel(cursorX, y), cursorColor);
    EXPECT_EQ(cursorRows, 100) << "cursor column " << cursorX;
    EXPECT_FALSE(near(image.pixel(cursorX + 3, 12), cursorColor));

    // The selection: a line at each end (2 pixels wide, within a pixel of the frame's pixel).
    for (const int x : {startX, endX}) {
        int hits = 0;
        for (int dx = -1; dx <= 2; ++dx)
            hits += near(image.pixel(x + dx, 12), selectionColor);
        EXPECT_GE(hits, 2) << "selection line at " << x;
    }
    EXPECT_FALSE(near(image.pixel((startX + endX) / 2, 12), selectionColor));

    // The sine: in every column away from the lines the drawn extent is symmetric about the
    // centre line (between window rows 59 and 60) and reaches about 0.49 of the half height.
    int checked = 0;
    for (int x = 2; x < 398; x += 3) {
        if (std::abs(x - cursorX) <= 3 || std::abs(x - startX) <= 3 || std::abs(x - endX) <= 3)
            continue;
        int top = -1, bottom = -1;
        for (int y = 10; y <= 109; ++y) {
            if (!near(image.pixel(x, y), background, 6)) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        ASSERT_GE(top, 0) << "nothing drawn in column " << x;
        EXPECT_LE(std::abs((top - 59.5) + (bottom - 59.5)), 1.0) << "column " << x << ": " << top << ".." << bottom;
        EXPECT_NEAR(bottom - top + 1, 0.488 * 100, 3.0) << "column " << x;
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

TEST(WaveViewPixels, ZoomedInToSamplesTheSineIsOneLine)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(400, 120);
    WaveView* pane = openSinePane(scene, 48000);
    ASSERT_FALSE(HasFailure());
    FileSessionViewData& view = scene.session->getViewData();
    // Two frames a column: 800 samples over the 400 pixels.
    view.freqViewInput.setHop(2);
    view.freqViewInput.setFrameRange(0, 800);
    view.timeRulerEvents.update(false);
    view.timeSelection.setCursor(-1);
    view.timeRulerEvents.update(false);
    ASSERT_FALSE(pane->getOutput()->columnMode) << pane->getOutput()->framesPerColumn;
    ASSERT_EQ(pane->getOutput()->values.size(), 800u);

    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    GpuScene::save(image);
    if (qEnvironmentVariableIsSet("LUMAREL_WAVE_PNG"))
        image.save(qEnvironmentVariable("LUMAREL_WAVE_PNG") + QStringLiteral("-samples-") + GpuScene::backend() + ".png");

    // Sample i at pixel i / 2, at row 59.5 - 0.488 × 50 × sin(2 pi i / 480): the line passes
    // within 3 rows of it, and nothing is drawn 8 rows or more away.
    const QColor background = ColorTable::getColor(31);
    for (int x = 4; x < 396; x += 9) {
        const double row = 59.5 - 0.488 * 50.0 * std::sin(2.0 * M_PI * (2.0 * x + 0.5) / 480.0);
        bool onLine = false;
        for (int y = static_cast<int>(row) - 3; y <= static_cast<int>(row) + 3; ++y)
            onLine = onLine || !near(image.pixel(x, y), background, 20);
        EXPECT_TRUE(onLine) << "column " << x << " near row " << row;
        for (int y = 10; y <= 109; ++y) {
            if (std::abs(y - row) >= 8) {
                EXPECT_TRUE(near(image.pixel(x, y), background, 6)) << "column " << x << " row " << y;
            }
        }
    }
}

/// The "playhead" fact a pane gives: "none", or its seconds as text.
QString playheadOf(const RhiChildWindow& pane)
{
    PaneFacts facts;
    pane.accessibleFacts(facts);
    for (const QString& pair : facts.text().split(QStringLiteral("; ")))
        if (pair.startsWith(QStringLiteral("playhead: ")))
            return pair.mid(10);
    return QStringLiteral("missing");
}

TEST(WaveViewPixels, ThePlayheadFactIsWhereTheFrameDrewThePlaybackLine)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(400, 120);
    WaveView* pane = openSinePane(scene, 240000);
    ASSERT_FALSE(HasFailure());
    FileSessionViewData& view = scene.session->getViewData();
    view.freqViewInput.setHop(512);
    view.freqViewInput.setFrameRange(0, 400 * view.freqViewInput.hop);
    view.timeRulerEvents.update(false);
    // Playback has moved the cursor to 1.5 s (frame 72,000 of 48 kHz) and the update pass
    // published it.
    const int playedFrame = 72000;
    view.timeSelection.setCursor(playedFrame);
    view.timeRulerEvents.update(false);
    WaveViewTimeScale scale(scene.session, pane, nullptr, 56);
    scale.setGeometry(QRect(0, 0, 400, 10));

    // The engine plays this document.
    AppEngineImplementation& engine = *scene.engine.engine;
    AppEngineState* waiting = engine.currentState;
    FileSession* current = engine.currentSession;
    engine.currentSession = scene.session;
    engine.currentState = engine.playbackState;
    ASSERT_NE(engine.currentState, nullptr);
    ASSERT_NO_FATAL_FAILURE(scene.show());
    pane->requestUpdate();
    const QImage playing = scene.grab();
    GpuScene::save(playing);
    const QString playhead = playheadOf(*pane);
    const QString scalePlayhead = playheadOf(scale);

    engine.currentState = waiting;
    engine.currentSession = current;
    pane->requestUpdate();
    const QImage stopped = scene.grab();

    EXPECT_EQ(playhead.toStdString(), "1.500000 s");
    EXPECT_EQ(scalePlayhead, playhead) << "the scale gives the playhead of the pane it follows";
    // The line of that time (its pixel rounded, where the cursor's is cut off): the whole column
    // in "Playback Position Line" while playing, gone once stopped.
    const ViewRange& range = *pane->getViewRange();
    const int x = int(std::lround((playedFrame - range.centreFrame) * range.pixelsPerFrame + range.centrePixel));
    const QColor playbackColour = ColorTable::getColor(3);
    int rows = 0;
    for (int y = 10; y <= 109; ++y)
        rows += near(playing.pixel(x, y), playbackColour);
    EXPECT_EQ(rows, 100) << "playback line in column " << x;
    EXPECT_EQ(playheadOf(*pane).toStdString(), "none");
    EXPECT_EQ(playheadOf(scale).toStdString(), "none");
    EXPECT_FALSE(near(stopped.pixel(x, 50), playbackColour)) << "no playback line in column " << x;
}

} // namespace WaveViewPixelsTests
