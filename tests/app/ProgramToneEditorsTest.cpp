// The tone generator's two editors in the real program on the test display, every step by real X
// input:
// - the harmonic bars of the Generate Sound window's first page: a stroke that starts beside the
//   bars (on their parent) and draws twelve levels in a zigzag; the live tone, heard from the
//   output's monitor on the test sound server, then holds each harmonic at the level of the row
//   the pointer drew it at, relative to the fundamental;
// - the resonance table of the Resonances page: values typed into its cells and a row switched
//   off, read back from the user settings the program writes at its end;
// - a resonance switched on and tuned to a harmonic while the live tone sounds, heard in it.
// Screenshots (tone-bars-*.png, filter-table-*.png) are kept in the run's folder and, with
// LUMAREL_SCREENSHOT_DIR set, written there.
#include "AccessibleFind.h"
#include "AccessibleWidgets.h"
#include "PointerMenus.h"
#include "ProcessMemory.h"
#include "ProgramEndToEndSound.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "ShownControls.h"
#include "VowelChartOpening.h"
#include "X11Drop.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "XmlFind.h"

#include "platform/xml/XmlDocument.h"
#include "common/MissingService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <map>
#include <vector>

namespace ProgramToneEditorsTest_detail {

using namespace ProgramWalk;

constexpr int rate = 48000;

bool soundServerAnswers()
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return false;
    QProcess info;
    info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return info.waitForFinished(10000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

/// The level in dB (full scale) of the sine at `hz` in one second of `samples` from `from`: a
/// Hann-windowed transform at exactly that frequency (the harmonics lie 110 bins apart, so their
/// neighbours' leakage is far below what is measured).
double levelDb(const std::vector<float>& samples, size_t from, double hz)
{
    const size_t n = rate;
    double re = 0.0;
    double im = 0.0;
    for (size_t i = 0; i < n && from + i < samples.size(); ++i) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n));
        const double phase = 2.0 * std::numbers::pi * hz * double(i) / rate;
        re += w * samples[from + i] * std::cos(phase);
        im -= w * samples[from + i] * std::sin(phase);
    }
    // The window's mean is 1/2: a sine of amplitude a gives a * n / 4.
    const double amplitude = 4.0 * std::hypot(re, im) / double(n);
    return 20.0 * std::log10(std::max(amplitude, 1e-12));
}

/// The Generate Sound window of a program just started with a new recording (its state read on
/// the private bus of ProgramRun::state(), asked for before the start), opened by the Edit menu's
/// last entry; nothing when it does not show.
struct Generator
{
    xcb_window_t main = 0;
    xcb_window_t window = 0;
};

std::optional<Generator> openGenerator(X11Windows& x, ProgramRun& run, std::string& why)
{
    std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
    if (!window || !run.state().settle(90000)) {
        why = "no new recording shown: " + run.state().report();
        return std::nullopt;
    }
    // Edit > Open Sound Generator...
    std::optional<xcb_window_t> generator;
    for (int attempt = 0; attempt < 3 && !generator; ++attempt) {
        PointerMenus::chooseNamed(x, run, *window, QStringLiteral("Edit"), QStringLiteral("Open Sound Generator..."), nullptr, &why);
        generator = waitForDialog(x, run, QStringLiteral("Generate Sound"), 10000);
    }
    if (!generator)
        return std::nullopt;
    // The window fits itself to its contents once shown; the clicks of the tests aim at its parts.
    if (!VowelChartOpening::waitForPlaced(x, run, *generator, QStringLiteral("Generate Sound"), QStringLiteral("Resonances"), QStringLiteral("tab"))) {
        why = "the Generate Sound window kept changing";
        return std::nullopt;
    }
    return Generator{*window, *generator};
}

const QString generatorTitle = QStringLiteral("Generate Sound");

/// A click at `at` on the screen over `window`, raised first: without a window manager the tool
/// window lies over the main window, and a grab raises the window it reads. The callers wait for
/// what the click changes.
bool clickIn(X11Windows& x, xcb_window_t window, QPoint at)
{
    x.grab(window);
    return XdoTool::click(at);
}

/// A click in the middle of the control `name` of `role` of the Generate Sound window `window`,
/// where the program's accessibility places it, the window raised first.
bool clickOn(X11Windows& x, ProgramRun& run, xcb_window_t window, const QString& role, const QString& name)
{
    x.grab(window);
    const std::optional<QPoint> at = ShownControls::centreOf(run.accessible(), generatorTitle, role, name);
    return at && clickIn(x, window, *at);
}

/// The Generate Sound window's pages by their tabs: true once the tab clicked is the current one
/// (the tab bar's accessibility tells its current tab as the focused one).
bool showPage(X11Windows& x, ProgramRun& run, xcb_window_t window, const QString& tab)
{
    AccessibleTexts& bus = run.accessible();
    const QString role = QStringLiteral("page tab");
    return clickOn(x, run, window, role, tab) && ProgramRun::waitUntil([&] {
               const std::optional<AccessibleTexts::Ref> found = ShownControls::find(bus, generatorTitle, role, tab);
               return found && bus.has(*found, AccessibleTexts::State::focused);
           }, 10000);
}

/// Whether the resonance whose switch's cell holds `at` is switched on, as the cell tells it ("on",
/// "off"); nothing while no such cell shows there.
std::optional<bool> switchAt(ProgramRun& run, QPoint at)
{
    AccessibleTexts& bus = run.accessible();
    std::optional<bool> on;
    AccessibleFind::find(bus, generatorTitle, [&](const AccessibleTexts::Ref& ref) {
        if (bus.roleOf(ref) != QStringLiteral("cell") || !bus.has(ref, AccessibleTexts::State::showing))
            return false;
        const std::optional<QRect> rect = bus.extentsOf(ref);
        const QString name = bus.nameOf(ref);
        if (!rect || !rect->contains(at) || (name != QStringLiteral("on") && name != QStringLiteral("off")))
            return false;
        on = name == QStringLiteral("on");
        return true;
    });
    return on;
}

/// A click on the switch at `at`: true once its cell tells `on`.
bool clickSwitch(X11Windows& x, ProgramRun& run, xcb_window_t window, QPoint at, bool on)
{
    return clickIn(x, window, at) && ProgramRun::waitUntil([&] { return switchAt(run, at) == on; }, 10000);
}

/// "Apply resonances" on the Resonances page switched on by a click: true once the box is checked.
bool applyResonances(X11Windows& x, ProgramRun& run, xcb_window_t window)
{
    AccessibleTexts& bus = run.accessible();
    const QString role = QStringLiteral("check box");
    const QString name = QStringLiteral("Apply resonances");
    return clickOn(x, run, window, role, name) && ProgramRun::waitUntil([&] {
               const std::optional<AccessibleTexts::Ref> box = ShownControls::find(bus, generatorTitle, role, name);
               return box && AccessibleWidgets::checked(bus, *box);
           }, 10000);
}

