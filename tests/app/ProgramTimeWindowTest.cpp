// The spectrogram's resolution in the analysis settings of the running program, with the shared
// vibrato signal open: taken down to 1024 points and back up to 8192 in the open sheet, whose
// pages apply what changes as it changes. The program takes each size (its spectrogram computes
// with it) and the time window comes back with the size: the spectrogram's window is the one it
// had before, instead of the 1024 samples that the coarse size allowed. The round trip of the
// page's values and its summary is the sheet's own test; this one shows that the running program
// follows it. Keys reach the sheet through the X server; its texts are
// read through the program's accessibility interface, the spectrogram's analysis from the
// program's state. The sheet after the round trip is kept as time-window-round-trip.png.
#include "AccessibleRows.h"
#include "AccessibleTexts.h"
#include "ProgramAnalysisSettingsWalk.h"
#include "ProgramRun.h"
#include "ProgramStart.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace ProgramTimeWindowTest_detail {

constexpr int analysisPageId = 3;

/// The sheet's time-window summary ("... updates / second (... ms, ... samples)"), or empty.
QString summary(AccessibleTexts& a11y)
{
    for (const QString& name : a11y.namesBelow(QStringLiteral("Settings")))
        if (name.contains(QStringLiteral(" updates / second (")))
            return name;
    return {};
}

/// The spectrogram's transform size and analysis window (points, samples) of the vibrato, as the
/// program computes with them; nothing while it shows none.
std::optional<std::pair<double, double>> analysis(const ProgramState::Snapshot& s)
{
    const ProgramState::Document* d = s.document(QStringLiteral("vibrato.wav"));
    const ProgramState::Pane* p = d != nullptr ? d->pane(QStringLiteral("Spectrogram")) : nullptr;
    if (p == nullptr || std::isnan(p->facts.number(QStringLiteral("transform"))))
        return std::nullopt;
    return std::make_pair(p->facts.number(QStringLiteral("transform")), p->facts.number(QStringLiteral("window")));
}

TEST(ProgramTimeWindow, ACoarseResolutionAndBackGivesTheTimeWindowBack)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")

    ProgramRun run(QStringLiteral("time-window"));
    xcb_window_t window = 0;
    ASSERT_TRUE(ProgramWalk::startShowing(x, run, {signalFolder + QStringLiteral("/vibrato.wav")},
                                          QStringLiteral("vibrato.wav"), window));
    ProgramState& state = run.state();
    AccessibleTexts& a11y = run.accessible();
    QProcess& program = *run.process();
    const std::optional<std::pair<double, double>> before = analysis(state.last());
    ASSERT_TRUE(before.has_value()) << state.report();
    ASSERT_EQ(before->first, 8192.0) << "the built-in resolution";
    ASSERT_LT(before->second, 8192.0) << "the window the built-in rate gives, shorter than the transform";

    // Analyzer Settings by its hotkey; the sheet's summary read once it is there.
    X11Keys keys;
    std::optional<xcb_window_t> sheet;
    for (int attempt = 0; attempt < 3 && !sheet; ++attempt) {
        keys.focus(window);
        XdoTool::keys({QStringLiteral("F4")});
        sheet = ProgramWalk::waitForDialog(x, run, QStringLiteral("Settings"), 10000);
        if (sheet && !ProgramRun::waitUntil([&] { return !summary(a11y).isEmpty(); }, 20000))
            sheet.reset();
    }
    ASSERT_TRUE(sheet.has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();

    // From the page list Down reaches the analysis page, Tab enters it at the spectrogram
    // resolution, and each arrow key there takes the next size.
    const auto analysed = [&](double points, double samples) {
        return state.waitFor(
            [&](const ProgramState::Snapshot& s) {
                const auto now = analysis(s);
                return now && now->first == points && now->second == samples;
            },
            20000, QStringLiteral("the spectrogram's analysis"));
    };
    // Each step is seen in the page list's selection before the next: a key given as the sheet
    // comes up can be lost.
    const int row = ProgramAnalysisSettingsWalk::rowOfPage(analysisPageId);
    const QStringList pages = accessibleRows(a11y, QStringLiteral("Settings"), false);
    ASSERT_GT(pages.size(), row) << pages.join(QStringLiteral(" | ")).toStdString();
    const auto selectedPage = [&] { return accessibleRows(a11y, QStringLiteral("Settings"), true).value(0); };
    const auto stepTo = [&](const QString& key, int target) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!keys.focus(*sheet) || !XdoTool::keys({key}))
                continue;
            if (ProgramRun::waitUntil([&] { return selectedPage() == pages[target]; }, 5000))
                return true;
        }
        return false;
    };
    // A click on the list's first row (where the list has it) gives the list the focus: the sheet
    // shown gives it back to the control of the page that had it.
    const std::optional<QRect> first = accessibleRowRect(a11y, QStringLiteral("Settings"), pages[0]);
    ASSERT_TRUE(first.has_value() && !first->isEmpty()) << "the page list's first row on the screen";
    ASSERT_TRUE(keys.focus(*sheet));
    ASSERT_TRUE(XdoTool::click(first->center()));
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return selectedPage() == pages[0]; }, 10000))
        << "the page list's first row: " << selectedPage().toStdString();
    XdoTool::park({1, 1});
    for (int i = 1; i <= row; ++i)
        ASSERT_TRUE(stepTo(QStringLiteral("Down"), i)) << "the page list's row " << i << ": " << selectedPage().toStdString();
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Tab"), QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Up")}));
    EXPECT_TRUE(analysed(1024.0, 1024.0)) << "a 1024-point transform computes over 1024 samples: "
                                                   << state.report();

    // Back to 8192 points: the window the rate gives, as before.
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down")}));
    EXPECT_TRUE(analysed(8192.0, before->second))
        << "the time window comes back with the resolution: " << state.report();
    ProgramWalk::keepShot(x, *sheet, run, QStringLiteral("time-window-round-trip.png"));

    ASSERT_TRUE(ProgramAnalysisSettingsWalk::closeSheet(x, run, keys, *sheet)) << run.diagnostics();
    x.requestClose(window);
    EXPECT_TRUE(program.waitForFinished(60000)) << run.diagnostics();
}

} // namespace ProgramTimeWindowTest_detail
