// A click in the time ruler (the overview of the whole recording) of the real program, far from
// the part the spectrogram shows: a 30-minute recording, the spectrogram moved to its end with
// End, a click at 15:00 in the ruler. The cursor goes there and the spectrogram's window follows
// it, so that what the cursor stands on is what the spectrogram shows. Read through the program's
// accessibility tree (the panes' time axes, the document's cursor).
#include "ProgramRun.h"
#include "ProgramStart.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/TestWav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace ProgramOverviewClickTest_detail {

constexpr int rate = 8000;
constexpr double seconds = 1800.0;

/// A mono 16-bit WAV of `seconds`: a tone that steps up every ten seconds, so each part of the
/// recording has something for the spectrogram to show.
bool writeLongWav(const QString& path)
{
    double phase = 0.0;
    return TestWav::write(path, {.rate = rate}, int(seconds * rate), [&phase](int n, int) {
        const double f = 200.0 + 50.0 * ((n / (10 * rate)) % 8);
        phase += 2 * M_PI * f / rate;
        return qint16(std::lround(8000.0 * std::sin(phase)));
    });
}

/// The time axis of a pane of the one document shown: its start and end seconds.
std::optional<std::pair<double, double>> timeAxisOf(const ProgramState::Snapshot& s, const char* pane)
{
    if (s.documents.size() != 1)
        return std::nullopt;
    const ProgramState::Pane* p = s.documents.front().pane(QString::fromLatin1(pane));
    if (p == nullptr)
        return std::nullopt;
    const double start = p->facts.number(QStringLiteral("time start"));
    const double end = p->facts.number(QStringLiteral("time end"));
    if (std::isnan(start) || std::isnan(end))
        return std::nullopt;
    return std::make_pair(start, end);
}

TEST(ProgramOverviewClick, TheSpectrogramFollowsAClickFarAwayInTheTimeRuler)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("overview-click"));
    const QString wav = run.root() + QStringLiteral("/long.wav");
    ASSERT_TRUE(writeLongWav(wav));
    // Shown, not settled: the half hour's analysis is not what the click waits for.
    xcb_window_t shownIn = 0;
    ASSERT_TRUE(ProgramWalk::startShowing(x, run, {wav}, QStringLiteral("long.wav"), shownIn, false));
    const std::optional<xcb_window_t> window = shownIn;
    ProgramState& state = run.state();
    QProcess& program = *run.process();
    ASSERT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            return timeAxisOf(s, "Spectrogram").has_value() && timeAxisOf(s, "Time ruler").has_value();
        },
        60000, QStringLiteral("the spectrogram and the time ruler")))
        << state.report();

    // End: the spectrogram shows the last seconds.
    X11Keys keys;
    bool atEnd = false;
    for (int attempt = 0; attempt < 3 && !atEnd; ++attempt) {
        keys.focus(*window);
        XdoTool::keys({QStringLiteral("End")});
        atEnd = state.waitFor(
            [](const ProgramState::Snapshot& s) {
                const auto shown = timeAxisOf(s, "Spectrogram");
                return shown && shown->second > seconds - 1.0;
            },
            10000, QStringLiteral("the spectrogram at the end"));
    }
    ASSERT_TRUE(atEnd) << state.report();
    const auto before = timeAxisOf(state.last(), "Spectrogram");
    ASSERT_TRUE(before.has_value());

    // A click in the ruler at 15:00, found from the ruler's own time axis.
    const ProgramState::Pane* ruler = state.last().documents.front().pane(QStringLiteral("Time ruler"));
    ASSERT_NE(ruler, nullptr);
    const auto rulerAxis = *timeAxisOf(state.last(), "Time ruler");
    const double target = 900.0;
    const int x900 = ruler->rect.left() +
                     int(std::lround((target - rulerAxis.first) / (rulerAxis.second - rulerAxis.first) * ruler->rect.width()));
    ASSERT_TRUE(XdoTool::click(QPoint(x900, ruler->rect.center().y())));

    const bool followed = state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            const auto shown = timeAxisOf(s, "Spectrogram");
            const double cursor = s.documents.size() == 1 ? s.documents.front().facts.number(QStringLiteral("cursor")) : NAN;
            return shown && std::abs(cursor - target) < 5.0 && shown->first <= cursor && cursor <= shown->second;
        },
        15000, QStringLiteral("the spectrogram at the cursor"));
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("overview-click.png"));
    EXPECT_TRUE(followed) << "the spectrogram stayed at " << before->first << " .. " << before->second << " s; "
                          << state.report();

    x.requestClose(*window);
    EXPECT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
}

} // namespace ProgramOverviewClickTest_detail