/// A click on a cell of the resonance table at `cell`: true once the table tells that cell as its
/// current one (focused), which opens the cell's popup editor as it becomes current; the keys
/// typed next go to that editor.
bool openCellEditor(X11Windows& x, ProgramRun& run, xcb_window_t window, QPoint cell)
{
    AccessibleTexts& bus = run.accessible();
    return clickIn(x, window, cell) && ProgramRun::waitUntil([&] {
               return AccessibleFind::find(bus, generatorTitle, [&](const AccessibleTexts::Ref& ref) {
                          if (bus.roleOf(ref) != QStringLiteral("cell") || !bus.has(ref, AccessibleTexts::State::focused))
                              return false;
                          const std::optional<QRect> rect = bus.extentsOf(ref);
                          return rect && rect->contains(cell);
                      }).has_value();
           }, 10000);
}

const QString resonancesPage = QStringLiteral("Resonances");
const QString firstPage = QStringLiteral("Fundamental & Overtones");

/// Where the pointer rests between the steps: over the window's "Duration:" label, which takes
/// no click and shows no tip.
QPoint restingPoint(ProgramRun& run)
{
    return ShownControls::centreOf(run.accessible(), generatorTitle, QStringLiteral("label"), QStringLiteral("Duration:"))
        .value_or(QPoint());
}

/// The Start button (it stops a live tone as well).
std::optional<QPoint> startButton(ProgramRun& run)
{
    return ShownControls::centreOf(run.accessible(), generatorTitle, QStringLiteral("push button"),
                                   QStringLiteral("Start"));
}

/// The point of the resonance table on the Resonances page in the row of the resonance whose
/// frequency cell reads `frequency` ("800.0") and in the column under the header `column` ("1"
/// the switch, "2" the frequency, "3" the bandwidth, "4" the gain); nothing while the page does
/// not show it.
std::optional<QPoint> resonanceCell(ProgramRun& run, const QString& frequency, const QString& column, int ms = 10000)
{
    AccessibleTexts& bus = run.accessible();
    std::optional<QPoint> at;
    ProgramRun::waitUntil([&] {
        const std::optional<QRect> table = ShownControls::rectOf(bus, generatorTitle, QStringLiteral("table"), {}, 0);
        const std::optional<QRect> cell = ShownControls::rectOf(bus, generatorTitle, QStringLiteral("cell"), frequency, 0);
        const std::optional<QRect> header =
            ShownControls::rectOf(bus, generatorTitle, QStringLiteral("column header"), column, 0);
        // The cells of the hidden page say they show too, at places of their own: only those
        // inside the table shown count.
        if (!table || !cell || !header || !table->contains(cell->center()))
            return false;
        at = QPoint(header->center().x(), cell->center().y());
        return true;
    }, ms);
    return at;
}

/// The live tone as the output's monitor hears it: Start clicked with live playback on, about
/// three seconds recorded, `whilePlaying` run, Stop clicked. The samples from the first audible one on.
/// The start of the first second of `tone` from `from` on that holds the 110 Hz tone unbroken:
/// every sample equals the one a tenth of a second before it (eleven periods) within a fiftieth of
/// the loudest sample. A block the sound server dropped or played twice on a loaded machine shifts
/// each partial's phase by its own amount, so the levels measured across such a break are off by
/// a decibel or more; nothing when no such second is there (yet).
std::optional<size_t> unbrokenSecond(const std::vector<float>& tone, size_t from)
{
    const size_t lag = rate / 10;
    float peak = 0.0f;
    for (float v : tone)
        peak = std::max(peak, std::fabs(v));
    const float allowed = peak / 50.0f;
    size_t runStart = std::max(from, lag);
    for (size_t i = runStart; i < tone.size(); ++i) {
        if (std::fabs(tone[i] - tone[i - lag]) > allowed)
            runStart = i + 1;
        else if (i + 1 - runStart >= size_t(rate))
            return runStart;
    }
    return std::nullopt;
}

std::vector<float> liveTone(X11Windows& x, ProgramRun& run, xcb_window_t generator, const QString& name,
                            const std::function<void()>& whilePlaying = {},
                            const std::function<bool(const std::vector<float>&)>& enough = {})
{
    const std::optional<QPoint> start = startButton(run);
    if (!start)
        return {};
    const QString heard = run.root() + QLatin1Char('/') + name;
    QProcess ear;
    ear.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("ci_out.monitor"), QStringLiteral("--raw"),
                                        QStringLiteral("--format=float32le"), QStringLiteral("--rate=48000"),
                                        QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20"), heard});
    if (!ear.waitForStarted(5000))
        return {};
    // The button says "Stop" while the tone plays, "Start" again once it stopped.
    const auto press = [&](const QString& then) {
        clickIn(x, generator, *start);
        ShownControls::rectOf(run.accessible(), generatorTitle, QStringLiteral("push button"), then, 10000);
    };
    press(QStringLiteral("Stop"));
    auto audible = [&] {
        const std::vector<float> samples = ProgramEndToEndSound::rawFloats(heard);
        size_t first = 0;
        while (first < samples.size() && std::fabs(samples[first]) < 0.01f)
            ++first;
        return first < samples.size() ? std::vector<float>(samples.begin() + long(first), samples.end())
                                      : std::vector<float>();
    };
    ProgramRun::waitUntil([&] {
        QThread::msleep(200);
        const std::vector<float> samples = audible();
        return samples.size() >= size_t(3 * rate) && (!enough || enough(samples));
    }, 30000);
    if (whilePlaying)
        whilePlaying();
    press(QStringLiteral("Start"));
    ear.terminate();
    ear.waitForFinished(3000);
    return audible();
}

