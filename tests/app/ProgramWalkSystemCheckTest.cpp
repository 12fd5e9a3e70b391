// A support request's walk through the real program on the test display, by real X input: Help >
// Send Support Request opens the support form; its "system check" link opens the System Check,
// whose CPU Benchmark page runs the random number generator benchmark alone; the report on the
// Results page names it and its timings, and closing the check notes "system check" in the form's
// message. The form's "log file" link then shows the log, whose system profile holds this
// computer's own values: the distribution's name from /etc/os-release, the processor model from
// /proc/cpuinfo and the memory size from /proc/meminfo, as well as the check's run.
//
// The texts are read as a user copies them (select all, copy) from the program's own fields.
// Screenshots (systemcheck-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR
// set, written there.
#include "AccessibleFind.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "SettledShot.h"
#include "ShownControls.h"
#include "X11Clipboard.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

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

/// The centres of the links of a rich-text label, top to bottom: bands of rows holding the link
/// colour (blue well above red and green) in the upper part of the window, one per text line; a
/// link's underline, a row or two below its letters, belongs to its band.
std::vector<QPoint> linkCentres(const QImage& shot, int belowY)
{
    auto isLink = [](QRgb c) { return qBlue(c) > 150 && qBlue(c) > qRed(c) + 80 && qBlue(c) > qGreen(c) + 30; };
    struct Band
    {
        int top, bottom, left, right;
    };
    std::vector<Band> bands;
    for (int y = 0; y <= std::min(belowY, shot.height() - 1); ++y) {
        int rowLeft = shot.width();
        int rowRight = -1;
        for (int x = 0; x < shot.width(); ++x)
            if (isLink(shot.pixel(x, y))) {
                rowLeft = std::min(rowLeft, x);
                rowRight = std::max(rowRight, x);
            }
        if (rowRight < 0)
            continue;
        if (!bands.empty() && y - bands.back().bottom <= 3) {
            Band& band = bands.back();
            band.bottom = y;
            band.left = std::min(band.left, rowLeft);
            band.right = std::max(band.right, rowRight);
        } else {
            bands.push_back({y, y, rowLeft, rowRight});
        }
    }
    std::vector<QPoint> centres;
    for (const Band& band : bands)
        centres.emplace_back((band.left + band.right) / 2, (band.top + band.bottom) / 2);
    return centres;
}

