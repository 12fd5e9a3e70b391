// The Recording page of the settings sheet in the real program under real X input, recording from
// the private sound server: a sample rate chosen on the page by the keyboard is the rate of the next
// take, read back from the take's file, and the take holds the tone played into the microphone.
// Pictures (recording-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set,
// there too.
#include "PrivateSoundDevices.h"
#include "ProgramAnalysisSettingsWalk.h"
#include "ProgramRun.h"
#include "ProgramTake.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/MissingService.h"

#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace ProgramRecordingSettingsTest_detail {

using namespace ProgramAnalysisSettingsWalk;
using namespace ProgramWalk;

constexpr int recordingPageId = 1;

// From the page list, Tab reaches the sample-rate list at its fourth stop (the page's tab bar, the
// input device, the recording volume; the first-channel list is hidden for a mono device and the
// playthrough box on this system); End chooses its last, highest rate.
TEST(ProgramRecordingSettings, TheRateChosenOnThePageIsTheNextTakesRate)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";

    ProgramRun run(QStringLiteral("recording-rate"));
    ProgramTake take(run);
    QProcess* program = take.start();
    ASSERT_NE(program, nullptr) << run.diagnostics();
    X11Keys keys;

    const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, take.window());
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    QStringList strokes;
    for (int i = 0; i < 4; ++i)
        strokes << QStringLiteral("Tab");
    ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, recordingPageId, strokes << QStringLiteral("End")));
    // The page applies the rate as it takes the key (no edit delays); the close applies it too.
    keepShot(x, *sheet, run, QStringLiteral("recording-sheet-rate.png"));
    ASSERT_TRUE(closeSheet(x, run, keys, *sheet));

    ASSERT_TRUE(ProgramTake::playTone(sound.feed, 440.0, 6.0));
    ASSERT_TRUE(take.record()) << run.state().report() << "\n" << run.diagnostics();
    // Three seconds of the tone, as the program reads out the take's length.
    ASSERT_TRUE(take.reaches(3.0)) << run.state().report() << "\n" << run.diagnostics();
    // Stopped, the take is kept as a step of the document's own.
    ASSERT_TRUE(take.stop()) << run.state().report() << "\n" << run.diagnostics();
    ASSERT_TRUE(run.state().waitFor(
        [](const ProgramState::Snapshot& s) {
            const ProgramState::Document* d = ProgramTake::document(s);
            return d != nullptr && d->facts.number(QStringLiteral("undo steps")) >= 1.0;
        },
        30000, QStringLiteral("the take kept")))
        << run.state().report() << "\n" << run.diagnostics();
    keepShot(x, take.window(), run, QStringLiteral("recording-take.png"));
    const std::optional<ProgramEndToEndSound::Samples> recorded = take.take();
    ASSERT_TRUE(recorded.has_value()) << "no recording file in the program's cache folder";
    EXPECT_NE(recorded->rate, 44100) << "the built-in rate was left";
    EXPECT_GT(ProgramTake::secondsOfTone(*recorded, 440.0), 1.5) << "the tone recorded at " << recorded->rate << " Hz";

    x.requestClose(take.window());
    ProgramRun::waitUntil([&] { return program->state() == QProcess::NotRunning; }, 20000);
}

} // namespace ProgramRecordingSettingsTest_detail