TEST(ProgramToneEditors, HarmonicBarsDrawnWithThePointerAreTheLevelsOfTheLiveTone)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    if (!soundServerAnswers())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (scripts/test-services.sh starts one)";
    ProgramRun run(QStringLiteral("tone-bars"));
    run.state(); // the new recording is read through the program's state (openGenerator)
    QProcess& program = run.start({}, true);
    std::string why;
    const std::optional<Generator> generator = openGenerator(x, run, why);
    ASSERT_TRUE(generator.has_value()) << why << "\n" << titles(x, run) << "\n" << run.diagnostics();
    const xcb_window_t window = generator->window;

    // The window opens on the fundamental page with a 110 Hz tone of twelve harmonics.
    keepShot(x, window, run, QStringLiteral("tone-bars-before.png"));
    AccessibleTexts& bus = run.accessible();
    const QString barsName = QStringLiteral("Harmonic levels");
    const std::optional<QRect> shownBars = ShownControls::rectOf(bus, generatorTitle, {}, barsName);
    ASSERT_TRUE(shownBars.has_value()) << "the bar editor shows";
    const QRect bars = *shownBars;
    ASSERT_GT(bars.width(), 200) << "the bar editor found at " << bars.x() << "," << bars.y();
    ASSERT_GT(bars.height(), 60) << bars.x() << "," << bars.y() << " " << bars.width() << "x" << bars.height();
    const double column = bars.width() / 45.0;
    const double h = bars.height();
    // A row's level: 0 dB at a tenth of the height, -80 dB at the bottom.
    auto rowOf = [&](double db) { return int(std::lround(0.1 * h + (-db / 80.0) * 0.9 * h)); };
    auto dbOfRow = [&](int y) { return -80.0 * (y - 0.1 * h) / (0.9 * h); };

    // A stroke: pressed on the parent a few pixels left of the bars, then over each harmonic's
    // bar at its level, two moves per bar a moment apart, released. The toolkit folds pointer moves
    // that queue up while the program is busy into the last one, so on a loaded machine a bar can
    // be passed over; the stroke is then drawn again, as a user redraws a bar that did not take.
    const std::vector<double> drawn{0, -20, -6, -30, -12, -40, -3, -25, -10, -35, -15, -45};
    std::vector<int> rows;
    for (double db : drawn)
        rows.push_back(rowOf(db));
    const auto columnOf = [&](size_t k) { return int(std::lround(double(k) * column)); };
    // The bars whose level, as the editor gives it, is not the one of the row drawn at (within the
    // two pixels a row's level may lie from a move's).
    const auto missed = [&] {
        std::vector<size_t> out;
        QStringList levels =
            ShownControls::descriptionOf(bus, generatorTitle, {}, barsName).value_or(QString()).split(QLatin1Char(' '));
        for (size_t k = 1; k <= drawn.size(); ++k)
            if (qsizetype(k) >= levels.size() || std::fabs(levels[qsizetype(k) - 1].toDouble() - dbOfRow(rows[k - 1])) > 2.5)
                out.push_back(k);
        return out;
    };
    // Before the stroke most bars stand elsewhere (the window's first tone halves each octave).
    ASSERT_GE(missed().size(), size_t(8)) << "the bars' levels are read from the editor";
    const QPoint origin = bars.topLeft();
    const QPoint away = restingPoint(run);
    std::vector<size_t> notDrawn;
    for (int attempt = 0; attempt < 3; ++attempt) {
        x.grab(window);
        QStringList stroke = XdoTool::moveTo(origin + QPoint(-4, rowOf(-50)), "0.3");
        stroke << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.2");
        for (size_t k = 1; k <= drawn.size(); ++k)
            stroke << XdoTool::moveTo(origin + QPoint(columnOf(k) - 1, rows[k - 1]), "0.06")
                   << XdoTool::moveTo(origin + QPoint(columnOf(k) + 1, rows[k - 1]), "0.06");
        stroke << QStringLiteral("sleep") << QStringLiteral("0.3");
        ASSERT_TRUE(XdoTool::run(stroke));
        keepShot(x, window, run, QStringLiteral("tone-bars-stroke.png"));
        XdoTool::run({QStringLiteral("mouseup"), QStringLiteral("1")});
        XdoTool::park(away);
        // The bars once the program has taken the stroke; those still elsewhere after a while
        // were passed over, and the stroke is drawn again.
        ProgramRun::waitUntil([&] { return (notDrawn = missed()).empty(); }, 5000);
        if (notDrawn.empty())
            break;
    }
    ASSERT_TRUE(notDrawn.empty()) << "bars not at their drawn rows after three strokes, the first: h" << notDrawn.front();
    // The owner, told of the new levels, shows "Custom" as the amplitude choice.
    EXPECT_TRUE(ShownControls::rectOf(bus, generatorTitle, QStringLiteral("combo box"), QStringLiteral("Custom"), 10000))
        << "the amplitude choice changed";
    keepShot(x, window, run, QStringLiteral("tone-bars-drawn.png"));

    // The levels are read from a second of the tone a second in (past any fade-in) that the sound
    // server played without a break; the tone plays until there is one.
    const std::vector<float> tone = liveTone(x, run, window, QStringLiteral("bars.raw"), {},
                                             [](const std::vector<float>& s) { return unbrokenSecond(s, rate).has_value(); });
    ASSERT_GE(tone.size(), size_t(3 * rate)) << "the live tone was heard\n" << run.diagnostics();
    const std::optional<size_t> unbroken = unbrokenSecond(tone, rate);
    ASSERT_TRUE(unbroken.has_value()) << "a second of the tone without a break in 30 s of playing";
    const size_t from = *unbroken;
    const double fundamental = levelDb(tone, from, 110.0);
    EXPECT_GT(fundamental, -40.0) << "the fundamental sounds";
    std::vector<double> expected;
    std::vector<double> heard;
    std::string table = "harmonic: drawn (dB) / heard (dB), both relative to the fundamental\n";
    for (size_t k = 1; k <= drawn.size(); ++k) {
        expected.push_back(dbOfRow(rows[k - 1]) - dbOfRow(rows[0]));
        heard.push_back(levelDb(tone, from, 110.0 * double(k)) - fundamental);
        table += "  h" + std::to_string(k) + ": " + std::to_string(expected.back()) + " / " + std::to_string(heard.back()) + "\n";
    }
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_NEAR(heard[i], expected[i], 1.0) << "harmonic " << i + 1 << "\n" << table;
    // Nothing above the twelfth harmonic: the tone has twelve.
    EXPECT_LT(levelDb(tone, from, 110.0 * 13) - fundamental, -60.0) << table;

    ASSERT_TRUE(endWithoutSaving(x, run, program, generator->main)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
}

/// The filters of the tone generator's default resonance node in the user settings the program
/// wrote at its end: frequency, bandwidth, gain and the on switch, lowest first as stored.
struct StoredFilter
{
    double frequency = 0;
    double bandwidth = 0;
    double gain = 0;
    bool enabled = false;
};

struct StoredResonances
{
    bool applied = false;
    std::vector<StoredFilter> filters;
};

