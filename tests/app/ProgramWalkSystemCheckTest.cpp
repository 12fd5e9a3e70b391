// A support request's walk through the real program on the test display, by real X input: Help >
// Send Support Request opens the support form; its "system check" link opens the System Check,
// whose CPU Benchmark page runs the random number generator benchmark alone; the report on the
// Results page names it and its timings, and closing the check notes "system check" in the form's
// message. The form's "log file" link then shows the log, whose system profile holds this
// computer's own values: the distribution's name from /etc/os-release, the processor model from
// /proc/cpuinfo and the memory size from /proc/meminfo, as well as the check's run; its
// "settings" link shows the settings file. The links are taken from the keyboard, as the form's
// text lets a keyboard user take them.
//
// The log is read as a user copies it (select all, copy) from the viewer's field.
// Screenshots (systemcheck-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR
// set, written there.
#include "AccessibleFind.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "ShownControls.h"
#include "X11Clipboard.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace ProgramWalkSystemCheckTest_detail {

using namespace ProgramWalk;

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// The value of `key` in a file of "key<separator>value" lines, trimmed and unquoted.
QString fileValue(const QString& path, const QString& key, QChar separator)
{
    for (const QString& line : readFile(path).split(QLatin1Char('\n'))) {
        const int at = line.indexOf(separator);
        if (at <= 0 || line.left(at).trimmed() != key)
            continue;
        QString value = line.mid(at + 1).trimmed();
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QString();
}

/// The row of the benchmark whose name starts with `name` in the System Check's list, once the
/// program's accessibility shows it with a rectangle on the screen; nothing when it never does.
std::optional<AccessibleTexts::Ref> benchmarkRow(AccessibleTexts& bus, const QString& name)
{
    std::optional<AccessibleTexts::Ref> row;
    ProgramRun::waitUntil([&] {
        row = AccessibleFind::find(bus, QStringLiteral("System Check"), [&](const AccessibleTexts::Ref& ref) {
            return bus.nameOf(ref).startsWith(name) && bus.roleOf(ref).endsWith(QStringLiteral("item")) &&
                   bus.has(ref, AccessibleTexts::State::showing);
        });
        const std::optional<QRect> rect = row ? bus.extentsOf(*row) : std::nullopt;
        return rect && !rect->isEmpty();
    }, 10000);
    return row;
}

/// The check box of a benchmark's row: its left end, where the box is drawn.
std::optional<QPoint> benchmarkBox(AccessibleTexts& bus, const AccessibleTexts::Ref& row)
{
    const std::optional<QRect> rect = bus.extentsOf(row);
    if (!rect || rect->isEmpty())
        return std::nullopt;
    return QPoint(rect->left() + rect->height() / 2 + 2, rect->center().y());
}

/// AT-SPI state bit (of Accessible.GetState) of a ticked check box or row.
constexpr int checkedState = 4;

bool ticked(AccessibleTexts& bus, const AccessibleTexts::Ref& row)
{
    const std::optional<quint64> states = bus.statesOf(row);
    return states && (*states >> checkedState & 1U) != 0;
}

/// The text of the support form `title` with its links, as its label tells it to a screen reader;
/// nothing while the form does not show it.
std::optional<AccessibleTexts::Ref> formText(AccessibleTexts& bus, const QString& title)
{
    return AccessibleFind::find(bus, title, [&](const AccessibleTexts::Ref& ref) {
        return bus.roleOf(ref) == QStringLiteral("label") && bus.nameOf(ref).contains(QStringLiteral("system check"));
    });
}

/// The editable fields of the window `title` that show (the form's name, address and message).
std::vector<AccessibleTexts::Ref> shownFields(AccessibleTexts& bus, const QString& title)
{
    std::vector<AccessibleTexts::Ref> fields;
    AccessibleFind::find(bus, title, [&](const AccessibleTexts::Ref& ref) {
        if (bus.roleOf(ref) == QStringLiteral("text") && bus.has(ref, AccessibleTexts::State::showing))
            fields.push_back(ref);
        return false;
    });
    return fields;
}

TEST(ProgramWalkSystemCheck, TheSupportFormsSystemCheckRunsAndItsLogShowsThisComputer)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);

    ProgramRun run(QStringLiteral("walk-systemcheck"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    QProcess& program = run.start({}, true);
    const std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return s.documents.size() == 1; }, 90000,
                              QStringLiteral("new-recording")))
        << "the start makes a new recording\n" << state.report() << "\n" << run.diagnostics();
    X11Keys keys;
    X11Clipboard clipboard;
    // Select all and copy in the field under `p` of `dialog`: what the field shows.
    auto copied = [&](xcb_window_t dialog, QPoint p) {
        XdoTool::click(p);
        keys.focus(dialog);
        return clipboard.copiedBy([] { XdoTool::keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}); })
            .value_or(QString());
    };
    AccessibleTexts& bus = run.accessible();
    const QString formTitle = QStringLiteral("Send Support Request");
    const QString checkTitle = QStringLiteral("System Check");

    // ---- the support form (Help > Send Support Request)
    const std::optional<xcb_window_t> form = menuDialog(x, run, keys, *window, "alt+h", {QStringLiteral("r")}, formTitle);
    ASSERT_TRUE(form.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    // Kept once it tells its text with the links and shows its name, address and message fields.
    QString text;
    ASSERT_TRUE(ProgramRun::waitUntil([&] {
        const std::optional<AccessibleTexts::Ref> label = formText(bus, formTitle);
        text = label ? bus.nameOf(*label) : QString();
        return label && shownFields(bus, formTitle).size() >= 3;
    }, 30000)) << ShownControls::describeShown(bus, formTitle);
    keepShot(x, *form, run, QStringLiteral("systemcheck-form.png"));
    // Its text names three links: settings, log file, system check.
    for (const char* link : {"current settings", "log file", "run a system check"})
        EXPECT_TRUE(text.contains(QLatin1String(link))) << link << " in: " << text.toStdString();
    // The form's link `link` (1 settings, 2 log file, 3 system check, in the text's order), taken
    // as a keyboard user takes it: from the name field (clicked), Shift+Tab goes onto the text,
    // each Shift+Tab more onto the link before, and Return opens the link that has the focus. The
    // text keeps the link it had when the focus left it and came back; before the first, Shift+Tab
    // goes onto its last link. Which link has the focus the label does not tell; the window that
    // opens does.
    int focusedLink = 0;
    const auto openLink = [&](int link) {
        const std::vector<AccessibleTexts::Ref> fields = shownFields(bus, formTitle);
        const std::optional<QRect> name = fields.empty() ? std::nullopt : bus.extentsOf(fields.front());
        if (!name || !XdoTool::click(name->center()) ||
            !ProgramRun::waitUntil([&] { return bus.has(fields.front(), AccessibleTexts::State::focused); }, 10000))
            return false;
        keys.focus(*form);
        XdoTool::keys({QStringLiteral("shift+Tab")});
        const std::optional<AccessibleTexts::Ref> label = formText(bus, formTitle);
        if (!label || !ProgramRun::waitUntil([&] { return bus.has(*label, AccessibleTexts::State::focused); }, 10000))
            return false;
        QStringList strokes;
        for (int step = link; step < (focusedLink == 0 ? 4 : focusedLink); ++step)
            strokes << QStringLiteral("shift+Tab");
        focusedLink = link;
        return XdoTool::keys(strokes << QStringLiteral("Return"));
    };

    // ---- the system check from its link
    ASSERT_TRUE(openLink(3)) << ShownControls::describeShown(bus, formTitle);
    std::optional<xcb_window_t> check = waitForDialog(x, run, checkTitle, 10000);
    ASSERT_TRUE(check.has_value()) << "the system check link opens the System Check\n" << titles(x, run);
    // Kept once its pages' tabs show.
    EXPECT_TRUE(ShownControls::rectOf(bus, checkTitle, QStringLiteral("page tab"), QStringLiteral("CPU Benchmark")))
        << ShownControls::describeShown(bus, checkTitle);
    keepShot(x, *check, run, QStringLiteral("systemcheck-intro.png"));
    // The CPU Benchmark page; the FFT benchmark off, the random number generator on.
    ASSERT_TRUE(ShownControls::click(bus, checkTitle, QStringLiteral("page tab"), QStringLiteral("CPU Benchmark")))
        << ShownControls::describeShown(bus, checkTitle);
    // The page's list shows its rows (kept then), whose check boxes lie at their left ends.
    const std::optional<AccessibleTexts::Ref> fft = benchmarkRow(bus, QStringLiteral("FFT (single"));
    const std::optional<AccessibleTexts::Ref> rng = benchmarkRow(bus, QStringLiteral("Random number generator"));
    ASSERT_TRUE(fft && rng) << ShownControls::describeShown(bus, checkTitle);
    keepShot(x, *check, run, QStringLiteral("systemcheck-cpu.png"));
    const std::optional<QPoint> fftBox = benchmarkBox(bus, *fft);
    const std::optional<QPoint> rngBox = benchmarkBox(bus, *rng);
    ASSERT_TRUE(fftBox && rngBox) << ShownControls::describeShown(bus, checkTitle);
    ASSERT_TRUE(XdoTool::click(*fftBox));
    ASSERT_TRUE(XdoTool::click(*rngBox));
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return !ticked(bus, *fft) && ticked(bus, *rng); }, 10000))
        << "the clicks untick the FFT benchmark and tick the random number generator";
    keepShot(x, *check, run, QStringLiteral("systemcheck-chosen.png"));
    keys.focus(*check);
    XdoTool::keys({QStringLiteral("Return")}); // Run Tests, the default button
    // The report as the window's field holds it, read through its accessibility once the run has
    // put the benchmark's result there.
    QString report;
    ProgramRun::waitUntil([&] {
        const std::optional<AccessibleTexts::Ref> field =
            AccessibleFind::find(bus, checkTitle, [&](const AccessibleTexts::Ref& ref) {
                return bus.textOf(ref).value_or(QString()).contains(QStringLiteral("Test Run 1:"));
            });
        report = field ? bus.textOf(*field).value_or(QString()) : QString();
        return report.contains(QStringLiteral("RNG Benchmark for"));
    }, 70000);
    keepShot(x, *check, run, QStringLiteral("systemcheck-results.png"));
    EXPECT_TRUE(report.startsWith(QStringLiteral("Test Run 1:"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("RNG Benchmark for"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QRegularExpression(QStringLiteral("ns/sample")))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("FFT Benchmark"))) << "the unticked benchmark stays out\n"
                                                                     << report.toStdString();
    // Closed as a window's close button does: the form notes the check in its message.
    x.requestClose(*check);
    ASSERT_TRUE(ProgramRun::waitUntil(
        [&] { return !waitForDialog(x, run, QStringLiteral("System Check"), 100).has_value(); }, 10000))
        << titles(x, run);
    // The form's text fields as its accessibility reads them, until one notes the check.
    QStringList fields;
    EXPECT_TRUE(ProgramRun::waitUntil([&] {
        fields.clear();
        AccessibleFind::find(bus, formTitle, [&](const AccessibleTexts::Ref& ref) {
            if (const std::optional<QString> text = bus.textOf(ref); text && !text->isEmpty())
                fields << *text;
            return false;
        });
        return std::any_of(fields.begin(), fields.end(),
                           [](const QString& f) { return f.contains(QStringLiteral("system check")); });
    }, 20000)) << "the message notes the check: " << fields.join(QStringLiteral(" | ")).toStdString();

    // ---- the log from the form's log file link: the system profile of this computer
    ASSERT_TRUE(openLink(2)) << ShownControls::describeShown(bus, formTitle);
    const std::optional<xcb_window_t> viewer =
        waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral("/Lumarel.log")); }, 10000);
    ASSERT_TRUE(viewer.has_value()) << "the log file link shows the log\n" << titles(x, run);
    // Kept once its field holds the log.
    const QString viewerTitle = x.titleOf(*viewer);
    EXPECT_TRUE(ProgramRun::waitUntil([&] {
        const std::vector<AccessibleTexts::Ref> shown = shownFields(bus, viewerTitle);
        return !shown.empty() && !bus.textOf(shown.front()).value_or(QString()).isEmpty();
    }, 30000)) << ShownControls::describeShown(bus, viewerTitle);
    keepShot(x, *viewer, run, QStringLiteral("systemcheck-log.png"));
    const std::optional<QRect> viewerRect = x.rectOf(*viewer);
    ASSERT_TRUE(viewerRect.has_value());
    const QString log = copied(*viewer, viewerRect->center());
    const QString distribution = fileValue(QStringLiteral("/etc/os-release"), QStringLiteral("PRETTY_NAME"), '=');
    const QString processor = fileValue(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name"), ':');
    const QString memory = fileValue(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal"), ':');
    ASSERT_FALSE(distribution.isEmpty());
    ASSERT_FALSE(memory.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("\"PRETTY_NAME\": \"%1\"").arg(distribution))) << log.left(4000).toStdString();
    if (!processor.isEmpty()) {
        EXPECT_TRUE(log.contains(QStringLiteral("\"model\": \"%1\"").arg(processor))) << log.left(4000).toStdString();
    }
    EXPECT_TRUE(log.contains(QStringLiteral("\"MemTotal\": \"%1\"").arg(memory))) << log.left(4000).toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Starting Test Run 1:"))) << "the check's run is in the log";
    keys.focus(*viewer);
    XdoTool::keys({QStringLiteral("Escape")});
    ASSERT_TRUE(ProgramRun::waitUntil(
        [&] { return !waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral("/Lumarel.log")); }, 100)
                          .has_value(); },
        10000))
        << titles(x, run);

    // ---- the form's third link, its settings: the user's settings file shown
    ASSERT_TRUE(openLink(1)) << ShownControls::describeShown(bus, formTitle);
    const auto settingsShown = [](const QString& t) { return t.endsWith(QStringLiteral("/UserSettings.hv")); };
    const std::optional<xcb_window_t> settings = waitForTitle(x, run, settingsShown, 10000);
    ASSERT_TRUE(settings.has_value()) << "the settings link shows the settings\n" << titles(x, run);
    keys.focus(*settings);
    XdoTool::keys({QStringLiteral("Escape")});
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !waitForTitle(x, run, settingsShown, 100).has_value(); }, 10000))
        << titles(x, run);

    // The form closed without sending; the program ends normally.
    keys.focus(*form);
    XdoTool::keys({QStringLiteral("Escape")});
    ASSERT_TRUE(ProgramRun::waitUntil(
        [&] { return !waitForDialog(x, run, QStringLiteral("Send Support Request"), 100).has_value(); }, 10000))
        << titles(x, run);
    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace ProgramWalkSystemCheckTest_detail
