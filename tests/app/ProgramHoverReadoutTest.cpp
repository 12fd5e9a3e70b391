// The status bar's readout under the pointer for a take opened with File > Open into the window of
// the new recording the program starts with, a take that starts with half a second of digital
// silence (the play cursor stands there after the open): over the spectrogram, where the voice is,
// the pointer held near the fifth harmonic of a synthetic vowel (120 Hz, so 600 Hz) reads out a
// frequency near it at once, without a click first. The silent spectrum at the cursor was what the
// readout snapped to before: its "peak" was the last bin (22045 Hz) at a level nobody measured.
// A document opened next shows none of the readout taken over the first one.
#include "AccessibleTexts.h"
#include "PanePoints.h"
#include "ProgramRun.h"
#include "ProgramStart.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "StatusBarTexts.h"
#include "VowelWav.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace ProgramHoverReadoutTest_detail {

using namespace ProgramWalk;

/// The frequency the status bar reads out (its "<n> Hz" value label), or nothing while it shows
/// none.
std::optional<double> readoutFrequency(AccessibleTexts& a11y, const QString& window)
{
    static const QRegularExpression hz(QStringLiteral("^(\\d+(?:\\.\\d+)?) Hz$"));
    for (const QString& name : statusBarTexts(a11y, window)) {
        const QRegularExpressionMatch match = hz.match(name.trimmed());
        if (match.hasMatch())
            return match.captured(1).toDouble();
    }
    return std::nullopt;
}

TEST(ProgramHoverReadout, AFileOpenedFromTheMenuIsReadOutUnderThePointerAtOnce)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("hover-after-open"));
    const QString documents = documentsFolder(run);
    ASSERT_FALSE(documents.isEmpty());
    const QString wav = documents + QStringLiteral("/vowel.wav");
    writeVowelWav(wav, 120.0, {{700.0, 90.0}, {1250.0, 110.0}, {2600.0, 160.0}}, 2.5, 0.5);
    xcb_window_t window = 0;
    ASSERT_TRUE(startShowing(x, run, {}, QString(), window));
    AccessibleTexts& a11y = run.accessible();
    ProgramState& state = run.state();
    QProcess& program = *run.process();

    // File > Open Local File... (the File menu's second entry), the vowel typed into its dialog.
    X11Keys keys;
    const std::optional<xcb_window_t> dialog =
        menuDialog(x, run, keys, window, "alt+f", {QStringLiteral("Down"), QStringLiteral("Return")},
                   QStringLiteral("Open Audio or Video File"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(answerFileDialog(keys, a11y, *dialog, wav));
    const QString title = QStringLiteral("vowel.wav - Lumarel");
    ASSERT_TRUE(waitForDialog(x, run, title, 30000).has_value()) << titles(x, run) << "\n" << run.diagnostics();

    // 590 Hz and 610 Hz at 1.5 s in the spectrogram of the opened vowel, where its axes put them.
    std::optional<QPoint> at590;
    std::optional<QPoint> at610;
    ASSERT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            const ProgramState::Document* d = s.document(QStringLiteral("vowel.wav"));
            const ProgramState::Pane* p = d != nullptr ? d->pane(QStringLiteral("Spectrogram")) : nullptr;
            at590 = p != nullptr ? PanePoints::pointOf(*p, 1.5, 590.0) : std::nullopt;
            at610 = p != nullptr ? PanePoints::pointOf(*p, 1.5, 610.0) : std::nullopt;
            return at590 && at610;
        },
        30000, QStringLiteral("the vowel's spectrogram")))
        << state.report();
    // The pointer goes back and forth between the two, so that the readout is taken again once the
    // opened file's analysis is in.
    std::optional<double> below;
    std::optional<double> above;
    ProgramRun::waitUntil([&] {
        XdoTool::park(*at590);
        below = readoutFrequency(a11y, title);
        XdoTool::park(*at610);
        above = readoutFrequency(a11y, title);
        return below.has_value() && above.has_value() && std::abs(*below - 600.0) < 40.0 && std::abs(*above - 600.0) < 40.0;
    }, 30000);
    keepShot(x, window, run, QStringLiteral("hover-after-open.png"));
    ASSERT_TRUE(below.has_value() && above.has_value()) << "no frequency read out: "
                                                        << statusBarTexts(a11y, title).join(QStringLiteral(" | ")).toStdString();
    EXPECT_NEAR(*below, 600.0, 40.0) << "near the pointer, not the last bin of the silence at the cursor";
    EXPECT_NEAR(*above, 600.0, 40.0) << "near the pointer, not the last bin of the silence at the cursor";

    x.requestClose(window);
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
}