std::optional<StoredResonances> storedResonances(const ProgramRun& run)
{
    QFile file(run.dataFolder() + QStringLiteral("UserSettings.hv"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const XmlDocument settings = XmlDocument::parse(file.readAll().toStdString());
    const XmlElement options = findElement(settings.root(), "ToneGeneratorOptions");
    const XmlElement node = options ? findElement(options, "DefaultNode") : XmlElement();
    if (!node)
        return std::nullopt;
    StoredResonances stored;
    stored.applied = options.findAttribute("applyFormantFilter").value() == "true";
    for (const XmlElement& filter : findElement(node, "Filters").childElements("Filter"))
        stored.filters.push_back({std::stod(filter.findAttribute("frequency").value()),
                                  std::stod(filter.findAttribute("bandwidth").value()),
                                  std::stod(filter.findAttribute("gain").value()),
                                  filter.findAttribute("enabled").value() == "true"});
    return stored;
}

// The resonance table of the Generate Sound window, edited with the real keyboard and pointer:
// one click opens a cell's popup editor, Tab commits it and opens the next cell, Escape closes
// the editor keeping what was typed (the value reached the record while it was typed), Return
// commits, a row's check box switches its resonance. What the user set is the profile's: the
// program's user settings hold it after the program ends.
TEST(ProgramFilterTable, ValuesTypedAndSwitchesClickedInTheResonanceTableAreTheProfilesAtTheEnd)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("filter-table"));
    run.state(); // the new recording is read through the program's state (openGenerator)
    QProcess& program = run.start({}, true);
    std::string why;
    const std::optional<Generator> generator = openGenerator(x, run, why);
    ASSERT_TRUE(generator.has_value()) << why << "\n" << titles(x, run) << "\n" << run.diagnostics();
    const xcb_window_t window = generator->window;
    X11Keys keys;
    const QPoint away = restingPoint(run);

    // The Resonances page: the table lists the default node's twelve resonances bottom-up, the
    // first (800 Hz, 48 Hz wide) in the row above the model choice.
    ASSERT_TRUE(showPage(x, run, window, resonancesPage));
    ASSERT_TRUE(applyResonances(x, run, window)) << "\"Apply resonances\" checked";
    XdoTool::park(away);

    // The cells are found before the first edit: the first resonance's frequency, the second's
    // gain and the sixth's switch (on, as every resonance's is).
    const std::optional<QPoint> firstFrequency = resonanceCell(run, QStringLiteral("800.0"), QStringLiteral("2"));
    const std::optional<QPoint> secondGain = resonanceCell(run, QStringLiteral("1200.0"), QStringLiteral("4"));
    const std::optional<QPoint> sixthSwitch = resonanceCell(run, QStringLiteral("3500.0"), QStringLiteral("1"));
    ASSERT_TRUE(firstFrequency && secondGain && sixthSwitch) << "the resonance table's cells shown";
    ASSERT_EQ(switchAt(run, *sixthSwitch), std::optional<bool>(true))
        << "the sixth resonance's switch at " << sixthSwitch->x() << "," << sixthSwitch->y() << "; shown: "
        << ShownControls::describeShown(run.accessible(), generatorTitle);
    keepShot(x, window, run, QStringLiteral("filter-table-before.png"));
    // The program takes the keys in order: the next key or click acts on what was typed.
    const auto typeOver = [&](const QString& text) {
        XdoTool::keys({QStringLiteral("ctrl+a")});
        keys.type(window, text);
    };
    ASSERT_TRUE(openCellEditor(x, run, window, *firstFrequency));
    typeOver(QStringLiteral("660"));
    XdoTool::keys({QStringLiteral("Tab")}); // on to the first resonance's bandwidth
    typeOver(QStringLiteral("300"));
    XdoTool::keys({QStringLiteral("Escape")});
    ASSERT_TRUE(openCellEditor(x, run, window, *secondGain));
    typeOver(QStringLiteral("0.5"));
    XdoTool::keys({QStringLiteral("Return")});
    ASSERT_TRUE(clickSwitch(x, run, window, *sixthSwitch, false)) << "the sixth resonance switched off";
    XdoTool::park(away);
    keepShot(x, window, run, QStringLiteral("filter-table-after.png"));

    ASSERT_TRUE(endWithoutSaving(x, run, program, generator->main)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);

    const std::optional<StoredResonances> stored = storedResonances(run);
    ASSERT_TRUE(stored.has_value()) << "the profile's resonances in the user settings";
    EXPECT_TRUE(stored->applied);
    ASSERT_EQ(stored->filters.size(), size_t(12));
    struct Expected
    {
        size_t index;
        double frequency, bandwidth, gain;
        bool enabled;
    };
    const Expected table[] = {
        {0, 660.0, 300.0, 1.0, true},   // typed, Tab, typed, Escape
        {1, 1200.0, 96.0, 0.5, true},   // gain typed, Return
        {2, 2500.0, 100.0, 1.0, true},  // untouched
        {5, 3500.0, 100.0, 1.0, false}, // switched off
        {6, 5000.0, 100.0, 1.0, false}, // untouched
    };
    for (const Expected& e : table) {
        const StoredFilter& f = stored->filters[e.index];
        EXPECT_DOUBLE_EQ(f.frequency, e.frequency) << "resonance " << e.index + 1;
        EXPECT_DOUBLE_EQ(f.bandwidth, e.bandwidth) << "resonance " << e.index + 1;
        EXPECT_DOUBLE_EQ(f.gain, e.gain) << "resonance " << e.index + 1;
        EXPECT_EQ(f.enabled, e.enabled) << "resonance " << e.index + 1;
    }
}

/// An object of the accessibility tree as the resonance table's reader sees it.
struct Shown
{
    QString role;
    QString name;
    QRect extents; // on the screen
};

/// Every showing object below the program's top-level window called `title`, breadth first.
std::vector<Shown> shownBelow(AccessibleTexts& bus, const QString& title)
{
    std::vector<Shown> found;
    AccessibleFind::walkBelow(bus, title, [&](const AccessibleTexts::Ref& ref, std::size_t) {
        if (!bus.has(ref, AccessibleTexts::State::showing))
            return AccessibleFind::Visit::skip;
        found.push_back({bus.roleOf(ref), bus.nameOf(ref), bus.extentsOf(ref).value_or(QRect())});
        return AccessibleFind::Visit::descend;
    });
    return found;
}

/// Where the resonance table shows the first resonance, in the window's coordinates: its
/// frequency cell, the header above that column and the row's switch (the cell left of it, whose
/// check box the cell holds).
struct FirstResonance
{
    QRect frequency;
    QRect header;
    QRect check;
};

