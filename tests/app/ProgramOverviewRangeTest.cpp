// The time ruler (the overview strip under the spectrogram) of the real program after a take that
// runs past the new recording's ten seconds: while the take runs, the ruler's window grows ahead
// of it (to the old end plus a screen of the spectrogram); once the take has ended the ruler and
// its time scale end where the document ends, not at the twenty seconds the take had grown them
// to. The program records from a microphone of its own on a private sound server; the panes'
// time axes are read through the program's accessibility tree. The ruler after the take is kept
// as overview-after-take.png.
#include "PrivateSoundDevices.h"
#include "ProgramRun.h"
#include "ProgramTake.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace ProgramOverviewRangeTest_detail {

/// A pane's time axis: the seconds at its trailing edge and per pixel.
struct Axis
{
    double end = NAN;
    double secondsPerPixel = NAN;
};

/// The time axis of the one document's pane of that kind; `below` picks the one under the time
/// ruler where a kind shows twice (the time scales of the spectrogram and of the ruler).
std::optional<Axis> axisOf(const ProgramState::Snapshot& s, const QString& kind, bool below = false)
{
    if (s.documents.size() != 1)
        return std::nullopt;
    const ProgramState::Document& d = s.documents.front();
    const ProgramState::Pane* ruler = d.pane(QStringLiteral("Time ruler"));
    for (const ProgramState::Pane* p : d.panesNamed(kind)) {
        if (below && (ruler == nullptr || p->rect.top() < ruler->rect.bottom()))
            continue;
        const Axis a{p->facts.number(QStringLiteral("time end")), p->facts.number(QStringLiteral("seconds per pixel"))};
        if (!std::isnan(a.end) && a.secondsPerPixel > 0.0)
            return a;
    }
    return std::nullopt;
}

double durationOf(const ProgramState::Snapshot& s)
{
    return s.documents.size() == 1 ? s.documents.front().facts.number(QStringLiteral("duration")) : NAN;
}

TEST(ProgramOverviewRange, TheOverviewEndsWithTheDocumentOnceTheTakeHasEnded)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (scripts/test-services.sh starts one)";
    PrivateSoundDevices devices;
    ASSERT_TRUE(devices.ok()) << "a sound server of the test's own";
    ProgramRun run(QStringLiteral("overview-range"));
    ProgramState& state = run.state();
    ProgramTake take(run);
    QProcess* program = take.start();
    ASSERT_NE(program, nullptr) << run.diagnostics();
    ASSERT_TRUE(state.settle()) << state.report();
    const std::optional<Axis> opened = axisOf(state.last(), QStringLiteral("Time ruler"));
    ASSERT_TRUE(opened.has_value()) << state.report();
    ASSERT_LT(opened->end, 10.5) << "a new recording shows its ten seconds: " << state.report();

    // Past the ten seconds the window grows ahead of the take.
    ASSERT_TRUE(take.record()) << run.diagnostics();
    ASSERT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            const std::optional<Axis> ruler = axisOf(s, QStringLiteral("Time ruler"));
            return ruler && durationOf(s) >= 11.0 && ruler->end > durationOf(s) + 2.0;
        },
        60000, QStringLiteral("the window grown ahead of the take")))
        << state.report();
    ASSERT_TRUE(take.stop()) << run.diagnostics();
    ASSERT_TRUE(take.kept(30000)) << state.report() << "\n" << run.diagnostics();
    ASSERT_TRUE(state.settle()) << state.report();

    // The ruler's last pixel and that of its time scale lie at the document's end: past it only
    // the scale's gap right of the wave and what the whole frames per column leave over (under
    // one column in a hundred, with hundreds of frames per column).
    const ProgramState::Snapshot after = state.last();
    const double duration = durationOf(after);
    ASSERT_GE(duration, 11.0) << state.report();
    const struct
    {
        const char* name;
        std::optional<Axis> axis;
    } panes[] = {
        {"the time ruler", axisOf(after, QStringLiteral("Time ruler"))},
        {"the ruler's time scale", axisOf(after, QStringLiteral("Time scale"), true)},
    };
    for (const auto& p : panes) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(p.axis.has_value()) << state.report();
        EXPECT_GE(p.axis->end, duration - p.axis->secondsPerPixel) << state.report();
        EXPECT_LE(p.axis->end, 1.01 * duration + 4.0 * p.axis->secondsPerPixel)
            << "the axis runs " << (p.axis->end - duration) << " s past the document's end: " << state.report();
    }
    ProgramWalk::keepShot(x, take.window(), run, QStringLiteral("overview-after-take.png"));

    x.requestClose(take.window());
    if (const std::optional<xcb_window_t> question =
            ProgramWalk::waitForDialog(x, run, QStringLiteral("Save Changes?"), 20000)) {
        X11Keys keys;
        keys.focus(*question);
        keys.press(*question, QStringLiteral("n"));
    }
    EXPECT_TRUE(program->waitForFinished(30000)) << run.diagnostics();
}

} // namespace ProgramOverviewRangeTest_detail