/// The check box of the benchmark whose row's name starts with `name` in the System Check's list,
/// where the program's accessibility places the row: its left end, where the box is drawn.
std::optional<QPoint> benchmarkBox(AccessibleTexts& bus, const QString& name)
{
    std::optional<QRect> row;
    ProgramRun::waitUntil([&] {
        const std::optional<AccessibleTexts::Ref> found =
            AccessibleFind::find(bus, QStringLiteral("System Check"), [&](const AccessibleTexts::Ref& ref) {
                return bus.nameOf(ref).startsWith(name) && bus.roleOf(ref).endsWith(QStringLiteral("item")) &&
                       bus.has(ref, AccessibleTexts::State::showing);
            });
        row = found ? bus.extentsOf(*found) : std::nullopt;
        return row && !row->isEmpty();
    }, 10000);
    if (!row || row->isEmpty())
        return std::nullopt;
    return QPoint(row->left() + row->height() / 2 + 2, row->center().y());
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
    // `shown` once the program has settled and the window stands still (drawn, laid out), kept
    // as `name`.
    const auto keepSettled = [&](xcb_window_t shown, const QString& name) {
        const SettledShot::Shot shot =
            SettledShot::settledShot(x, run, state, shown, 60000, QStringLiteral("unsettled-") + name);
        keep(run, shot.image, name);
        return shot.image;
    };
    // Until a picture of `shown` differs from `last` (a click took effect), within `ms`.
    const auto changedFrom = [&](xcb_window_t shown, const QImage& last, int ms) {
        return ProgramRun::waitUntil([&] { return SettledShot::differingShare(last, x.grab(shown)) > 0.0; }, ms);
    };

    // ---- the support form (Help > Send Support Request)
    const std::optional<xcb_window_t> form =
        menuDialog(x, run, keys, *window, "alt+h", {QStringLiteral("r")}, QStringLiteral("Send Support Request"));
    ASSERT_TRUE(form.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    const QImage formShot = keepSettled(*form, QStringLiteral("systemcheck-form.png"));
    const std::optional<QRect> formRect = x.rectOf(*form);
    ASSERT_TRUE(formRect.has_value());
    // Its text names three links, one a line: settings, log file, system check.
    const std::vector<QPoint> links = linkCentres(formShot, formShot.height() / 5);
    ASSERT_EQ(links.size(), 3u) << "the form's three links: settings, log file, system check";

    // ---- the system check from its link
    ASSERT_TRUE(XdoTool::click(formRect->topLeft() + links[2]));
    std::optional<xcb_window_t> check = waitForDialog(x, run, QStringLiteral("System Check"), 10000);
    ASSERT_TRUE(check.has_value()) << "the system check link opens the System Check\n" << titles(x, run);
    const QImage intro = keepSettled(*check, QStringLiteral("systemcheck-intro.png"));
    AccessibleTexts& bus = run.accessible();
    // The CPU Benchmark page; the FFT benchmark off, the random number generator on.
    ASSERT_TRUE(ShownControls::click(bus, QStringLiteral("System Check"), QStringLiteral("page tab"),
                                     QStringLiteral("CPU Benchmark")))
        << ShownControls::describeShown(bus, QStringLiteral("System Check"));
    changedFrom(*check, intro, 10000);
    const QImage cpu = keepSettled(*check, QStringLiteral("systemcheck-cpu.png"));
    // The list's check boxes at its rows' left ends. (The report below shows that both clicks took
    // effect; the picture is for the developer.)
    const std::optional<QPoint> fft = benchmarkBox(bus, QStringLiteral("FFT (single"));
    const std::optional<QPoint> rng = benchmarkBox(bus, QStringLiteral("Random number generator"));
    ASSERT_TRUE(fft && rng) << ShownControls::describeShown(bus, QStringLiteral("System Check"));
    ASSERT_TRUE(XdoTool::click(*fft));
    ASSERT_TRUE(XdoTool::click(*rng));
    changedFrom(*check, cpu, 10000);
    keepSettled(*check, QStringLiteral("systemcheck-chosen.png"));
    keys.focus(*check);
    XdoTool::keys({QStringLiteral("Return")}); // Run Tests, the default button
    // The report as the window's field holds it, read through its accessibility once the run has
    // put the benchmark's result there.
    QString report;
    ProgramRun::waitUntil([&] {
        const std::optional<AccessibleTexts::Ref> field =
            AccessibleFind::find(bus, QStringLiteral("System Check"), [&](const AccessibleTexts::Ref& ref) {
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
        AccessibleFind::find(bus, QStringLiteral("Send Support Request"), [&](const AccessibleTexts::Ref& ref) {
            if (const std::optional<QString> text = bus.textOf(ref); text && !text->isEmpty())
                fields << *text;
            return false;
        });
        return std::any_of(fields.begin(), fields.end(),
                           [](const QString& f) { return f.contains(QStringLiteral("system check")); });
    }, 20000)) << "the message notes the check: " << fields.join(QStringLiteral(" | ")).toStdString();

    // ---- the log from the form's log file link: the system profile of this computer
    ASSERT_TRUE(XdoTool::click(formRect->topLeft() + links[1]));
    const std::optional<xcb_window_t> viewer =
        waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral("/Lumarel.log")); }, 10000);
    ASSERT_TRUE(viewer.has_value()) << "the log file link shows the log\n" << titles(x, run);
    keepSettled(*viewer, QStringLiteral("systemcheck-log.png"));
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