std::optional<FirstResonance> firstResonanceShown(const std::vector<Shown>& shown, QPoint windowOrigin)
{
    const auto find = [&](const std::function<bool(const Shown&)>& match) -> std::optional<QRect> {
        for (const Shown& s : shown)
            if (!s.extents.isEmpty() && match(s))
                return s.extents.translated(-windowOrigin);
        return std::nullopt;
    };
    const std::optional<QRect> cell = find([](const Shown& s) {
        return s.role == QStringLiteral("cell") && s.name == QStringLiteral("800.0");
    });
    if (!cell)
        return std::nullopt;
    const QPoint c = cell->center() + windowOrigin;
    const std::optional<QRect> header = find([&](const Shown& s) {
        return s.role == QStringLiteral("column header") && s.extents.left() <= c.x() && c.x() <= s.extents.right();
    });
    const std::optional<QRect> check = find([&](const Shown& s) {
        return s.role == QStringLiteral("cell") && s.extents.top() <= c.y() && c.y() <= s.extents.bottom() &&
               s.extents.right() < cell->left() + windowOrigin.x();
    });
    if (!header || !check)
        return std::nullopt;
    return FirstResonance{*cell, *header, *check};
}

/// The darkest and the lightest pixel of `area` of `shot`; {255, 0} for an area outside it.
std::pair<int, int> lightnessRange(const QImage& shot, QRect area)
{
    int darkest = 255;
    int lightest = 0;
    area &= shot.rect();
    for (int py = area.top(); py <= area.bottom(); ++py)
        for (int px = area.left(); px <= area.right(); ++px) {
            const int l = shot.pixelColor(px, py).lightness();
            darkest = std::min(darkest, l);
            lightest = std::max(lightest, l);
        }
    return {darkest, lightest};
}

// The resonance table in the light scheme (the user settings ask for it): light cells with dark
// numbers, a light header, the checked rows' marks dark on light. The table's parts are found
// through the program's accessibility (their text, role and rectangle) and the picture is read
// only there, once the frequency cell shows its digits: fixed window coordinates hold the table
// only while the window keeps the layout and timing the test expected. Kept as
// filter-table-light.png for the developer to look at.
TEST(ProgramFilterTable, TheResonanceTableInTheLightScheme)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("filter-table-light"));
    run.state(); // the new recording is read through the program's state (openGenerator)
    QFile seed(run.dataFolder() + QStringLiteral("UserSettings.hv"));
    ASSERT_TRUE(QDir().mkpath(run.dataFolder()) && seed.open(QIODevice::WriteOnly));
    seed.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin><Options iconTheme=\"1\"/></Harvelin>\n");
    seed.close();
    AccessibleTexts& bus = run.accessible(); // asked for before the start: the program's own bus
    ASSERT_TRUE(run.stateBusStarted());
    QProcess& program = run.start({}, true);
    std::string why;
    const std::optional<Generator> generator = openGenerator(x, run, why);
    ASSERT_TRUE(generator.has_value()) << why << "\n" << titles(x, run) << "\n" << run.diagnostics();
    const xcb_window_t window = generator->window;
    ASSERT_TRUE(showPage(x, run, window, resonancesPage));
    XdoTool::park(restingPoint(run));

    // The first resonance's row (800.0 Hz, 48.0 Hz, 1.00) once the program shows the page.
    std::optional<FirstResonance> first;
    std::vector<Shown> shown;
    ProgramRun::waitUntil([&] {
        const std::optional<QRect> at = x.rectOf(window);
        shown = shownBelow(bus, QStringLiteral("Generate Sound"));
        first = at ? firstResonanceShown(shown, at->topLeft()) : std::nullopt;
        return first.has_value();
    }, 20000);
    ASSERT_TRUE(first.has_value()) << "the first resonance's cell, its column's header and its switch; shown: "
                                   << [&] {
                                          std::string all;
                                          for (const Shown& s : shown)
                                              all += (s.role + QStringLiteral(" '") + s.name + QStringLiteral("'; ")).toStdString();
                                          return all;
                                      }();

    // The cell's text is painted in the program's own time, after the page's objects exist: the
    // grab is read once it shows digits in the cell, and then once more for every part.
    QImage shot;
    ProgramRun::waitUntil([&] {
        shot = x.grab(window).convertToFormat(QImage::Format_RGB32);
        const auto [dark, light] = lightnessRange(shot, first->frequency);
        return !shot.isNull() && dark < 100 && light > 200;
    }, 20000);
    keep(run, shot, QStringLiteral("filter-table-light.png"));
    ASSERT_FALSE(shot.isNull());

    const auto [cellDark, cellLight] = lightnessRange(shot, first->frequency);
    EXPECT_GT(cellLight, 200) << "a light cell";
    EXPECT_LT(cellDark, 100) << "dark digits";
    const auto [headerDark, headerLight] = lightnessRange(shot, first->header);
    EXPECT_GT(headerLight, 200) << "a light header";
    EXPECT_LT(headerDark, 100) << "a dark caption";
    const auto [markDark, markLight] = lightnessRange(shot, first->check);
    EXPECT_LT(markDark, 100) << "the first resonance's check mark";
    EXPECT_GT(markLight, 180);

    ASSERT_TRUE(endWithoutSaving(x, run, program, generator->main)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
}

