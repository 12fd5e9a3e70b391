// Document commands from the frequency scale's context menu and the debug-mode settings pictures
// in the real program, chosen as a user does (real X input through xdotool): a filter band and a
// ruler are added at the pointer's frequency and drawn (the ruler marks the document modified),
// the ruler follows a drag on the scale, and Help > Export OptionsSheet Screenshots writes one picture per settings page that has a help
// topic, in every UI language. A resonance ruler of the tone generator dragged on the scale reads
// out its frequency in the status bar and takes its resonance along; started with the resonance curve
// left on, the program draws the resonances' rulers at once.
#include "ProgramPanesPixels.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "SettledShot.h"
#include "SharedSignals.h"
#include "StatusBarTexts.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/MissingService.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace ProgramViewCommandsTest_detail {

bool runXdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

/// How many pixels of row y differ clearly between the two shots.
int changedInRow(const QImage& a, const QImage& b, int y)
{
    int changed = 0;
    for (int x = 0; x < a.width(); ++x) {
        const QRgb p = a.pixel(x, y);
        const QRgb q = b.pixel(x, y);
        changed += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))}) > 24;
    }
    return changed;
}

/// The row with the most clearly differing pixels between the two shots (of one size).
int busiestChangedRow(const QImage& a, const QImage& b)
{
    int best = -1;
    int most = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        const int changed = changedInRow(a, b, y);
        if (changed > most) {
            most = changed;
            best = y;
        }
    }
    return best;
}

/// The window once the program has settled and stands still (SettledShot). A failure, with the
/// program's state and the last picture kept, when that does not come within `ms`; the last grab
/// then.
QImage steadyShot(X11Windows& x, const ProgramRun& run, ProgramState& state, xcb_window_t window, int ms = 30000)
{
    const SettledShot::Shot shot = SettledShot::settledShot(x, run, state, window, ms, QStringLiteral("unsteady.png"));
    if (!shot.still)
        ADD_FAILURE() << "the window never stood still: " << state.report();
    return shot.image;
}

/// The window once a grab of it shows what `shows` looks for (the line dragged by the pointer
/// the program has taken), then settled (steadyShot); the picture as it stood when that does not
/// come within 10 s (the check that follows tells).
template <typename Shows>
QImage shotShowing(X11Windows& x, const ProgramRun& run, ProgramState& state, xcb_window_t window, Shows shows)
{
    ProgramRun::waitUntil([&] { return shows(x.grab(window)); }, 10000);
    return steadyShot(x, run, state, window);
}

/// A picture of the window that shows the opened signal in its panes, once the program has
/// settled: "Opened file" is logged before the document is drawn, and on a loaded machine the
/// panes, or the spectrogram alone, stay blank for seconds, first drawn in a passing layout (the
/// time ruler taller, the spectrum empty). A failure, with the picture kept, when the signal is
/// not shown within a minute. The panes are read in the spectrogram's own columns, as the settled
/// program gives them: beside it the keyboard lights the voice's key in red.
QImage drawnShot(X11Windows& x, const ProgramRun& run, ProgramState& state, xcb_window_t window)
{
    QImage shot;
    const QPoint origin = x.rectOf(window).value_or(QRect()).topLeft();
    if (!ProgramRun::waitUntil([&] {
            shot = steadyShot(x, run, state, window);
            return ProgramPanesPixels(shot, state.last(), origin).showsGap();
        }, 60000)) {
        ProgramWalk::keep(run, shot, QStringLiteral("undrawn.png"));
        ADD_FAILURE() << "the panes never showed the signal: " << ProgramPanesPixels(shot, state.last(), origin).report()
                      << "\n" << state.report();
    }
    return shot;
}