/// Whether the status bar shows a time readout (its "Time:" caption) in the window `window`.
bool readsOutATime(AccessibleTexts& a11y, const QString& window)
{
    return statusBarTexts(a11y, window).contains(QStringLiteral("Time:"));
}

// The readout belongs to the document under the pointer: one opened after it does not show the
// time of another document's pane (the pointer has not been over it yet).
TEST(ProgramHoverReadout, AnotherDocumentDoesNotShowTheTimeReadOutOverTheLastOne)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("readout-other-document"));
    const QString documents = documentsFolder(run);
    ASSERT_FALSE(documents.isEmpty());
    const QString longWav = documents + QStringLiteral("/long.wav");
    const QString shortWav = documents + QStringLiteral("/short.wav");
    writeVowelWav(longWav, 120.0, {{700.0, 90.0}, {1250.0, 110.0}}, 12.0);
    writeVowelWav(shortWav, 220.0, {{700.0, 90.0}, {1250.0, 110.0}}, 2.0);
    xcb_window_t window = 0;
    ASSERT_TRUE(startShowing(x, run, {longWav}, QStringLiteral("long.wav"), window));
    AccessibleTexts& a11y = run.accessible();
    QProcess& program = *run.process();
    const QString longTitle = QStringLiteral("long.wav - Lumarel");

    // The pointer over the spectrogram (its middle, where the state puts it) until the status bar
    // reads a time out, then off the window (leaving a pane keeps the time shown, by design).
    const ProgramState::Document* shown = run.state().last().document(QStringLiteral("long.wav"));
    const ProgramState::Pane* spectrogram = shown != nullptr ? shown->pane(QStringLiteral("Spectrogram")) : nullptr;
    ASSERT_NE(spectrogram, nullptr) << run.state().report();
    const QPoint middle = spectrogram->rect.center();
    ASSERT_TRUE(ProgramRun::waitUntil([&] {
        XdoTool::park(middle);
        XdoTool::park(middle + QPoint(10, 10));
        return readsOutATime(a11y, longTitle);
    }, 30000)) << statusBarTexts(a11y, longTitle).join(QStringLiteral(" | ")).toStdString();
    const QRect frame = x.rectOf(window).value_or(QRect());
    XdoTool::park(frame.bottomRight() + QPoint(50, 50));
    keepShot(x, window, run, QStringLiteral("readout-first-document.png"));

    X11Keys keys;
    const std::optional<xcb_window_t> dialog =
        menuDialog(x, run, keys, window, "alt+f", {QStringLiteral("Down"), QStringLiteral("Return")},
                   QStringLiteral("Open Audio or Video File"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(answerFileDialog(keys, a11y, *dialog, shortWav));
    const QString shortTitle = QStringLiteral("short.wav - Lumarel");
    ASSERT_TRUE(waitForDialog(x, run, shortTitle, 30000).has_value()) << titles(x, run) << "\n" << run.diagnostics();
    keepShot(x, window, run, QStringLiteral("readout-second-document.png"));
    EXPECT_FALSE(readsOutATime(a11y, shortTitle)) << "the time read out over long.wav, shown over short.wav";

    x.requestClose(window);
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
}

} // namespace ProgramHoverReadoutTest_detail