// "Apply resonances" clicked on the Resonances page, the live tone started, and while it sounds the
// first resonance tuned by the keyboard onto the seventh harmonic of the window's 110 Hz tone (770
// Hz, 60 Hz wide, gain 2): the tone heard from the output's monitor takes the edit without a
// restart. Its harmonics halve each octave; before the edit the profile's own resonances shape it,
// after it the tuned resonance lifts the seventh by its gain times its own height of 770 / 60
// (28 dB), and the harmonics far from every resonance keep their level.
TEST(ProgramToneEditors, AResonanceTunedToAHarmonicWhileTheToneSoundsRaisesIt)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    if (!soundServerAnswers())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (scripts/test-services.sh starts one)";
    ProgramRun run(QStringLiteral("tone-resonance"));
    run.state(); // the new recording is read through the program's state (openGenerator)
    QProcess& program = run.start({}, true);
    std::string why;
    const std::optional<Generator> generator = openGenerator(x, run, why);
    ASSERT_TRUE(generator.has_value()) << why << "\n" << titles(x, run) << "\n" << run.diagnostics();
    const xcb_window_t window = generator->window;
    X11Keys keys;
    const QPoint away = restingPoint(run);

    ASSERT_TRUE(showPage(x, run, window, resonancesPage));
    ASSERT_TRUE(applyResonances(x, run, window)) << "\"Apply resonances\" checked";
    const std::optional<QPoint> firstFrequency = resonanceCell(run, QStringLiteral("800.0"), QStringLiteral("2"));
    ASSERT_TRUE(firstFrequency.has_value()) << "the first resonance's frequency cell";
    ASSERT_TRUE(showPage(x, run, window, firstPage)); // back to the first page, where Start is
    XdoTool::park(away);

    // The program takes the keys in order: the next key or click acts on what was typed.
    const auto typeOver = [&](const QString& text) {
        XdoTool::keys({QStringLiteral("ctrl+a")});
        keys.type(window, text);
    };
    // The seventh harmonic relative to the fundamental, in the second from `from`.
    const auto seventh = [](const std::vector<float>& samples, size_t from) {
        return levelDb(samples, from, 770.0) - levelDb(samples, from, 110.0);
    };
    const double tuned = 20.0 * std::log10(2.0 * 770.0 / 60.0 / 7.0);
    // Every typed digit reaches the tone at once, and the program may handle the keys later than
    // they were sent: the edit is done when the recording holds two seconds in a row at the tuned
    // level (the states between the keys change sooner). Two seconds more are then recorded.
    const QString heard = run.root() + QStringLiteral("/resonance.raw");
    size_t settled = 0; // in the recording, the start of the first of those two seconds
    const std::vector<float> tone = liveTone(x, run, window, QStringLiteral("resonance.raw"), [&] {
        showPage(x, run, window, resonancesPage);
        // The first resonance's row: frequency, then Tab to its bandwidth and its gain.
        openCellEditor(x, run, window, *firstFrequency);
        typeOver(QStringLiteral("770"));
        XdoTool::keys({QStringLiteral("Tab")});
        typeOver(QStringLiteral("60"));
        XdoTool::keys({QStringLiteral("Tab")});
        typeOver(QStringLiteral("2"));
        XdoTool::keys({QStringLiteral("Return")});
        XdoTool::park(away);
        keepShot(x, window, run, QStringLiteral("tone-resonance-table.png"));
        ProgramRun::waitUntil([&] {
            QThread::msleep(250);
            const std::vector<float> samples = ProgramEndToEndSound::rawFloats(heard);
            if (samples.size() < size_t(2 * rate))
                return false;
            const size_t from = samples.size() - size_t(2 * rate);
            if (std::fabs(seventh(samples, from) - tuned) > 1.0 || std::fabs(seventh(samples, from + rate) - tuned) > 1.0)
                return false;
            settled = from;
            return true;
        }, 30000);
        // The tone plays on until, from the second after the two settled ones, a second has
        // sounded without a break (a block the sound server dropped or played twice on a loaded
        // machine puts the levels measured across it off by a decibel or more).
        if (settled > 0)
            ProgramRun::waitUntil([&] {
                QThread::msleep(250);
                const std::vector<float> samples = ProgramEndToEndSound::rawFloats(heard);
                return samples.size() >= settled + size_t(4 * rate) &&
                       unbrokenSecond(samples, settled + size_t(2 * rate)).has_value();
            }, 30000);
        showPage(x, run, window, firstPage);
        XdoTool::park(away);
    });
    ASSERT_GE(tone.size(), size_t(3 * rate)) << "the live tone was heard\n" << run.diagnostics();
    // The recording's silent start is not part of `tone`.
    const size_t silentStart = ProgramEndToEndSound::rawFloats(heard).size() - tone.size();
    // Seconds 1-2: past the fade-in, before the edit (the keys were sent after three seconds).
    const size_t before = rate;
    const double untuned = seventh(tone, before);
    ASSERT_GT(settled, silentStart + 2 * rate) << "the seventh harmonic reached its tuned level while the tone played; before: "
                                               << untuned;
    // The first second without a break from the one after the two settled ones on.
    const std::optional<size_t> unbroken = unbrokenSecond(tone, settled - silentStart + 2 * rate);
    ASSERT_TRUE(unbroken.has_value()) << "a second of the tuned tone without a break in 30 s of playing";
    const size_t after = *unbroken;
    ASSERT_LE(after + rate, tone.size());
    std::string table = "harmonic: heard (dB) relative to the fundamental, before / after the edit\n";
    const double fundamentalBefore = levelDb(tone, before, 110.0);
    const double fundamental = levelDb(tone, after, 110.0);
    EXPECT_GT(fundamental, -40.0) << "the fundamental sounds";
    for (int k = 1; k <= 12; ++k)
        table += "  h" + std::to_string(k) + ": " + std::to_string(levelDb(tone, before, 110.0 * k) - fundamentalBefore) +
                 " / " + std::to_string(levelDb(tone, after, 110.0 * k) - fundamental) + "\n";
    // Without resonances harmonic k lies 20 log10(1/k) below the fundamental.
    EXPECT_NEAR(seventh(tone, after), tuned, 1.0) << table;
    EXPECT_LT(untuned, tuned - 10.0) << "not yet tuned\n" << table;
    // Switched on before the start, the profile's own first resonance (800 Hz, 48 Hz wide, gain
    // 1.0) already lifts the seventh harmonic (by 10 dB).
    EXPECT_GT(untuned, 20.0 * std::log10(1.0 / 7.0) + 6.0) << table;
    for (int k : {2, 3, 4})
        EXPECT_NEAR(levelDb(tone, after, 110.0 * k) - fundamental, 20.0 * std::log10(1.0 / k), 1.0)
            << "harmonic " << k << "\n" << table;

    ASSERT_TRUE(endWithoutSaving(x, run, program, generator->main)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
}

/// A profile file as an export writes it: `profiles` are (name, category, fundamental) triples.
bool writeProfileFile(const QString& path, const std::vector<std::tuple<QString, QString, int>>& profiles)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = "<Harvelin releaseVersion=\"7\"><ToneGeneratorOptionsTable>\n";
    for (const auto& [name, category, hz] : profiles)
        text += QStringLiteral("<ToneGeneratorOptions name=\"%1\" category=\"%2\" fundamentalFrom=\"%3\" "
                               "applyFormantFilter=\"false\"/>\n")
                    .arg(name, category)
                    .arg(hz)
                    .toUtf8();
    text += "</ToneGeneratorOptionsTable></Harvelin>\n";
    return out.write(text) == text.size();
}

/// The user profiles of the tone generator in the user settings the program wrote at its end:
/// name -> (category, fundamental).
std::map<std::string, std::pair<std::string, std::string>> storedProfiles(const ProgramRun& run)
{
    std::map<std::string, std::pair<std::string, std::string>> found;
    QFile file(run.dataFolder() + QStringLiteral("UserSettings.hv"));
    if (!file.open(QIODevice::ReadOnly))
        return found;
    const XmlDocument settings = XmlDocument::parse(file.readAll().toStdString());
    for (const XmlElement& profile : findElement(settings.root(), "ToneGeneratorOptionsTable").childElements("ToneGeneratorOptions"))
        found[profile.findAttribute("name").value()] = {profile.findAttribute("category").value(),
                                                        profile.findAttribute("fundamentalFrom").value()};
    return found;
}