TEST(ProgramViewCommands, ScaleMenuAndSettingsPictures)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "no xdotool";

    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")

    ProgramRun run(QStringLiteral("view-commands"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    QProcess& program = run.start({QStringLiteral("--debugMode"), signalFolder + QStringLiteral("/vibrato.wav")}, true);
    std::optional<xcb_window_t> window;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil(
        [&] { return (window = x.findViewable(QStringLiteral("vibrato.wav - Lumarel"), owns)).has_value(); }, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ASSERT_TRUE(run.waitForLog(QStringLiteral("Opened file"), 60000)) << run.diagnostics();
    runXdotool({QStringLiteral("mousemove"), QStringLiteral("1590"), QStringLiteral("990")});
    X11Keys keys;
    const QImage start = drawnShot(x, run, state, *window);
    start.save(run.root() + QStringLiteral("/start.png"));
    constexpr double changed = 0.0008;

    // The frequency scale's context menu (the scale stands right of the staff view and the
    // keyboard): "Insert New Filter Here" is its fourth entry (the synchronisation entry is left
    // out); it acts at the frequency under the pointer.
    const QPoint onScale(186, 420);
    auto chooseOnScale = [&](int downs) {
        keys.focus(*window);
        QStringList arguments{QStringLiteral("mousemove"), QString::number(onScale.x()), QString::number(onScale.y()),
                              QStringLiteral("sleep"), QStringLiteral("0.4"), QStringLiteral("click"),
                              QStringLiteral("3")};
        if (!runXdotool(arguments))
            return false;
        // The keys once the menu shows (typed before, they would reach the window); the program
        // takes them in order. The entry acts as its menu closes.
        if (!ProgramRun::waitUntil([&] { return x.findPopup(owns).has_value(); }, 10000))
            return false;
        arguments.clear();
        for (int i = 0; i < downs; ++i)
            arguments << QStringLiteral("key") << QStringLiteral("Down");
        arguments << QStringLiteral("key") << QStringLiteral("Return") << QStringLiteral("mousemove")
                  << QStringLiteral("1590") << QStringLiteral("990");
        return runXdotool(arguments) && ProgramRun::waitUntil([&] { return !x.findPopup(owns).has_value(); }, 10000);
    };
    ASSERT_TRUE(chooseOnScale(4));
    const QImage added = steadyShot(x, run, state, *window);
    added.save(run.root() + QStringLiteral("/filter-added.png"));
    EXPECT_GT(SettledShot::differingShare(start, added), changed) << "the filter band is drawn";

    // "Insert New Ruler Here", the entry after the title: a ruler line across the frequency panes at the
    // pointer's frequency, and the document has unsaved changes.
    ASSERT_TRUE(chooseOnScale(2));
    const QImage ruled = steadyShot(x, run, state, *window);
    ruled.save(run.root() + QStringLiteral("/ruler-added.png"));
    const int rulerRow = busiestChangedRow(added, ruled);
    EXPECT_NEAR(rulerRow, onScale.y(), 3) << "the ruler lies at the pointer's frequency";
    if (rulerRow >= 0) {
        EXPECT_GT(changedInRow(added, ruled, rulerRow), added.width() / 2) << "the ruler crosses the panes";
    }
    ProgramRun::waitUntil([&] { return x.titleOf(*window).contains(QStringLiteral("vibrato.wav *")); }, 10000);
    EXPECT_TRUE(x.titleOf(*window).contains(QStringLiteral("vibrato.wav *"))) << x.titleOf(*window).toStdString();

    // Dragging the ruler on the scale: the line follows the pointer while the button is held and
    // stays where it is let go.
    const QPoint dropped(onScale.x(), onScale.y() - 120);
    QStringList drag{QStringLiteral("mousemove"), QString::number(onScale.x()), QString::number(onScale.y()),
                     QStringLiteral("sleep"), QStringLiteral("0.4"), QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int y = onScale.y() - 20; y >= dropped.y(); y -= 20)
        drag << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove")
             << QString::number(onScale.x()) << QString::number(y);
    ASSERT_TRUE(runXdotool(drag));
    const QImage dragging = shotShowing(x, run, state, *window, [&](const QImage& shot) {
        return changedInRow(ruled, shot, dropped.y()) > ruled.width() / 2;
    });
    dragging.save(run.root() + QStringLiteral("/ruler-dragging.png"));
    ASSERT_TRUE(runXdotool({QStringLiteral("mouseup"), QStringLiteral("1"), QStringLiteral("sleep"),
                            QStringLiteral("0.3"), QStringLiteral("mousemove"), QStringLiteral("1590"),
                            QStringLiteral("990")}));
    const QImage moved = steadyShot(x, run, state, *window);
    moved.save(run.root() + QStringLiteral("/ruler-moved.png"));
    for (const auto& [shot, when] : {std::pair{&dragging, "while dragged"}, std::pair{&moved, "after the drop"}}) {
        EXPECT_GT(changedInRow(ruled, *shot, dropped.y()), ruled.width() / 2) << "the ruler at the pointer " << when;
        EXPECT_LT(changedInRow(added, *shot, onScale.y()), ruled.width() / 20) << "no ruler left behind " << when;
    }

    // Help > Export OptionsSheet Screenshots, the last entry of Help in debug mode.
    ASSERT_TRUE(ProgramWalk::menuEntry(x, run, keys, *window, "alt+h", {QStringLiteral("Up"), QStringLiteral("Return")}));
    EXPECT_TRUE(run.waitForLog(QStringLiteral("OptionsSheet screenshots to"), 240000)) << run.diagnostics();
    const QString log = run.log();
    const int at = log.indexOf(QStringLiteral("Exported "));
    ASSERT_GE(at, 0) << run.diagnostics();
    const int count = log.mid(at + 9).section(QLatin1Char(' '), 0, 0).toInt();
    const QString folder = log.mid(at).section(QStringLiteral(" to "), 1).section(QLatin1Char('\n'), 0, 0).trimmed();
    const QStringList pictures = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files);
    // Pages without a help topic are not pictured; languages without a translation of their own
    // share a code, and their pictures a name.
    EXPECT_GE(count, pictures.size()) << folder.toStdString();
    EXPECT_EQ(count == 0, pictures.isEmpty());
    std::printf("settings pictures: %d in %s\n", count, qPrintable(folder));

    program.kill();
    program.waitForFinished(10000);
}

/// The centres of the thin runs of rows in which more than half the pixels differ between the
/// shots (lines drawn across the window), from the top. A thicker run is a pane drawn anew (a
/// waveform or a scale repainted between the shots), not a line.
std::vector<int> crossingLines(const QImage& before, const QImage& after)
{
    constexpr int thickestLine = 6;
    std::vector<int> centres;
    int runStart = -1;
    for (int y = 0; y <= before.height(); ++y) {
        const bool crossing = y < before.height() && changedInRow(before, after, y) > before.width() / 2;
        if (crossing && runStart < 0)
            runStart = y;
        if (!crossing && runStart >= 0) {
            if (y - runStart <= thickestLine)
                centres.push_back((runStart + y - 1) / 2);
            runStart = -1;
        }
    }
    return centres;
}

// The sound generator's Resonances tab and its "Show resonance curve" box, from the window's corner.
const QPoint resonanceTab(300, 20);
const QPoint showCurveBox(30, 262);

TEST(ProgramViewCommands, AResonanceRulerDraggedOnTheScaleReadsOutAndCarriesItsResonance)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    if (!XdoTool::available())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "no xdotool";

    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")

    // The resonances' rulers are the rulers all documents share; this edition has no entry that
    // switches sharing on, so the user's settings bring it (as a profile of another edition does).
    ProgramRun run(QStringLiteral("resonance-ruler"));
    {
        QFile defaults(QStringLiteral(":/res/DefaultSettings.hv"));
        ASSERT_TRUE(defaults.open(QIODevice::ReadOnly));
        QByteArray settings = defaults.readAll();
        ASSERT_TRUE(settings.contains("syncRulersAcrossWindows=\"false\""));
        settings.replace("syncRulersAcrossWindows=\"false\"", "syncRulersAcrossWindows=\"true\"");
        QDir().mkpath(run.dataFolder());
        QFile seeded(run.dataFolder() + QStringLiteral("UserSettings.hv"));
        ASSERT_TRUE(seeded.open(QIODevice::WriteOnly));
        seeded.write(settings);
    }
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    QProcess& program = run.start({signalFolder + QStringLiteral("/vibrato.wav")}, true);
    std::optional<xcb_window_t> window;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil(
        [&] { return (window = x.findViewable(QStringLiteral("vibrato.wav - Lumarel"), owns)).has_value(); }, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ASSERT_TRUE(run.waitForLog(QStringLiteral("Opened file"), 60000)) << run.diagnostics();
    const QPoint parked(1590, 990);
    XdoTool::park(parked);
    X11Keys keys;
    const QImage before = drawnShot(x, run, state, *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-before.png"));

    // G opens the sound generator; its Resonances tab shows the resonances as rulers.
    std::optional<xcb_window_t> generator;
    for (int attempt = 0; attempt < 3 && !generator; ++attempt) {
        if (!keys.focus(*window))
            continue;
        XdoTool::keys({QStringLiteral("g")});
        generator = ProgramWalk::waitForDialog(x, run, QStringLiteral("Generate Sound"), 10000);
    }
    ASSERT_TRUE(generator.has_value()) << "G opens the sound generator\n" << ProgramWalk::titles(x, run);
    const std::optional<QRect> panel = x.rectOf(*generator);
    ASSERT_TRUE(panel.has_value());
    x.grab(*generator);
    ASSERT_TRUE(XdoTool::click(panel->topLeft() + resonanceTab));
    // The page's picture once it is drawn (nothing else tells when the tab has painted); the next
    // click reaches the page in any case, since the program takes the clicks in order.
    ProgramWalk::waitForStillWindow(x, *generator, 0, 5000, false);
    ProgramWalk::keepShot(x, *generator, run, QStringLiteral("resonance-page.png"));
    auto showResonances = [&] {
        x.grab(*generator); // raised above the main window before the pointer goes there
        const bool clicked = XdoTool::click(panel->topLeft() + showCurveBox);
        XdoTool::park(parked);
        return clicked;
    };
    ASSERT_TRUE(showResonances());
    ProgramWalk::keepShot(x, *generator, run, QStringLiteral("resonance-page-shown.png"));
    ProgramRun::waitUntil([&] { return crossingLines(before, x.grab(*window)).size() >= 2; }, 10000);
    const QImage resonances = drawnShot(x, run, state, *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-rulers.png"));
    const std::vector<int> lines = crossingLines(before, resonances);
    ASSERT_GE(lines.size(), 2u) << "the resonances' rulers are drawn across the panes";
    const int first = lines.back(); // the lowest resonance, lowest on the screen

    // Drag it down the frequency scale: the line follows, the status bar reads out each new
    // frequency.
    const int scaleX = 186;
    QStringList drag = XdoTool::moveTo(QPoint(scaleX, first), "0.4");
    drag << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int y = first + 10; y <= first + 60; y += 10)
        drag << QStringLiteral("sleep") << QStringLiteral("0.1") << XdoTool::moveTo(QPoint(scaleX, y));
    ASSERT_TRUE(XdoTool::run(drag));
    const QImage dragging = shotShowing(x, run, state, *window, [&](const QImage& shot) {
        return changedInRow(resonances, shot, first + 60) > shot.width() / 2;
    });
    const QStringList readoutDragging = statusBarTexts(run.accessible(), QStringLiteral("vibrato.wav"));
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-dragging.png"));
    QStringList further;
    for (int y = first + 70; y <= first + 90; y += 10)
        further << QStringLiteral("sleep") << QStringLiteral("0.1") << XdoTool::moveTo(QPoint(scaleX, y));
    ASSERT_TRUE(XdoTool::run(further));
    // The line once it shows the further move.
    shotShowing(x, run, state, *window, [&](const QImage& shot) {
        return changedInRow(resonances, shot, first + 90) > shot.width() / 2;
    });
    // The readout of the bar's labels as the program set them, once the line shows the move.
    QStringList readoutFurther;
    ProgramRun::waitUntil([&] {
        readoutFurther = statusBarTexts(run.accessible(), QStringLiteral("vibrato.wav"));
        return !readoutFurther.isEmpty() && readoutFurther != readoutDragging;
    }, 10000);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-dragged-further.png"));
    ASSERT_TRUE(XdoTool::run({QStringLiteral("mouseup"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.3")}));
    XdoTool::park(parked);
    const QImage dropped = steadyShot(x, run, state, *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-dropped.png"));

    EXPECT_GT(changedInRow(resonances, dragging, first + 60), dragging.width() / 2) << "the line follows the drag";
    ASSERT_FALSE(readoutDragging.isEmpty()) << "the status bar's labels";
    EXPECT_NE(readoutFurther.join(QLatin1Char('|')).toStdString(), readoutDragging.join(QLatin1Char('|')).toStdString())
        << "the status bar reads out the ruler's new frequency";
    EXPECT_GT(changedInRow(resonances, dropped, first + 90), dropped.width() / 2) << "the line stays where it was let go";

    // The rulers made again from the tone generator's resonances: the dragged one stays where it
    // was dropped, because its resonance went with it.
    ASSERT_TRUE(showResonances());
    const QImage rebuilt = steadyShot(x, run, state, *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-rebuilt.png"));
    EXPECT_GT(changedInRow(before, rebuilt, first + 90), rebuilt.width() / 2) << "the resonance moved with its ruler";
    EXPECT_LT(changedInRow(before, rebuilt, first), rebuilt.width() / 20) << "no ruler back at the old frequency";

    // The same on the spectrum: the next resonance's ruler dragged down there (it may snap to a
    // spectral peak near the pointer), then the rulers made again from the resonances.
    const int second = lines[lines.size() - 2];
    ASSERT_TRUE(XdoTool::drag(QPoint(1000, second), QPoint(1000, second + 40), 8));
    XdoTool::park(parked);
    const QImage droppedOnSpectrum = shotShowing(x, run, state, *window, [&](const QImage& shot) {
        const std::vector<int> centres = crossingLines(before, shot);
        return std::none_of(centres.begin(), centres.end(), [&](int c) { return c >= second - 2 && c <= second + 2; });
    });
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-dropped-on-spectrum.png"));
    const std::vector<int> afterSpectrumDrag = crossingLines(before, droppedOnSpectrum);
    auto lineNear = [](const std::vector<int>& centres, int from, int to) {
        return std::any_of(centres.begin(), centres.end(), [&](int c) { return c >= from && c <= to; });
    };
    EXPECT_FALSE(lineNear(afterSpectrumDrag, second - 2, second + 2)) << "the ruler left its place";
    EXPECT_TRUE(lineNear(afterSpectrumDrag, second + 5, second + 60)) << "the ruler went down with the pointer";
    ASSERT_TRUE(showResonances());
    const QImage rebuiltAgain = steadyShot(x, run, state, *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-rebuilt-again.png"));
    EXPECT_EQ(crossingLines(before, rebuiltAgain), afterSpectrumDrag) << "the resonance moved with its ruler";

    program.kill();
    program.waitForFinished(10000);
}

// Settings with the rulers shared by all documents; with `curveOn` the resonance curve was left on
// and the stored rulers still hold one resonance ruler at 3000 Hz made before the resonances were
// last edited.
bool seedSharedRulerSettings(const ProgramRun& run, bool curveOn)
{
    QFile defaults(QStringLiteral(":/res/DefaultSettings.hv"));
    if (!defaults.open(QIODevice::ReadOnly))
        return false;
    QByteArray settings = defaults.readAll();
    const QByteArray curveOff = "resonanceCurve=\"false\" resonanceLoadType=\"0\"";
    const QByteArray closing = "</Harvelin>";
    if (!settings.contains("syncRulersAcrossWindows=\"false\"") || !settings.contains(curveOff) ||
        !settings.contains(closing))
        return false;
    settings.replace("syncRulersAcrossWindows=\"false\"", "syncRulersAcrossWindows=\"true\"");
    if (curveOn) {
        // The first display record is the user's own; the later ones belong to stored schemes.
        const qsizetype at = settings.indexOf(curveOff);
        settings.replace(at, curveOff.size(), "resonanceCurve=\"true\" resonanceLoadType=\"9999\"");
        settings.replace(settings.lastIndexOf(closing), closing.size(),
                         "  <RulerData>\n    <Ruler f=\"3000.0\" i=\"0\"/>\n  </RulerData>\n</Harvelin>");
    }
    QDir().mkpath(run.dataFolder());
    QFile seeded(run.dataFolder() + QStringLiteral("UserSettings.hv"));
    return seeded.open(QIODevice::WriteOnly) && seeded.write(settings) == settings.size();
}

// Started again with the resonance curve left on, the program draws the resonances' rulers from the
// loaded resonances at once, the same ones that showing the curve makes, and no stale one.
TEST(ProgramViewCommands, TheResonanceRulersAreDrawnWhenStartedWithTheCurveOn)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    if (!XdoTool::available())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "no xdotool";

    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    const QPoint parked(1590, 990);
    auto owns = [&](const ProgramRun& run) { return [&run](long pid) { return run.ownsPid(pid); }; };
    auto startProgram = [&](ProgramRun& run, std::optional<xcb_window_t>& window, QProcess*& process) {
        // The program's state is read on a bus of its own, made before the start.
        run.state();
        if (!run.stateBusStarted())
            return false;
        process = &run.start({signalFolder + QStringLiteral("/vibrato.wav")}, true);
        ProgramRun::waitUntil(
            [&] { return (window = x.findViewable(QStringLiteral("vibrato.wav - Lumarel"), owns(run))).has_value(); },
            90000);
        if (!window || !run.waitForLog(QStringLiteral("Opened file"), 60000))
            return false;
        XdoTool::park(parked);
        return true;
    };

    // The picture without resonance rulers.
    ProgramRun plain(QStringLiteral("resonance-curve-off"));
    ASSERT_TRUE(seedSharedRulerSettings(plain, false));
    std::optional<xcb_window_t> plainWindow;
    QProcess* plainProgram = nullptr;
    ASSERT_TRUE(startProgram(plain, plainWindow, plainProgram)) << plain.diagnostics();
    const QImage before = drawnShot(x, plain, plain.state(), *plainWindow);
    ProgramWalk::keepShot(x, *plainWindow, plain, QStringLiteral("restart-curve-off.png"));
    plainProgram->kill();
    plainProgram->waitForFinished(10000);

    ProgramRun run(QStringLiteral("resonance-curve-on"));
    ASSERT_TRUE(seedSharedRulerSettings(run, true));
    std::optional<xcb_window_t> window;
    QProcess* program = nullptr;
    ASSERT_TRUE(startProgram(run, window, program)) << run.diagnostics();
    const QImage started = drawnShot(x, run, run.state(), *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("restart-curve-on.png"));
    const std::vector<int> startedLines = crossingLines(before, started);
    EXPECT_GE(startedLines.size(), 2u) << "the resonances' rulers are drawn at the start";

    // Showing the curve makes the rulers from the resonances again: they stay as they were.
    X11Keys keys;
    std::optional<xcb_window_t> generator;
    for (int attempt = 0; attempt < 3 && !generator; ++attempt) {
        if (!keys.focus(*window))
            continue;
        XdoTool::keys({QStringLiteral("g")});
        generator = ProgramWalk::waitForDialog(x, run, QStringLiteral("Generate Sound"), 10000);
    }
    ASSERT_TRUE(generator.has_value()) << "G opens the sound generator\n" << ProgramWalk::titles(x, run);
    const std::optional<QRect> panel = x.rectOf(*generator);
    ASSERT_TRUE(panel.has_value());
    x.grab(*generator);
    ASSERT_TRUE(XdoTool::click(panel->topLeft() + resonanceTab));
    x.grab(*generator);
    ASSERT_TRUE(XdoTool::click(panel->topLeft() + showCurveBox));
    XdoTool::park(parked);
    const QImage shown = drawnShot(x, run, run.state(), *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("restart-curve-shown.png"));
    const std::vector<int> shownLines = crossingLines(before, shown);
    EXPECT_GE(shownLines.size(), 2u) << "showing the curve draws the resonances' rulers";
    EXPECT_EQ(startedLines, shownLines) << "the start drew the rulers of the loaded resonances";

    program->kill();
    program->waitForFinished(10000);
}

} // namespace ProgramViewCommandsTest_detail
