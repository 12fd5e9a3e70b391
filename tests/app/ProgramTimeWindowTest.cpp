// The spectrogram's resolution in the analysis settings of the real program, with the shared
// vibrato signal open: taken down to 1024 points, applied (the sheet closed), and taken back up to
// 8192 points. The time window must come back with the size: the sheet's summary reads as it did
// before the round trip and the settings file keeps the rate, instead of the 1024 samples that the
// coarse size allowed. Keys reach the sheet through the X server; its texts are read through the
// program's accessibility interface, and the settings through the file the sheet writes when it
// closes. The sheet after the round trip is kept as time-window-round-trip.png.
#include "AccessibleTexts.h"
#include "ProgramAnalysisSettingsWalk.h"
#include "ProgramProfilesWalk.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <gtest/gtest.h>

#include <functional>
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

/// An attribute of the analysis settings in effect (the first "AnalyzerData" of the user settings
/// file, before the profile table).
QString savedAnalysis(const ProgramRun& run, const char* name)
{
    const QString xml = QString::fromUtf8(ProgramProfilesWalk::readFile(ProgramProfilesWalk::settingsPath(run)));
    return ProgramProfilesWalk::attribute(xml, QStringLiteral("AnalyzerData"), QString::fromLatin1(name));
}

TEST(ProgramTimeWindow, ACoarseResolutionAndBackGivesTheTimeWindowBack)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")

    ProgramRun run(QStringLiteral("time-window"));
    AccessibleTexts a11y;
    ASSERT_TRUE(a11y.start());
    QProcess& program = run.start({signalFolder + QStringLiteral("/vibrato.wav")}, true,
                                  [&a11y](QProcessEnvironment& env) { a11y.adjust(env); });
    const std::optional<xcb_window_t> window =
        ProgramWalk::waitForDialog(x, run, QStringLiteral("vibrato.wav - Lumarel"), 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ASSERT_TRUE(run.waitForLog(QStringLiteral("Opened file"), 60000)) << run.diagnostics();
    X11Keys keys;

    // Analyzer Settings by its hotkey; the sheet's summary read once it is there.
    auto openSheet = [&]() -> std::optional<xcb_window_t> {
        for (int attempt = 0; attempt < 3; ++attempt) {
            keys.focus(*window);
            XdoTool::keys({QStringLiteral("F4")});
            if (std::optional<xcb_window_t> sheet = ProgramWalk::waitForDialog(x, run, QStringLiteral("Settings"), 10000))
                if (ProgramRun::waitUntil([&] { return !summary(a11y).isEmpty(); }, 20000))
                    return sheet;
        }
        return std::nullopt;
    };
    // From the page list (a click on its first row, Home, then down to the analysis page) Tab
    // enters the page at the spectrogram resolution; each arrow key there takes the next size.
    auto stepResolution = [&](xcb_window_t sheet, const QString& arrow, int steps,
                              const std::function<bool(const QStringList&)>& shown) {
        const std::optional<QRect> rect = x.rectOf(sheet);
        if (!rect || !keys.focus(sheet) || !XdoTool::click(rect->topLeft() + ProgramAnalysisSettingsWalk::firstListRow))
            return false;
        QStringList strokes{QStringLiteral("Home")};
        for (int i = 0; i < ProgramAnalysisSettingsWalk::rowOfPage(analysisPageId); ++i)
            strokes << QStringLiteral("Down");
        strokes << QStringLiteral("Tab");
        for (int i = 0; i < steps; ++i)
            strokes << arrow;
        XdoTool::park({1, 1});
        return XdoTool::keys(strokes) &&
               ProgramRun::waitUntil([&] { return shown(a11y.namesBelow(QStringLiteral("Settings"))); }, 15000);
    };
    // Escape closes the sheet, which applies the page and writes the settings file.
    auto closeAndWaitForSize = [&](xcb_window_t sheet, const QString& points) {
        return ProgramAnalysisSettingsWalk::closeSheet(x, run, keys, sheet) &&
               ProgramRun::waitUntil([&] { return savedAnalysis(run, "numPointsPerTransform") == points; }, 15000);
    };

    // Before: 8192 points, the window the built-in rate gives.
    std::optional<xcb_window_t> sheet = openSheet();
    ASSERT_TRUE(sheet.has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    const QString before = summary(a11y);
    ASSERT_TRUE(closeAndWaitForSize(*sheet, QStringLiteral("8192"))) << run.diagnostics();
    const QString rateBefore = savedAnalysis(run, "updatesPerSecond");
    ASSERT_FALSE(rateBefore.isEmpty());

    // 1024 points, applied: the window is the whole transform.
    sheet = openSheet();
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    const QString coarse = QStringLiteral("(1024 points per transform)");
    ASSERT_TRUE(stepResolution(*sheet, QStringLiteral("Up"), 3, [&](const QStringList& names) { return names.contains(coarse); }))
        << summary(a11y).toStdString();
    EXPECT_TRUE(summary(a11y).endsWith(QStringLiteral(" 1024 samples)"))) << summary(a11y).toStdString();
    ASSERT_TRUE(closeAndWaitForSize(*sheet, QStringLiteral("1024"))) << run.diagnostics();

    // Back to 8192 points: the window the rate gives, as before.
    sheet = openSheet();
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    // Both resolutions at 8192 points again (the spectrum's stayed there).
    ASSERT_TRUE(stepResolution(*sheet, QStringLiteral("Down"), 3, [&](const QStringList& names) {
        return names.count(QStringLiteral("(8192 points per transform)")) == 2;
    }))
        << summary(a11y).toStdString();
    EXPECT_EQ(summary(a11y).toStdString(), before.toStdString()) << "the time window comes back with the resolution";
    ProgramWalk::keepShot(x, *sheet, run, QStringLiteral("time-window-round-trip.png"));
    ASSERT_TRUE(closeAndWaitForSize(*sheet, QStringLiteral("8192"))) << run.diagnostics();
    EXPECT_EQ(savedAnalysis(run, "updatesPerSecond").toStdString(), rateBefore.toStdString()) << "the rate outlives the round trip";

    x.requestClose(*window);
    EXPECT_TRUE(program.waitForFinished(60000)) << run.diagnostics();
}

} // namespace ProgramTimeWindowTest_detail