/// The Generator Profiles window, opened from the Generate Sound window `generator`: its Manage
/// Profile menu's last entry, chosen by the keyboard once the menu is open; nothing when it does
/// not show.
std::optional<xcb_window_t> openProfiles(X11Windows& x, ProgramRun& run, xcb_window_t generator)
{
    if (!clickOn(x, run, generator, QStringLiteral("button menu"), QStringLiteral("Manage Profile")))
        return std::nullopt;
    const auto menu = PointerMenus::waitForPopup(x, run, 10000);
    if (!menu)
        return std::nullopt;
    XdoTool::keys({QStringLiteral("Up"), QStringLiteral("Return")}); // its last entry
    return waitForDialog(x, run, QStringLiteral("Generator Profiles"), 10000);
}

const QString profilesTitle = QStringLiteral("Generator Profiles");

/// The screen rectangle of the shown row of the Generator Profiles tree named `name`; nothing
/// while it does not show.
std::optional<QRect> profileRow(AccessibleTexts& bus, const QString& name)
{
    const std::optional<AccessibleTexts::Ref> found = AccessibleFind::find(bus, profilesTitle, [&](const AccessibleTexts::Ref& ref) {
        return bus.nameOf(ref).trimmed() == name && bus.roleOf(ref).endsWith(QStringLiteral("item")) &&
               bus.has(ref, AccessibleTexts::State::showing);
    });
    const std::optional<QRect> rect = found ? bus.extentsOf(*found) : std::nullopt;
    return rect && !rect->isEmpty() ? rect : std::nullopt;
}

/// Whether the Generator Profiles tree shows rows: the window is filled and takes drops.
bool profilesShown(ProgramRun& run)
{
    AccessibleTexts& bus = run.accessible();
    return ProgramRun::waitUntil([&] {
        return AccessibleFind::find(bus, profilesTitle, [&](const AccessibleTexts::Ref& ref) {
                   if (!bus.roleOf(ref).endsWith(QStringLiteral("item")) || !bus.has(ref, AccessibleTexts::State::showing))
                       return false;
                   const std::optional<QRect> rect = bus.extentsOf(ref);
                   return rect && !rect->isEmpty();
               }).has_value();
    }, 10000);
}

// The Generator Profiles window (Generate Sound > Manage Profile > Import / Export...): two
// ".lmxp" files dropped on it by another X11 client, as a file manager drops them, import their
// three profiles into their categories; one of them dragged with the pointer onto another
// category's row moves there. The user settings hold the result at the program's end.
TEST(ProgramToneProfiles, FilesDroppedFromAnotherClientImportAndADraggedProfileChangesCategory)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("tone-profiles"));
    run.state(); // the new recording is read through the program's state (openGenerator)
    const QString first = run.root() + QStringLiteral("/choir.lmxp");
    const QString second = run.root() + QStringLiteral("/warm-up.lmxp");
    ASSERT_TRUE(writeProfileFile(first, {{QStringLiteral("Choir A"), QStringLiteral("Dropped"), 220},
                                         {QStringLiteral("Choir B"), QStringLiteral("Dropped"), 247}}));
    ASSERT_TRUE(writeProfileFile(second, {{QStringLiteral("Warm-up"), QStringLiteral("Lessons"), 330}}));
    QProcess& program = run.start({}, true);
    std::string why;
    const std::optional<Generator> generator = openGenerator(x, run, why);
    ASSERT_TRUE(generator.has_value()) << why << "\n" << titles(x, run) << "\n" << run.diagnostics();
    const xcb_window_t window = generator->window;
    const std::optional<xcb_window_t> profiles = openProfiles(x, run, window);
    ASSERT_TRUE(profiles.has_value()) << titles(x, run);
    ASSERT_TRUE(profilesShown(run)) << "the Generator Profiles window shows its presets";
    keepShot(x, *profiles, run, QStringLiteral("profiles-presets.png"));

    X11Drop source;
    ASSERT_TRUE(source.drop(*profiles, {first, second}, 30000)) << run.diagnostics();
    // The tree now starts with the new categories in name order, their profiles below them, one
    // row each: Dropped, Choir A, Choir B, Lessons, Warm-up, then the presets. The rows are
    // pressed where the program's accessibility places them, once both show.
    AccessibleTexts& bus = run.accessible();
    const auto row = [&](const QString& name) { return profileRow(bus, name); };
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return row(QStringLiteral("Choir B")) && row(QStringLiteral("Lessons")); },
                                      15000))
        << "the dropped profiles are shown";
    keepShot(x, *profiles, run, QStringLiteral("profiles-dropped.png"));
    const std::optional<QRect> choirB = row(QStringLiteral("Choir B"));
    const std::optional<QRect> lessons = row(QStringLiteral("Lessons"));
    ASSERT_TRUE(choirB && lessons) << "the rows of \"Choir B\" and \"Lessons\"";
    // On the names' text, a little in from the rows' left ends (the rows span the tree).
    const QPoint onChoirB(choirB->left() + 30, choirB->center().y());
    const QPoint onLessons(lessons->left() + 20, lessons->center().y());
    ASSERT_TRUE(clickIn(x, *profiles, onChoirB));
    ASSERT_TRUE(ProgramRun::waitUntil([&] {
        const std::optional<AccessibleTexts::Ref> found = AccessibleFind::find(bus, profilesTitle, [&](const AccessibleTexts::Ref& ref) {
            return bus.nameOf(ref).trimmed() == QStringLiteral("Choir B") && bus.roleOf(ref).endsWith(QStringLiteral("item"));
        });
        return found && bus.has(*found, AccessibleTexts::State::selected);
    }, 10000)) << "the click selected \"Choir B\"";
    ASSERT_TRUE(XdoTool::drag(onChoirB, onLessons));
    // Moved, the profile's row shows below its new category's.
    EXPECT_TRUE(ProgramRun::waitUntil([&] {
        const std::optional<QRect> moved = row(QStringLiteral("Choir B"));
        const std::optional<QRect> category = row(QStringLiteral("Lessons"));
        return moved && category && moved->top() > category->top();
    }, 10000)) << "\"Choir B\" shows under \"Lessons\"";
    keepShot(x, *profiles, run, QStringLiteral("profiles-dragged.png"));

    // The program takes the close after the drag; the window gone, the main window is closed.
    x.requestClose(*profiles);
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.findViewable(QStringLiteral("Generator Profiles"), owns); }, 30000))
        << "the Generator Profiles window closed";
    ASSERT_TRUE(endWithoutSaving(x, run, program, generator->main)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
    using Stored = std::pair<std::string, std::string>;
    const std::map<std::string, Stored> stored = storedProfiles(run);
    EXPECT_EQ(stored.size(), size_t(3)) << "the user profiles: the three imported";
    const std::pair<const char*, Stored> expected[] = {
        {"Choir A", {"Dropped", "220.0"}},
        {"Choir B", {"Lessons", "247.0"}}, // dragged from "Dropped"
        {"Warm-up", {"Lessons", "330.0"}},
    };
    for (const auto& [name, values] : expected) {
        const auto found = stored.find(name);
        ASSERT_NE(found, stored.end()) << name;
        EXPECT_EQ(found->second, values) << name;
    }
}

