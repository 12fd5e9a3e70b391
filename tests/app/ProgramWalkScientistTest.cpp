// A voice scientist's walk through the real program on the test display, by real X input: a long
// recording (the shared vibrato vowel sixty times over, ten minutes) is opened from the command
// line and drawn at once, the whole ten minutes on the timeline and the vowel's first seconds in the
// spectrogram (its pitch line at 220 Hz, its harmonics, every column held); the settings sheet
// opens by its hotkey (F10) and closes again; the program ends normally.
//
// Left out, as the program offers them today (see the walks' notes): the long-term average
// spectrum over a selection and the vowel chart (neither is in the menus), a settings profile
// saved and reloaded (the profile commands are out of the Tools menu), analysis settings changed in
// the sheet (it holds no analysis page), and the system check (being built elsewhere).
//
// Screenshots (scientist-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set,
// written there.
#include "AccessibleRows.h"
#include "ProgramEndToEndPixels.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

namespace ProgramWalkScientistTest_detail {

using namespace ProgramWalk;

TEST(ProgramWalkScientist, ALongRecordingOpensDrawnAndTheSettingsSheetOpens)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "long.wav")

    ProgramRun run(QStringLiteral("walk-scientist"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    QProcess& program = run.start({signalFolder + QStringLiteral("/long.wav")}, true);
    const std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("long.wav")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    // The ten minutes are known at once: 600 s at 44.1 kHz.
    ASSERT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            const ProgramState::Document* d = s.document(QStringLiteral("long.wav"));
            return d != nullptr && d->facts.number(QStringLiteral("duration")) == 600.0 &&
                   d->facts.number(QStringLiteral("sample rate")) == 44100.0;
        },
        60000, QStringLiteral("opened")))
        << state.report() << "\n" << run.diagnostics();
    // The spectrogram of the first seconds: analysed and drawn.
    const std::optional<ProgramEndToEndPixels::Drawn> drawn =
        ProgramEndToEndPixels::drawnWindow(x, state, *window, 60000, QStringLiteral("long.wav"));
    ASSERT_TRUE(drawn.has_value()) << "the recording is analysed and drawn\n" << state.report();
    keep(run, drawn->shot, QStringLiteral("scientist-long.png"));
    const ProgramEndToEndPixels pixels(*drawn);
    EXPECT_TRUE(pixels.drawsTake(220.0)) << pixels.report();

    // The settings sheet by its hotkey, then closed as its close button does.
    X11Keys keys;
    std::optional<xcb_window_t> sheet;
    for (int attempt = 0; attempt < 3 && !sheet; ++attempt) {
        keys.focus(*window);
        XdoTool::keys({QStringLiteral("Escape"), QStringLiteral("F10")});
        sheet = waitForDialog(x, run, QStringLiteral("Settings"), 10000);
    }
    ASSERT_TRUE(sheet.has_value()) << "F10 opens the settings sheet\n" << titles(x, run);
    // Mapped before its page is chosen: the picture is kept once the sheet's page list has a row
    // selected (read over accessibility).
    EXPECT_TRUE(ProgramRun::waitUntil(
        [&] { return !accessibleRowRefs(run.accessible(), QStringLiteral("Settings"), true).empty(); }, 10000))
        << "the sheet's page list chose a page";
    keepShot(x, *sheet, run, QStringLiteral("scientist-settings.png"));
    x.requestClose(*sheet);
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !waitForDialog(x, run, QStringLiteral("Settings"), 100).has_value(); },
                                      10000))
        << titles(x, run);

    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000)) << "an unchanged file closes without asking\n" << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace ProgramWalkScientistTest_detail
