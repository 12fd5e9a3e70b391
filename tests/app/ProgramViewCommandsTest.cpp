// Document commands from the frequency scale's context menu and the debug-mode settings pictures
// in the real program, chosen as a user does (real X input through xdotool): a filter band and a
// ruler are added at the pointer's frequency and drawn (the ruler marks the document modified),
// the ruler follows a drag on the scale, and Help > Export OptionsSheet Screenshots writes one picture per settings page that has a help
// topic, in every UI language. A resonance ruler of the tone generator dragged on the scale reads
// out its frequency in the status bar and takes its resonance along; started with the resonance curve
// left on, the program draws the resonances' rulers at once.
#include "AccessibleFind.h"
#include "AlignmentPixels.h"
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
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>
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

/// The window once the program has settled (every document's analysis done, every frame the GPU
/// window asked for presented). A failure, with the program's state and the picture kept, when
/// that does not come within `ms`; the grab then.
QImage steadyShot(X11Windows& x, const ProgramRun& run, ProgramState& state, xcb_window_t window, int ms = 30000)
{
    const bool settled = state.settle(ms);
    const QImage shot = x.grab(window);
    if (!settled) {
        ProgramWalk::keep(run, shot, QStringLiteral("unsteady.png"));
        ADD_FAILURE() << "the program never settled: " << state.report();
    }
    return shot;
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

/// The frequencies of a document's rulers as the program holds them ("rulers: ... Hz"),
/// ascending; empty for none.
std::vector<double> rulersOf(const ProgramState::Document& document)
{
    std::vector<double> values;
    for (const QString& word : document.facts.text(QStringLiteral("rulers")).split(QLatin1Char(' '))) {
        bool ok = false;
        const double v = word.toDouble(&ok);
        if (ok)
            values.push_back(v);
    }
    return values;
}

/// The one document shown, else null.
const ProgramState::Document* theDocument(const ProgramState::Snapshot& s)
{
    return s.documents.size() == 1 ? &s.documents.front() : nullptr;
}

/// The frequency scale beside the spectrogram on the screen, as the program drew it; `found`
/// false without one.
AlignmentPixels::FrequencyAxis scaleAxis(const ProgramState::Document& document)
{
    const ProgramState::Pane* scale = document.pane(QStringLiteral("Frequency scale"));
    return scale != nullptr ? AlignmentPixels::FrequencyAxis::of(*scale, QPoint()) : AlignmentPixels::FrequencyAxis();
}

/// The screen rows of the document's rulers on its frequency scale, from the top.
std::vector<int> rulerRows(const ProgramState::Document& document)
{
    const AlignmentPixels::FrequencyAxis axis = scaleAxis(document);
    std::vector<int> rows;
    if (!axis.found)
        return rows;
    for (double f : rulersOf(document))
        rows.push_back(int(std::floor(axis.rowOf(f))));
    std::sort(rows.begin(), rows.end());
    return rows;
}

/// Whether a ruler lies within `slack` rows of the screen row `row`.
bool rulerNear(const std::vector<int>& rows, int row, int slack)
{
    return std::any_of(rows.begin(), rows.end(), [&](int r) { return std::abs(r - row) <= slack; });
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
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return theDocument(s) != nullptr; }, 60000,
                              QStringLiteral("opened")))
        << run.diagnostics();
    runXdotool({QStringLiteral("mousemove"), QStringLiteral("1590"), QStringLiteral("990")});
    X11Keys keys;
    const QImage start = drawnShot(x, run, state, *window);
    start.save(run.root() + QStringLiteral("/start.png"));
    const QPoint origin = x.rectOf(*window).value_or(QRect()).topLeft();
    ASSERT_NE(theDocument(state.last()), nullptr) << state.report();
    const ProgramState::Document opened = *theDocument(state.last());
    const ProgramState::Pane* scale = opened.pane(QStringLiteral("Frequency scale"));
    const ProgramState::Pane* spectrogram = opened.pane(QStringLiteral("Spectrogram"));
    ASSERT_TRUE(scale != nullptr && spectrogram != nullptr) << state.report();
    const AlignmentPixels::FrequencyAxis axis = scaleAxis(opened);
    ASSERT_TRUE(axis.found) << state.report();
    EXPECT_EQ(opened.facts.text(QStringLiteral("filter bands")), QStringLiteral("none")) << state.report();
    EXPECT_TRUE(rulersOf(opened).empty()) << state.report();
    // The spectrogram's rows in a picture of the window: where the bands and rulers are drawn.
    const QRect spectrogramInShot = spectrogram->rect.translated(-origin);
    auto changedInPane = [&](const QImage& a, const QImage& b, int screenRow) {
        const int y = screenRow - origin.y();
        int changed = 0;
        for (int px = spectrogramInShot.left(); px <= spectrogramInShot.right(); ++px) {
            const QRgb p = a.pixel(px, y);
            const QRgb q = b.pixel(px, y);
            changed += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q))}) > 24;
        }
        return changed;
    };

    // The frequency scale's context menu (the scale stands right of the staff view and the
    // keyboard): "Insert New Filter Here" is its fourth entry (the synchronisation entry is left
    // out); it acts at the frequency under the pointer, a point in the scale's lower half with
    // room above it for the drag below.
    const QPoint onScale(scale->rect.center().x(), scale->rect.top() + scale->rect.height() * 3 / 5);
    ASSERT_GT(onScale.y() - 120, scale->rect.top() + 10) << "the scale is tall enough for the drag\n" << state.report();
    const double pointed = axis.frequencyAt(onScale.y());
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
    // One band, around the pointer's frequency.
    EXPECT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            const ProgramState::Document* d = theDocument(s);
            const QStringList band = d != nullptr ? d->facts.text(QStringLiteral("filter bands")).split(QLatin1Char(' '))
                                                  : QStringList();
            return band.size() == 4 && band[1] == QStringLiteral("to") && band[0].toDouble() < pointed &&
                   band[2].toDouble() > pointed;
        },
        10000, QStringLiteral("filter-band")))
        << "a filter band around " << pointed << " Hz\n" << state.report();
    const QImage added = steadyShot(x, run, state, *window);
    added.save(run.root() + QStringLiteral("/filter-added.png"));
    EXPECT_GT(SettledShot::differingShare(start.copy(spectrogramInShot), added.copy(spectrogramInShot)), 0.0008)
        << "the filter band is drawn in the spectrogram";

    // "Insert New Ruler Here", the entry after the title: a ruler at the pointer's frequency, drawn
    // across the frequency panes, and the document has unsaved changes.
    ASSERT_TRUE(chooseOnScale(2));
    EXPECT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            const ProgramState::Document* d = theDocument(s);
            return d != nullptr && rulerRows(*d).size() == 1 && rulerNear(rulerRows(*d), onScale.y(), 3) &&
                   d->name.endsWith(QStringLiteral(" *"));
        },
        10000, QStringLiteral("ruler-added")))
        << "one ruler at the pointer's row " << onScale.y() << ", the document changed\n" << state.report();
    const QImage ruled = steadyShot(x, run, state, *window);
    ruled.save(run.root() + QStringLiteral("/ruler-added.png"));
    EXPECT_GT(changedInPane(added, ruled, onScale.y()), spectrogramInShot.width() / 2) << "the ruler crosses the panes";
    EXPECT_TRUE(x.titleOf(*window).contains(QStringLiteral("vibrato.wav *"))) << x.titleOf(*window).toStdString();

    // Dragging the ruler on the scale: the ruler follows the pointer while the button is held and
    // stays where it is let go.
    const QPoint dropped(onScale.x(), onScale.y() - 120);
    QStringList drag{QStringLiteral("mousemove"), QString::number(onScale.x()), QString::number(onScale.y()),
                     QStringLiteral("sleep"), QStringLiteral("0.4"), QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int y = onScale.y() - 20; y >= dropped.y(); y -= 20)
        drag << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove")
             << QString::number(onScale.x()) << QString::number(y);
    ASSERT_TRUE(runXdotool(drag));
    auto rulerOnlyAtDrop = [&](const ProgramState::Snapshot& s) {
        const ProgramState::Document* d = theDocument(s);
        return d != nullptr && rulerRows(*d).size() == 1 && rulerNear(rulerRows(*d), dropped.y(), 3);
    };
    EXPECT_TRUE(state.waitFor(rulerOnlyAtDrop, 10000, QStringLiteral("ruler-dragging")))
        << "the ruler at the pointer while dragged\n" << state.report();
    const QImage dragging = steadyShot(x, run, state, *window);
    dragging.save(run.root() + QStringLiteral("/ruler-dragging.png"));
    ASSERT_TRUE(runXdotool({QStringLiteral("mouseup"), QStringLiteral("1"), QStringLiteral("sleep"),
                            QStringLiteral("0.3"), QStringLiteral("mousemove"), QStringLiteral("1590"),
                            QStringLiteral("990")}));
    const QImage moved = steadyShot(x, run, state, *window);
    moved.save(run.root() + QStringLiteral("/ruler-moved.png"));
    EXPECT_TRUE(rulerOnlyAtDrop(state.last())) << "the ruler stays where it was let go\n" << state.report();
    for (const auto& [shot, when] : {std::pair{&dragging, "while dragged"}, std::pair{&moved, "after the drop"}}) {
        EXPECT_GT(changedInPane(ruled, *shot, dropped.y()), spectrogramInShot.width() / 2)
            << "the ruler drawn at the pointer " << when;
        EXPECT_LT(changedInPane(added, *shot, onScale.y()), spectrogramInShot.width() / 20)
            << "no ruler drawn where it was " << when;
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

/// The frequency the status bar of the window titled `title` reads out (its "<n> Hz" label),
/// or nothing while it shows none.
std::optional<double> readoutFrequency(AccessibleTexts& bus, const QString& title)
{
    static const QRegularExpression hz(QStringLiteral("^(\\d+(?:\\.\\d+)?) Hz$"));
    for (const QString& text : statusBarTexts(bus, title)) {
        const QRegularExpressionMatch match = hz.match(text.trimmed());
        if (match.hasMatch())
            return match.captured(1).toDouble();
    }
    return std::nullopt;
}

/// Clicks the sound generator's control of `role` named `name` where its accessibility places it,
/// once it is shown (the Resonances tab, then its "Show resonance curve" box).
bool clickGeneratorControl(X11Windows& x, AccessibleTexts& bus, xcb_window_t generator, const QString& role,
                           const QString& name)
{
    std::optional<QRect> at;
    if (!ProgramRun::waitUntil(
            [&] { return (at = AccessibleFind::shownRect(bus, QStringLiteral("Generate Sound"), role, name)).has_value(); }, 10000))
        return false;
    x.grab(generator); // raised above the main window before the pointer goes there
    return XdoTool::click(at->center());
}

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
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return theDocument(s) != nullptr; }, 60000,
                              QStringLiteral("opened")))
        << run.diagnostics();
    const QPoint parked(1590, 990);
    XdoTool::park(parked);
    X11Keys keys;
    drawnShot(x, run, state, *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-before.png"));
    ASSERT_NE(theDocument(state.last()), nullptr) << state.report();
    EXPECT_TRUE(rulersOf(*theDocument(state.last())).empty()) << "no ruler before the curve is shown\n"
                                                              << state.report();
    const ProgramState::Pane* scalePane = theDocument(state.last())->pane(QStringLiteral("Frequency scale"));
    const ProgramState::Pane* spectrumPane = theDocument(state.last())->pane(QStringLiteral("Spectrum"));
    ASSERT_TRUE(scalePane != nullptr && spectrumPane != nullptr) << state.report();
    const int scaleX = scalePane->rect.center().x();
    const int spectrumX = spectrumPane->rect.center().x();

    // G opens the sound generator; its Resonances tab shows the resonances as rulers.
    std::optional<xcb_window_t> generator;
    for (int attempt = 0; attempt < 3 && !generator; ++attempt) {
        if (!keys.focus(*window))
            continue;
        XdoTool::keys({QStringLiteral("g")});
        generator = ProgramWalk::waitForDialog(x, run, QStringLiteral("Generate Sound"), 10000);
    }
    ASSERT_TRUE(generator.has_value()) << "G opens the sound generator\n" << ProgramWalk::titles(x, run);
    AccessibleTexts& bus = run.accessible();
    ASSERT_TRUE(clickGeneratorControl(x, bus, *generator, QStringLiteral("page tab"), QStringLiteral("Resonances")));
    auto showResonances = [&] {
        const bool clicked =
            clickGeneratorControl(x, bus, *generator, QStringLiteral("check box"), QStringLiteral("Show resonance curve"));
        XdoTool::park(parked);
        return clicked;
    };
    ASSERT_TRUE(showResonances());
    ProgramWalk::keepShot(x, *generator, run, QStringLiteral("resonance-page-shown.png"));
    ASSERT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) { return theDocument(s) != nullptr && rulersOf(*theDocument(s)).size() >= 2; },
        10000, QStringLiteral("resonance-rulers")))
        << "the resonances' rulers\n" << state.report();
    const QImage resonances = drawnShot(x, run, state, *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-rulers.png"));
    const std::vector<int> lines = rulerRows(*theDocument(state.last()));
    ASSERT_GE(lines.size(), 2u) << "the resonances' rulers lie on the scale\n" << state.report();
    const int first = lines.back(); // the lowest resonance, lowest on the screen
    auto rowsNow = [&](const ProgramState::Snapshot& s) {
        return theDocument(s) != nullptr ? rulerRows(*theDocument(s)) : std::vector<int>();
    };

    // Drag it down the frequency scale: the ruler follows, the status bar reads out each new
    // frequency, the ruler's own.
    QStringList drag = XdoTool::moveTo(QPoint(scaleX, first), "0.4");
    drag << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int y = first + 10; y <= first + 60; y += 10)
        drag << QStringLiteral("sleep") << QStringLiteral("0.1") << XdoTool::moveTo(QPoint(scaleX, y));
    ASSERT_TRUE(XdoTool::run(drag));
    auto readsOutTheRulerAt = [&](int row) {
        return [&, row](const ProgramState::Snapshot& s) {
            const std::vector<int> rows = rowsNow(s);
            if (rows.size() != lines.size() || !rulerNear(rows, row, 2) || rulerNear(rows, first, 2))
                return false;
            const std::vector<double> values = rulersOf(*theDocument(s));
            const std::optional<double> readout = readoutFrequency(bus, QStringLiteral("vibrato.wav"));
            return readout && std::any_of(values.begin(), values.end(), [&](double v) {
                       return std::abs(v - *readout) <= std::max(1.0, v * 0.005);
                   });
        };
    };
    EXPECT_TRUE(state.waitFor(readsOutTheRulerAt(first + 60), 10000, QStringLiteral("resonance-dragging")))
        << "the ruler follows the drag, the status bar reads out its frequency\n"
        << statusBarTexts(bus, QStringLiteral("vibrato.wav")).join(QLatin1Char('|')).toStdString() << "\n"
        << state.report();
    const std::optional<double> readoutDragging = readoutFrequency(bus, QStringLiteral("vibrato.wav"));
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-dragging.png"));
    QStringList further;
    for (int y = first + 70; y <= first + 90; y += 10)
        further << QStringLiteral("sleep") << QStringLiteral("0.1") << XdoTool::moveTo(QPoint(scaleX, y));
    ASSERT_TRUE(XdoTool::run(further));
    EXPECT_TRUE(state.waitFor(readsOutTheRulerAt(first + 90), 10000, QStringLiteral("resonance-dragged-further")))
        << "the ruler follows further, the status bar reads out its new frequency\n"
        << statusBarTexts(bus, QStringLiteral("vibrato.wav")).join(QLatin1Char('|')).toStdString() << "\n"
        << state.report();
    const std::optional<double> readoutFurther = readoutFrequency(bus, QStringLiteral("vibrato.wav"));
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-dragged-further.png"));
    ASSERT_TRUE(readoutDragging.has_value()) << "the status bar's frequency";
    EXPECT_NE(readoutFurther, readoutDragging) << "the status bar reads out the ruler's new frequency";
    ASSERT_TRUE(XdoTool::run({QStringLiteral("mouseup"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.3")}));
    XdoTool::park(parked);
    const QImage dropped = steadyShot(x, run, state, *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-dropped.png"));
    const std::vector<int> droppedRows = rowsNow(state.last());
    EXPECT_TRUE(rulerNear(droppedRows, first + 90, 2) && !rulerNear(droppedRows, first, 2))
        << "the ruler stays where it was let go\n" << state.report();
    // Drawn there: the row crosses the panes anew.
    const QPoint origin = x.rectOf(*window).value_or(QRect()).topLeft();
    EXPECT_GT(changedInRow(resonances, dropped, first + 90 - origin.y()), dropped.width() / 2)
        << "the ruler is drawn where it was let go";

    // The rulers made again from the tone generator's resonances: the dragged one stays where it
    // was dropped, because its resonance went with it.
    ASSERT_TRUE(showResonances());
    steadyShot(x, run, state, *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-rebuilt.png"));
    EXPECT_EQ(rowsNow(state.last()), droppedRows) << "the resonance moved with its ruler\n" << state.report();

    // The same on the spectrum: the next resonance's ruler dragged down there (it may snap to a
    // spectral peak near the pointer), then the rulers made again from the resonances.
    const std::vector<double> beforeSpectrumDrag = rulersOf(*theDocument(state.last()));
    const int second = lines[lines.size() - 2];
    ASSERT_TRUE(XdoTool::drag(QPoint(spectrumX, second), QPoint(spectrumX, second + 40), 8));
    XdoTool::park(parked);
    EXPECT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            const std::vector<int> rows = rowsNow(s);
            return rows.size() == lines.size() && !rulerNear(rows, second, 2);
        },
        10000, QStringLiteral("resonance-dropped-on-spectrum")))
        << "the ruler left its place\n" << state.report();
    steadyShot(x, run, state, *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-dropped-on-spectrum.png"));
    const std::vector<int> afterSpectrumDrag = rowsNow(state.last());
    EXPECT_FALSE(rulerNear(afterSpectrumDrag, second, 2)) << "the ruler left its place\n" << state.report();
    EXPECT_TRUE(std::any_of(afterSpectrumDrag.begin(), afterSpectrumDrag.end(),
                            [&](int r) { return r >= second + 5 && r <= second + 60; }))
        << "the ruler went down with the pointer\n" << state.report();
    EXPECT_NE(rulersOf(*theDocument(state.last())), beforeSpectrumDrag) << state.report();
    ASSERT_TRUE(showResonances());
    steadyShot(x, run, state, *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("resonance-rebuilt-again.png"));
    EXPECT_EQ(rowsNow(state.last()), afterSpectrumDrag) << "the resonance moved with its ruler\n" << state.report();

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
        if (!window || !run.state().waitFor([](const ProgramState::Snapshot& s) { return theDocument(s) != nullptr; },
                                            60000, QStringLiteral("opened")))
            return false;
        XdoTool::park(parked);
        return true;
    };

    // Without the curve, no resonance rulers.
    ProgramRun plain(QStringLiteral("resonance-curve-off"));
    ASSERT_TRUE(seedSharedRulerSettings(plain, false));
    std::optional<xcb_window_t> plainWindow;
    QProcess* plainProgram = nullptr;
    ASSERT_TRUE(startProgram(plain, plainWindow, plainProgram)) << plain.diagnostics();
    drawnShot(x, plain, plain.state(), *plainWindow);
    ProgramWalk::keepShot(x, *plainWindow, plain, QStringLiteral("restart-curve-off.png"));
    ASSERT_NE(theDocument(plain.state().last()), nullptr) << plain.state().report();
    EXPECT_TRUE(rulersOf(*theDocument(plain.state().last())).empty()) << plain.state().report();
    plainProgram->kill();
    plainProgram->waitForFinished(10000);

    ProgramRun run(QStringLiteral("resonance-curve-on"));
    ASSERT_TRUE(seedSharedRulerSettings(run, true));
    std::optional<xcb_window_t> window;
    QProcess* program = nullptr;
    ASSERT_TRUE(startProgram(run, window, program)) << run.diagnostics();
    drawnShot(x, run, run.state(), *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("restart-curve-on.png"));
    ASSERT_NE(theDocument(run.state().last()), nullptr) << run.state().report();
    const std::vector<double> startedRulers = rulersOf(*theDocument(run.state().last()));
    EXPECT_GE(startedRulers.size(), 2u) << "the resonances' rulers are there at the start\n" << run.state().report();
    const std::vector<int> startedLines = rulerRows(*theDocument(run.state().last()));
    EXPECT_EQ(startedLines.size(), startedRulers.size()) << "each is drawn on the scale\n" << run.state().report();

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
    AccessibleTexts& bus = run.accessible();
    ASSERT_TRUE(clickGeneratorControl(x, bus, *generator, QStringLiteral("page tab"), QStringLiteral("Resonances")));
    ASSERT_TRUE(clickGeneratorControl(x, bus, *generator, QStringLiteral("check box"),
                                      QStringLiteral("Show resonance curve")));
    XdoTool::park(parked);
    drawnShot(x, run, run.state(), *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("restart-curve-shown.png"));
    const std::vector<double> shownRulers = rulersOf(*theDocument(run.state().last()));
    EXPECT_GE(shownRulers.size(), 2u) << "showing the curve makes the resonances' rulers\n" << run.state().report();
    EXPECT_EQ(startedRulers, shownRulers) << "the start made the rulers of the loaded resonances, and no stale one";

    program->kill();
    program->waitForFinished(10000);
}

} // namespace ProgramViewCommandsTest_detail