// Twenty thousand profiles in one file (half of them of one name, in 20 categories) dropped on the
// Generator Profiles window by another X11 client: the drop finishes, the window still answers (it
// closes when asked), the program's memory stays bounded, and the user settings hold every profile
// at the end, the repeated name numbered in file order.
TEST(ProgramToneProfiles, TwentyThousandDroppedProfilesAreAllKeptWithBoundedMemory)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("many-profiles"));
    run.state(); // the new recording is read through the program's state (openGenerator)
    constexpr int count = 20000;
    std::vector<std::tuple<QString, QString, int>> many;
    for (int i = 0; i < count; ++i)
        many.emplace_back(i % 2 == 0 ? QStringLiteral("Custom") : QStringLiteral("Tone %1").arg(i),
                          QStringLiteral("Cat %1").arg(i % 20), 100 + i);
    const QString file = run.root() + QStringLiteral("/many.lmxp");
    ASSERT_TRUE(writeProfileFile(file, many));
    QProcess& program = run.start({}, true);
    std::string why;
    const std::optional<Generator> generator = openGenerator(x, run, why);
    ASSERT_TRUE(generator.has_value()) << why << "\n" << titles(x, run) << "\n" << run.diagnostics();
    const std::optional<xcb_window_t> profiles = openProfiles(x, run, generator->window);
    ASSERT_TRUE(profiles.has_value()) << titles(x, run);
    ASSERT_TRUE(profilesShown(run)) << "the Generator Profiles window shows its presets";

    X11Drop source;
    ASSERT_TRUE(source.drop(*profiles, {file}, 180000)) << "the drop finishes\n" << run.diagnostics();
    keepShot(x, *profiles, run, QStringLiteral("profiles-many.png"));
    x.requestClose(*profiles);
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return !x.findViewable(QStringLiteral("Generator Profiles"), owns); }, 60000))
        << "the window answers\n" << run.diagnostics();
    const qint64 peak = ProcessMemory::peakResidentBytes(program.processId());
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 768LL * 1024 * 1024) << "peak resident size";

    ASSERT_TRUE(endWithoutSaving(x, run, program, generator->main)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
    using Stored = std::pair<std::string, std::string>;
    const std::map<std::string, Stored> stored = storedProfiles(run);
    EXPECT_EQ(stored.size(), size_t(count)) << "every profile of the file";
    const std::pair<const char*, Stored> expected[] = {
        {"Custom", {"Cat 0", "100.0"}},
        {"Custom1", {"Cat 2", "102.0"}},
        {"Custom9999", {"Cat 18", "20098.0"}},
        {"Tone 19999", {"Cat 19", "20099.0"}},
    };
    for (const auto& [name, values] : expected) {
        const auto found = stored.find(name);
        ASSERT_NE(found, stored.end()) << name;
        EXPECT_EQ(found->second, values) << name;
    }
}

// Live playback in the Generate Sound window: Start makes the program record the generator's output
// while it plays, Stop ends the take. The new recording (16-bit, as a new recording is) then holds
// the generator's tone, 110 Hz (the window's first fundamental), no longer than it ran, read from
// File > Export Audio. (The take once held the generator's floats read as 16-bit pairs: noise at
// full scale, twice as long as the time it ran.)
TEST(ProgramToneEditors, ALiveStartAndStopRecordTheGeneratorsToneIntoTheDocument)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    if (!soundServerAnswers())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (scripts/test-services.sh starts one)";
    ProgramRun run(QStringLiteral("tone-live-take"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString documents = documentsFolder(run);
    ASSERT_FALSE(documents.isEmpty());
    QProcess& program = run.start({}, true);
    std::string why;
    const std::optional<Generator> generator = openGenerator(x, run, why);
    ASSERT_TRUE(generator.has_value()) << why << "\n" << titles(x, run) << "\n" << run.diagnostics();
    const xcb_window_t window = generator->window;
    X11Keys keys;

    const std::optional<QPoint> shownStart = startButton(run);
    ASSERT_TRUE(shownStart.has_value()) << "the Start button shows";
    const QPoint startStop = *shownStart;
    QElapsedTimer running; // from before the Start click to after the Stop click
    running.start();
    ASSERT_TRUE(clickIn(x, window, startStop)); // Start
    // The take runs until the recording shows two and a half seconds of it.
    ASSERT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            return s.documents.size() == 1 && s.documents.front().facts.number(QStringLiteral("duration")) >= 2.5;
        },
        30000, QStringLiteral("take-running")))
        << "the take grows while it runs\n" << state.report();
    keepShot(x, window, run, QStringLiteral("tone-live-running.png"));
    ASSERT_TRUE(clickIn(x, window, startStop)); // Stop
    const double ranSeconds = running.elapsed() / 1000.0;
    // The take ends as the recording keeps it: an edit of the document.
    ASSERT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            return s.documents.size() == 1 && s.documents.front().facts.text(QStringLiteral("recording")) == QStringLiteral("no") &&
                   s.documents.front().facts.number(QStringLiteral("undo steps")) >= 1.0;
        },
        30000, QStringLiteral("take-kept")))
        << "the take is in the recording\n" << state.report();
    keepShot(x, generator->main, run, QStringLiteral("tone-live-take.png"));

    const QString exported = exportAudioAs(x, run, keys, generator->main, documents, QStringLiteral("take"));
    ASSERT_FALSE(exported.isEmpty()) << run.diagnostics();
    const std::optional<ProgramEndToEndSound::Samples> take = ProgramEndToEndSound::read(exported);
    ASSERT_TRUE(take.has_value());
    ASSERT_GT(take->rate, 0);
    std::vector<float> mono(take->values.size() / size_t(take->channels));
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = take->values[i * size_t(take->channels)];
    const double seconds = double(mono.size()) / take->rate;
    // The take holds what sounded while it ran, at its own rate: never more than that time.
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, ranSeconds + 0.5) << "the generator ran for less than " << ranSeconds << " s";
    const Vibrato tone = vibratoOf(pitchTrack(mono, take->rate, 60.0, 400.0), 0.3, seconds - 0.3);
    EXPECT_GT(tone.voicedFrames, int(50 * seconds)) << "voiced through most of the take";
    EXPECT_NEAR(tone.centreHz, 110.0, 1.1) << "the generator's fundamental";

    ASSERT_TRUE(endWithoutSaving(x, run, program, generator->main)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace ProgramToneEditorsTest_detail
