#pragma once
// The way to the tone generator's vowel chart in the real program, by real X input on the test
// display: Edit > Open Sound Generator..., its Resonances tab, and the tab's Show Vowel Chart; and,
// on the chart's control strip, its buttons and a row of its profile list, each where the
// program's accessibility places it.
//
// Without a window manager the tool windows open over each other: each click first grabs (and so
// raises) the window the pointer goes to.
//
// The chart's plot area (where its frequency ranges lie, inside its axes) is read from what the
// chart publishes over accessibility.
#include "AccessibleFind.h"
#include "AccessibleMenus.h"
#include "AccessibleTexts.h"
#include "AccessibleWidgets.h"
#include "PointerMenus.h"
#include "ProgramState.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QThread>

#include <optional>
#include <string>
#include <vector>

namespace VowelChartOpening {

/// The buttons of the chart's control strip, by their accessible names.
inline const QString addNodesButton = QStringLiteral("Add Resonance Path Nodes");
inline const QString deleteNodeButton = QStringLiteral("Delete Resonance Path Node");

/// A pixel of `on` on the screen.
inline QPoint screenPoint(X11Windows& x, xcb_window_t on, QPointF at)
{
    return x.rectOf(on).value_or(QRect()).topLeft() + at.toPoint();
}

/// A click at `at` in `on`, raised first (the program takes its input in order, so what the click
/// opens or shows is there for the next input).
inline bool clickIn(X11Windows& x, xcb_window_t on, QPointF at)
{
    x.grab(on);
    return XdoTool::click(screenPoint(x, on, at));
}

/// Clicks the control named `name` of role `role` in the program's window titled `title` (the
/// X window `on`, raised first), where the program's accessibility places it once it shows (up
/// to `ms`).
inline bool clickNamed(X11Windows& x, ProgramRun& run, xcb_window_t on, const QString& title, const QString& name,
                       const QString& role = QStringLiteral("button"), int ms = 20000)
{
    AccessibleTexts& bus = run.accessible();
    std::optional<QRect> at;
    ProgramRun::waitUntil([&] {
        const std::optional<AccessibleWidgets::Found> found = AccessibleWidgets::shown(bus, title, name, role);
        at = found ? bus.extentsOf(found->ref) : std::nullopt;
        return at && !at->isEmpty();
    }, ms);
    if (!at || at->isEmpty())
        return false;
    x.grab(on);
    return XdoTool::click(at->center());
}

/// Waits until `window` keeps its place and size and its control named `name` of role `role`
/// (found through the program's accessibility) keeps its place from one look to the next: the
/// Generate Sound window fits itself to its contents once it is shown, and a click aimed before
/// that would miss. False when it does not settle within `ms`.
inline bool waitForPlaced(X11Windows& x, ProgramRun& run, xcb_window_t window, const QString& title, const QString& name,
                          const QString& role, int ms = 20000)
{
    AccessibleTexts& bus = run.accessible();
    std::optional<QRect> rect;
    std::optional<QRect> control;
    return ProgramRun::waitUntil([&] {
        const std::optional<QRect> nextRect = x.rectOf(window);
        const std::optional<AccessibleWidgets::Found> found = AccessibleWidgets::shown(bus, title, name, role);
        const std::optional<QRect> nextControl = found ? bus.extentsOf(found->ref) : std::nullopt;
        const bool same = nextRect && nextRect == rect && nextControl && !nextControl->isEmpty() && nextControl == control;
        rect = nextRect;
        control = nextControl;
        return same;
    }, ms);
}

/// What the vowel chart publishes over accessibility (the description of its node "Vowel chart",
/// parsed) and where its widget lies in the chart window `chart` (from the node's extents);
/// nothing while the chart is not in the program's tree.
struct ChartNode
{
    ProgramState::Facts facts;
    QPoint origin; ///< the widget's top left in the chart window
};

inline std::optional<ChartNode> readChartNode(AccessibleTexts& bus, X11Windows& x, xcb_window_t chart)
{
    const std::optional<QRect> window = x.rectOf(chart);
    if (!window)
        return std::nullopt;
    const std::optional<AccessibleWidgets::Found> node = AccessibleWidgets::find(
        bus, [](const QString& title) { return title == QStringLiteral("Vowel Chart"); },
        [](const QString& name, const QString&) { return name == QStringLiteral("Vowel chart"); }, {}, 3000);
    const std::optional<QRect> extents = node ? bus.extentsOf(node->ref) : std::nullopt;
    if (!extents || extents->isEmpty())
        return std::nullopt;
    return ChartNode{ProgramState::Facts::parse(bus.descriptionOf(node->ref).value_or(QString())),
                     extents->topLeft() - window->topLeft()};
}

/// The plot area of the vowel chart in the chart window `chart`, in window pixels, as the chart
/// publishes it ("plot: <left> <top> <width> <height> px"); nothing when the chart does not tell
/// it within `ms`.
inline std::optional<QRect> plotArea(AccessibleTexts& bus, X11Windows& x, xcb_window_t chart, int ms = 20000)
{
    std::optional<QRect> found;
    ProgramRun::waitUntil([&] {
        const std::optional<ChartNode> node = readChartNode(bus, x, chart);
        const QStringList plot = node ? node->facts.text(QStringLiteral("plot")).split(QLatin1Char(' ')) : QStringList();
        if (plot.size() < 4)
            return false;
        found = QRect(node->origin.x() + plot[0].toInt(), node->origin.y() + plot[1].toInt(), plot[2].toInt(),
                      plot[3].toInt());
        return !found->isEmpty();
    }, ms);
    return found;
}

struct Windows
{
    xcb_window_t generator = 0;
    xcb_window_t chart = 0;
};

/// Opens the Generate Sound window from `window`'s Edit menu, goes to its Resonances tab and
/// shows the vowel chart (the tab and the button found through the program's accessibility: it
/// runs on the bus of ProgramRun::accessible()); each step tried up to three times. Nothing when a window does not show
/// (`why` then says what was seen).
inline std::optional<Windows> openVowelChart(X11Windows& x, ProgramRun& run, xcb_window_t window,
                                             std::string& why)
{
    std::optional<xcb_window_t> generator;
    for (int attempt = 0; attempt < 3 && !generator; ++attempt) {
        PointerMenus::chooseNamed(x, run, window, QStringLiteral("Edit"), QStringLiteral("Open Sound Generator..."), nullptr,
                                  &why);
        generator = ProgramWalk::waitForDialog(x, run, QStringLiteral("Generate Sound"), 10000);
    }
    if (!generator) {
        why += "\nno Generate Sound window\n" + ProgramWalk::titles(x, run);
        return std::nullopt;
    }
    if (!waitForPlaced(x, run, *generator, QStringLiteral("Generate Sound"), QStringLiteral("Resonances"), QStringLiteral("tab"))) {
        why += "\nthe Generate Sound window kept changing";
        return std::nullopt;
    }
    // The tab and the button where the window says they are; the button shows once the tab's
    // page does.
    AccessibleTexts& a11y = run.accessible();
    const auto clickOn = [&](const QString& name, const QString& role) {
        std::optional<QRect> at;
        ProgramRun::waitUntil([&] {
            const std::optional<AccessibleWidgets::Found> found =
                AccessibleWidgets::shown(a11y, QStringLiteral("Generate Sound"), name, role);
            at = found ? a11y.extentsOf(found->ref) : std::nullopt;
            return at && !at->isEmpty();
        }, 20000);
        if (!at || at->isEmpty())
            return false;
        x.grab(*generator); // raised above the main window
        return XdoTool::click(at->center());
    };
    if (!clickOn(QStringLiteral("Resonances"), QStringLiteral("tab"))) {
        why += "\nthe Resonances tab was not clicked";
        return std::nullopt;
    }
    std::optional<xcb_window_t> chart;
    for (int attempt = 0; attempt < 3 && !chart; ++attempt) {
        if (clickOn(QStringLiteral("Show Vowel Chart"), QStringLiteral("button")))
            chart = ProgramWalk::waitForDialog(x, run, QStringLiteral("Vowel Chart"), 10000);
    }
    if (!chart) {
        why += "\nno Vowel Chart window\n" + ProgramWalk::titles(x, run);
        return std::nullopt;
    }
    return Windows{*generator, *chart};
}

/// Opens the chart's profile list (the combo across the top of its control strip) and clicks its
/// row named `profile`, both where the program's accessibility places them; tried up to three
/// times.
inline bool chooseChartProfile(X11Windows& x, ProgramRun& run, xcb_window_t chart, const QString& profile, std::string& why)
{
    AccessibleTexts& bus = run.accessible();
    const auto combo = [&] {
        return AccessibleFind::find(bus, QStringLiteral("Vowel Chart"),
                                    [&](const AccessibleTexts::Ref& ref) { return bus.roleOf(ref) == QLatin1String("combo box"); });
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::optional<QRect> at;
        ProgramRun::waitUntil([&] {
            const std::optional<AccessibleTexts::Ref> found = combo();
            at = found ? bus.extentsOf(*found) : std::nullopt;
            return at && !at->isEmpty();
        }, 20000);
        if (!at || at->isEmpty()) {
            why = "the chart shows no profile list";
            return false;
        }
        x.grab(chart); // raised above the other windows
        XdoTool::click(at->center());
        // The rows of the list shown open (a closed list's rows are there too, not shown).
        std::vector<AccessibleMenus::Entry> rows;
        const auto shownRows = [&] {
            const std::optional<AccessibleTexts::Ref> found = combo();
            rows = found ? AccessibleMenus::listRows(bus, *found) : std::vector<AccessibleMenus::Entry>();
            return !rows.empty() && bus.has(rows.front().ref, AccessibleTexts::State::showing);
        };
        if (!ProgramRun::waitUntil(shownRows, 5000)) {
            why = "the profile list did not open";
            continue;
        }
        const std::optional<AccessibleMenus::Entry> row = AccessibleMenus::named(rows, profile);
        if (!row || row->rect.isEmpty()) {
            why = "the profile list shows " + AccessibleMenus::names(rows);
            XdoTool::keys({QStringLiteral("Escape")});
            ProgramRun::waitUntil([&] { return !shownRows(); }, 5000);
            return false;
        }
        // The combo box names the profile it shows once the program has taken the click.
        const bool clicked = XdoTool::click(row->rect.center());
        if (clicked && ProgramRun::waitUntil([&] {
                const std::optional<AccessibleTexts::Ref> found = combo();
                return found && bus.nameOf(*found) == profile;
            }, 10000))
            return true;
        why = clicked ? "the list does not show \"" + profile.toStdString() + "\" after the click" : "the row was not clicked";
    }
    return false;
}

} // namespace VowelChartOpening
