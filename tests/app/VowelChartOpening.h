#pragma once
// The way to the tone generator's vowel chart in the real program, by real X input on the test
// display: Edit > Open Sound Generator... (the Edit menu's entry 21), its Resonances tab, and the
// tab's Show Vowel Chart; and, on the chart's control strip, a row of its profile list.
//
// Without a window manager the tool windows open over each other: each click first grabs (and so
// raises) the window the pointer goes to.
//
// The chart's plot area (where its frequency ranges lie, inside its axes) is read from what the
// chart publishes over accessibility.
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

/// Where things are on the chart's control strip.
inline const QPoint addNodesButton(45, 43);
inline const QPoint deleteNodeButton(71, 43);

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

/// Waits until `window` keeps its place, size and picture from one look to the next: the Generate
/// Sound window fits itself to its contents once it is shown, and a click aimed before that would
/// miss its tab. False when it does not settle within `ms`.
inline bool waitForLaidOut(X11Windows& x, xcb_window_t window, int ms = 20000)
{
    std::optional<QRect> rect;
    QImage shot;
    return ProgramRun::waitUntil([&] {
        const std::optional<QRect> nextRect = x.rectOf(window);
        const QImage next = x.grab(window);
        const bool same = nextRect && nextRect == rect && !next.isNull() && next == shot;
        rect = nextRect;
        shot = next;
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
        PointerMenus::choose(x, run, window, 1, 21, nullptr, &why);
        generator = ProgramWalk::waitForDialog(x, run, QStringLiteral("Generate Sound"), 10000);
    }
    if (!generator) {
        why += "\nno Generate Sound window\n" + ProgramWalk::titles(x, run);
        return std::nullopt;
    }
    if (!waitForLaidOut(x, *generator)) {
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
/// row `row` (from 0; the built-in profiles stand in name order, "Default Settings" third); tried
/// up to three times. The list's picture, as it showed before the click, goes to `listShot` when
/// given.
inline bool chooseChartProfile(X11Windows& x, const ProgramRun& run, xcb_window_t chart, int row, std::string& why,
                               QImage* listShot = nullptr)
{
    const int width = x.rectOf(chart).value_or(QRect()).width();
    for (int attempt = 0; attempt < 3; ++attempt) {
        clickIn(x, chart, QPoint(width / 2, 12));
        const auto list = PointerMenus::waitForPopup(x, run, 5000);
        if (!list) {
            why = "the profile list did not open";
            continue;
        }
        const QImage shot = PointerMenus::drawnPopupShot(x, list->first);
        const std::vector<int> rows = PointerMenus::entryRows(shot, QRect(4, 2, shot.width() / 2, shot.height() - 4));
        if (int(rows.size()) <= row) {
            why = "the profile list shows " + std::to_string(rows.size()) + " rows";
            XdoTool::keys({QStringLiteral("Escape")});
            continue;
        }
        if (listShot)
            *listShot = shot;
        const bool clicked = XdoTool::click(list->second.topLeft() + QPoint(40, rows[size_t(row)]));
        if (clicked && ProgramRun::waitUntil([&] { return !x.viewable(list->first); }, 10000))
            return true;
        why = clicked ? "the list stayed open after the click" : "the row was not clicked";
    }
    return false;
}

} // namespace VowelChartOpening
