// The customisation pages of the settings sheet in the real program under real X input
// (xdotool). Keyboard Shortcuts: the grid's row "New" reached by the arrow keys opens its key
// editor, a new key typed there forks the read-only built-in profile, and once the sheet is closed
// the new key makes a new document in the main window while the old one (Ctrl+N) no longer does.
// Ctrl+O typed for "New" asks whether "Open" gives it up: "n" keeps it with "Open" (typed again,
// it asks again), "y" moves it, and Ctrl+O then makes a new document. The page's grid in the light
// and the dark appearance shows its rows, their text readable against its background.
// Fonts and Colors: the spectrum's fill colour picked with the mouse (its row's colour button, the
// colour dialog's HTML field typed into) forks the built-in schema and fills the spectrum pane of
// the sung vowel's document green. Fundamental Ranges: the bass range's outer end raised from 330
// to 1000 Hz by the keyboard in the grid forks the built-in profile and draws the bass column
// beside the staff up to there, already while the sheet is open.
// Pictures (customize-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set,
// there too.
#include "AccessibleFind.h"
#include "PanePoints.h"
#include "ProgramAnalysisSettingsWalk.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "SharedSignals.h"
#include "ShownControls.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ProgramCustomizeSettingsTest_detail {

using namespace ProgramAnalysisSettingsWalk;
using namespace ProgramWalk;

constexpr int hotkeysPageId = 8;

/// Escape until the sheet is gone: the first one may only close an editor open in a grid.
bool escapeSheet(X11Windows& x, const ProgramRun& run, X11Keys& keys, xcb_window_t sheet)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        keys.focus(sheet);
        XdoTool::keys({QStringLiteral("Escape")});
        if (ProgramRun::waitUntil([&] { return !waitForDialog(x, run, QStringLiteral("Settings"), 50).has_value(); }, 3000))
            return true;
    }
    return false;
}

/// What the program reports for each new document it makes.
/// The names of the documents the program shows: a new document shows under a name of its own.
QStringList documentNames(const ProgramState::Snapshot& s)
{
    QStringList names;
    for (const ProgramState::Document& d : s.documents)
        names << d.name;
    return names;
}

/// Whether `s` shows a document none of whose name is among `before`.
bool showsNewDocument(const ProgramState::Snapshot& s, const QStringList& before)
{
    const QStringList names = documentNames(s);
    return std::any_of(names.begin(), names.end(), [&](const QString& n) { return !before.contains(n); });
}

/// Shows that the program has taken every key given to the focused main window before: File's
/// menu, opened by its key after them, shows once the keys before it are handled (a command that
/// makes a document makes it as its key is handled), and is closed again. False when the menu did
/// not come or go.
bool keysTaken(X11Windows& x, const ProgramRun& run)
{
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    if (!XdoTool::keys({QStringLiteral("alt+f")}) ||
        !ProgramRun::waitUntil([&] { return x.findPopup(owns).has_value(); }, 10000))
        return false;
    return XdoTool::keys({QStringLiteral("Escape")}) &&
           ProgramRun::waitUntil([&] { return !x.findPopup(owns).has_value(); }, 10000);
}

/// The picture of `window` once the program has drawn what it shows (state: its analysis done, its
/// frames presented) and `shows` accepts it; the last one taken when that does not come in 30 s.
template <typename Shows>
QImage drawnShowing(X11Windows& x, ProgramState& state, xcb_window_t window, Shows shows)
{
    QImage shot;
    ProgramRun::waitUntil([&] {
        shot = state.settle(10000) ? x.grab(window) : QImage();
        return !shot.isNull() && shows(shot);
    }, 30000);
    return shot;
}

/// Gives the main window `window` the focus and types the hotkey `keys` until the program shows
/// one more new document (a key lost on a loaded machine is typed again, up to three times); false
/// when none came.
bool hotkeyMakesDocument(ProgramState& state, X11Keys& keys, xcb_window_t window, const QString& hotkey)
{
    const QStringList before = documentNames(state.read());
    for (int attempt = 0; attempt < 3; ++attempt) {
        keys.focus(window);
        XdoTool::keys({hotkey});
        if (state.waitFor([&](const ProgramState::Snapshot& s) { return showsNewDocument(s, before); }, 10000,
                          QStringLiteral("new-document")))
            return true;
    }
    return false;
}

/// The main window of a program started without a document, once it shows its new one.
std::optional<xcb_window_t> newDocumentWindow(X11Windows& x, const ProgramRun& run, ProgramState& state)
{
    const std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
    return window && state.waitFor([](const ProgramState::Snapshot& s) { return !s.documents.empty(); }, 60000,
                                   QStringLiteral("new-recording"))
               ? window
               : std::nullopt;
}

TEST(ProgramCustomizeSettings, AShortcutTypedOnTheHotkeyPageRunsItsCommandAndTheOldOneNoLonger)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("customize-hotkeys"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    QProcess& program = run.start({}, true);
    const std::optional<xcb_window_t> window = newDocumentWindow(x, run, state);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    X11Keys keys;

    const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, *window);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    // Tab enters the grid on its "File" group; Down makes "New" current and opens its key editor.
    // With the edit delays off the key editor ends its recording as the key is released, and the
    // page applies once the program's event loop turns (closing the sheet applies it as well).
    ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, hotkeysPageId,
                           {QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("ctrl+shift+j")}));
    keepShot(x, *sheet, run, QStringLiteral("customize-hotkey-typed.png"));
    ASSERT_TRUE(escapeSheet(x, run, keys, *sheet)) << run.diagnostics();

    const QStringList before = documentNames(state.read());
    keys.focus(*window);
    XdoTool::keys({QStringLiteral("ctrl+n")});
    ASSERT_TRUE(keysTaken(x, run)) << "File's menu did not come and go\n" << titles(x, run);
    EXPECT_FALSE(showsNewDocument(state.read(), before)) << "the old key no longer makes a document\n"
                                                         << state.report();
    EXPECT_TRUE(hotkeyMakesDocument(state, keys, *window, QStringLiteral("ctrl+shift+j")))
        << "the new key makes a document\n" << run.diagnostics();
    keepShot(x, *window, run, QStringLiteral("customize-hotkey-new-document.png"));

    x.requestClose(*window);
    ProgramRun::waitUntil([&] { return program.state() == QProcess::NotRunning; }, 20000);
}

TEST(ProgramCustomizeSettings, AKeyTakenByAnotherCommandStaysWithItOnNoAndMovesOnYes)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("customize-hotkey-question"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    QProcess& program = run.start({}, true);
    const std::optional<xcb_window_t> window = newDocumentWindow(x, run, state);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    X11Keys keys;

    const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, *window);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    // "New" made current opens its key editor; Ctrl+O belongs to "Open".
    ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, hotkeysPageId, {QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("ctrl+o")}));
    // No: "Open" keeps the key, so typing it again asks again; Yes moves it to "New".
    for (const QString& answer : {QStringLiteral("n"), QStringLiteral("y")}) {
        SCOPED_TRACE(answer.toStdString());
        if (answer == QStringLiteral("y")) {
            // The answer closed the key editor: Up and Down make "New" current again and open it.
            keys.focus(*sheet);
            ASSERT_TRUE(XdoTool::keys({QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("ctrl+o")}));
        }
        // The question box bears the program's name.
        const std::optional<xcb_window_t> question = waitForDialog(x, run, QStringLiteral("Lumarel"), 10000);
        ASSERT_TRUE(question.has_value()) << run.diagnostics();
        keepShot(x, *question, run, QStringLiteral("customize-hotkey-question-%1.png").arg(answer));
        ASSERT_TRUE(keys.focus(*question)) << "the question never took the keyboard focus";
        ASSERT_TRUE(XdoTool::keys({answer}));
        ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.viewable(*question); }, 5000)) << run.diagnostics();
        keepShot(x, *sheet, run, QStringLiteral("customize-hotkey-answered-%1.png").arg(answer));
    }
    // The page applies once the program's event loop turns (the edit delays are off).
    keepShot(x, *sheet, run, QStringLiteral("customize-hotkey-moved.png"));
    ASSERT_TRUE(escapeSheet(x, run, keys, *sheet)) << run.diagnostics();

    EXPECT_TRUE(hotkeyMakesDocument(state, keys, *window, QStringLiteral("ctrl+o")))
        << "Ctrl+O now makes a document\n" << run.diagnostics();

    x.requestClose(*window);
    ProgramRun::waitUntil([&] { return program.state() == QProcess::NotRunning; }, 20000);
}

/// A line of text in a picture: its pixel rows and the contrast ratio (1 to 21) of its most
/// distinct pixel against its background.
struct TextLine
{
    int top = 0;
    int bottom = 0;
    double contrast = 1.0;
};

double relativeLuminance(QRgb c)
{
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

/// The lines of text across `area` of `shot`. A pixel row's background is its most common colour;
/// its ink the pixels whose grey differs from that by more than 40. Rows with a few ink pixels, but
/// less than half the width (a rule or a frame line is no text), make lines where they follow each
/// other, two rows apart at most (a descender can stand apart from its line); a line's contrast is
/// taken from its inkiest pixel (antialiased glyphs reach the full colour of their text in their
/// stems).
std::vector<TextLine> textLines(const QImage& shot, const QRect& area)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    const QRect r = area.intersected(image.rect());
    std::vector<TextLine> lines;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb background = mostCommonColour(image, QRect(r.left(), y, r.width(), 1));
        const double b = relativeLuminance(background);
        int ink = 0;
        double contrast = 1.0;
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qGray(p) - qGray(background)) <= 40)
                continue;
            ++ink;
            const double l = relativeLuminance(p);
            contrast = std::max(contrast, (std::max(l, b) + 0.05) / (std::min(l, b) + 0.05));
        }
        const bool text = ink >= 3 && ink * 2 < r.width();
        if (text && (lines.empty() || y - lines.back().bottom > 3))
            lines.push_back({y, y, contrast});
        else if (text) {
            lines.back().bottom = y;
            lines.back().contrast = std::max(lines.back().contrast, contrast);
        }
    }
    return lines;
}

const QString sheetTitle = QStringLiteral("Settings");

/// Whether `role` is one of an item view's cells (a table's, a tree's).
bool isCell(const QString& role)
{
    return role == QStringLiteral("table cell") || role == QStringLiteral("tree item") || role == QStringLiteral("cell");
}

/// The shown grid (tree) of the sheet's page: the only one shown, the other pages' being hidden.
std::optional<AccessibleTexts::Ref> shownGrid(AccessibleTexts& bus)
{
    return AccessibleFind::find(bus, sheetTitle, [&](const AccessibleTexts::Ref& ref) {
        const QString role = bus.roleOf(ref);
        return (role == QStringLiteral("tree") || role == QStringLiteral("tree table")) &&
               bus.has(ref, AccessibleTexts::State::showing);
    });
}

/// Where the shown grid of the sheet `sheet` shows its rows, in the sheet's picture: below its
/// header, from its first column's left to its last column's right (its scroll bar left out), down
/// to its bottom; empty while no grid shows.
QRect gridRows(AccessibleTexts& bus, X11Windows& x, xcb_window_t sheet)
{
    const std::optional<AccessibleTexts::Ref> grid = shownGrid(bus);
    const std::optional<QRect> placed = x.rectOf(sheet);
    const std::optional<QRect> area = grid ? bus.extentsOf(*grid) : std::nullopt;
    if (!grid || !placed || !area || area->isEmpty())
        return QRect();
    int headerBottom = area->top();
    int left = area->right();
    int right = area->left();
    for (const AccessibleTexts::Ref& child : bus.children(*grid)) {
        const QString role = bus.roleOf(child);
        const QRect r = bus.extentsOf(child).value_or(QRect()).intersected(*area);
        if (r.isEmpty())
            continue;
        if (role == QStringLiteral("column header"))
            headerBottom = std::max(headerBottom, r.bottom());
        else if (isCell(role)) {
            left = std::min(left, r.left());
            right = std::max(right, r.right());
        }
    }
    if (right <= left)
        return QRect();
    return QRect(QPoint(left, headerBottom + 1), QPoint(right, area->bottom())).translated(-placed->topLeft());
}

// The hotkey page in the real sheet in the light and the dark appearance (pictures
// customize-hotkeys-light.png and -dark.png): the grid shows its rows, the groups and the first
// group's commands with their keys, and every line of text in it stands out from its background
// at least as the usual rule for readable text asks (a contrast ratio of 4.5).
TEST(ProgramCustomizeSettings, TheHotkeyPageIsReadableInTheLightAndTheDarkAppearance)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    for (const Appearance& c : appearances) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("customize-hotkeys-%1").arg(QLatin1String(c.name));
        std::string failure;
        // The grid's rows as the program's accessibility places them while the page shows.
        QRect rows;
        const QImage shot = sheetPictureIn(x, name, c, hotkeysPageId, name + QStringLiteral(".png"), failure, nullptr,
                                           [&](ProgramRun& run, xcb_window_t sheet) {
                                               rows = gridRows(run.accessible(), x, sheet);
                                               return rows.height() > 200 && rows.width() > 200
                                                          ? std::string()
                                                          : "the hotkey grid's rows not found";
                                           });
        ASSERT_FALSE(shot.isNull()) << failure;
        const std::vector<TextLine> lines = textLines(shot, rows);
        // 31 rows fit; a row whose text fails to show leaves a gap.
        EXPECT_GE(lines.size(), 30u) << "the grid's rows";
        for (const TextLine& line : lines)
            EXPECT_GE(line.contrast, 4.5) << "the text at rows " << line.top << " to " << line.bottom;
    }
}

constexpr int fontsAndColorsPageId = 9;

/// The value cell of the shown grid's row named `name`: the cell right of the row's name cell.
std::optional<AccessibleTexts::Ref> valueCellOf(AccessibleTexts& bus, const QString& name)
{
    const std::optional<AccessibleTexts::Ref> grid = shownGrid(bus);
    if (!grid)
        return std::nullopt;
    std::optional<QRect> nameCell;
    std::vector<std::pair<AccessibleTexts::Ref, QRect>> cells;
    for (const AccessibleTexts::Ref& child : bus.children(*grid)) {
        if (!isCell(bus.roleOf(child)))
            continue;
        const QRect r = bus.extentsOf(child).value_or(QRect());
        if (!nameCell && bus.nameOf(child) == name)
            nameCell = r;
        cells.emplace_back(child, r);
    }
    if (!nameCell || nameCell->isEmpty())
        return std::nullopt;
    for (const auto& [ref, r] : cells)
        if (r.top() == nameCell->top() && r.left() > nameCell->left())
            return ref;
    return std::nullopt;
}

/// The share of `pane` drawn in green: green well above red and blue (the fill fades towards the
/// low levels, so its green is dark there).
double greenShare(const QImage& shot, const QRect& pane)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = pane.top(); y <= pane.bottom(); ++y)
        for (int x = pane.left(); x <= pane.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            count += qGreen(c) - std::max(qRed(c), qBlue(c)) > 40 ? 1 : 0;
        }
    return double(count) / double(pane.width() * pane.height());
}

TEST(ProgramCustomizeSettings, TheSpectrumFillPickedOnTheFontsAndColorsPageFillsTheSpectrum)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    ProgramRun run(QStringLiteral("customize-colors"));
    // The program's account of its drawing: the spectrum is looked at once it is drawn anew.
    ProgramState& state = run.state();
    const OpenedDocument opened =
        startOnDocument(x, run, signalFolder + QStringLiteral("/vibrato.wav"), QStringLiteral("customize-colors-before.png"));
    ASSERT_TRUE(opened.failure.empty()) << opened.failure;
    const xcb_window_t window = opened.window;
    const QImage& before = opened.before;
    X11Keys keys;
    const QRect pane = paneRect(x, run, window, QStringLiteral("Spectrum"));
    ASSERT_FALSE(pane.isEmpty()) << run.state().report();
    ASSERT_LT(greenShare(before, pane), 0.01);

    const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, window);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, fontsAndColorsPageId, {}));
    // A click on the "Spectrum Fill" row's value makes it the grid's current cell, which opens its
    // colour button as it becomes current; Space presses it. The grid tells its current cell as
    // the focused one.
    AccessibleTexts& bus = run.accessible();
    std::optional<AccessibleTexts::Ref> value;
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return (value = valueCellOf(bus, QStringLiteral("Spectrum Fill"))).has_value(); },
                                      10000))
        << "the Spectrum Fill row shown";
    const std::optional<QRect> valueRect = bus.extentsOf(*value);
    ASSERT_TRUE(valueRect && !valueRect->isEmpty());
    ASSERT_TRUE(XdoTool::click(valueRect->center()));
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return bus.has(*value, AccessibleTexts::State::focused); }, 10000))
        << "the Spectrum Fill row's value became the current cell";
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("space")}));
    const std::optional<xcb_window_t> dialog = waitForDialog(x, run, QStringLiteral("Select Color"), 10000);
    ASSERT_TRUE(dialog.has_value()) << titles(x, run);
    // The dialog's HTML field where its accessibility places it (named by its label).
    const std::optional<QRect> html = ShownControls::rectOf(bus, QStringLiteral("Select Color"), QStringLiteral("text"),
                                                            QStringLiteral("HTML:"));
    ASSERT_TRUE(html.has_value()) << "the colour dialog's HTML field\n"
                                  << ShownControls::describeShown(bus, QStringLiteral("Select Color"));
    ASSERT_TRUE(XdoTool::click(html->center()));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(XdoTool::run({QStringLiteral("type"), QStringLiteral("#00c000")}));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Return")}));
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !waitForDialog(x, run, QStringLiteral("Select Color"), 50); }, 10000));
    // The page applies once the program's event loop turns (the edit delays are off), and closing
    // the sheet applies it as well.
    XdoTool::park({1, 1});
    keepShot(x, *sheet, run, QStringLiteral("customize-colors-sheet.png"));
    ASSERT_TRUE(escapeSheet(x, run, keys, *sheet)) << run.diagnostics();

    const QImage after =
        drawnShowing(x, state, window, [&](const QImage& shot) { return greenShare(shot, pane) > 0.10; });
    keep(run, after, QStringLiteral("customize-colors-green.png"));
    EXPECT_GT(greenShare(after, pane), 0.10) << "the spectrum is filled green";

    x.requestClose(window);
    ASSERT_TRUE(opened.program->waitForFinished(60000)) << run.diagnostics();
}

constexpr int voiceRangesPageId = 10;

/// Where a grab of `window` shows the bass column, the leftmost of the staff pane in the built-in
/// layout (its first dozen pixels), between 330 and 800 Hz on the staff's frequency axis as the
/// program publishes it: dark above the bass range's outer end, lit within it. Empty when the
/// program does not say where its staff is.
QRect bassColumn(const ProgramState::Snapshot& s, const QPoint& windowOrigin)
{
    for (const ProgramState::Document& d : s.documents)
        if (const ProgramState::Pane* staff = d.pane(QStringLiteral("Staff"))) {
            const std::optional<int> top = PanePoints::rowOf(*staff, 800.0);
            const std::optional<int> bottom = PanePoints::rowOf(*staff, 330.0);
            if (top && bottom && *bottom > *top)
                return QRect(staff->rect.left() + 1, *top, 12, *bottom - *top).translated(-windowOrigin);
        }
    return QRect();
}

double bassColumnGrey(const QImage& shot, const QRect& column)
{
    return greyOf(shot, column).mean;
}

TEST(ProgramCustomizeSettings, TheBassRangeRaisedOnTheFundamentalRangesPageReachesTheStaff)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    ProgramRun run(QStringLiteral("customize-ranges"));
    // The program's account of its drawing: the staff is looked at once it is drawn anew.
    ProgramState& state = run.state();
    const OpenedDocument opened =
        startOnDocument(x, run, signalFolder + QStringLiteral("/vibrato.wav"), QStringLiteral("customize-ranges-before.png"));
    ASSERT_TRUE(opened.failure.empty()) << opened.failure;
    const xcb_window_t window = opened.window;
    const QImage& before = opened.before;
    X11Keys keys;
    ASSERT_TRUE(state.settle(20000)) << state.report();
    const QRect column = bassColumn(state.last(), x.rectOf(window).value_or(QRect()).topLeft());
    ASSERT_FALSE(column.isEmpty()) << "the staff's frequency axis\n" << state.report();
    const auto bassGrey = [&](const QImage& shot) { return bassColumnGrey(shot, column); };

    const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, window);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    // The grid's rows from the top: the profile's group, Category, Description, Range type (their
    // editors take the keys: Escape hands them back), two switches, Number of Tracks, the Bass
    // group, its Name, Track and Color Type, then Outer End.
    const QStringList strokes{
        QStringLiteral("Tab"),
        QStringLiteral("Down"), QStringLiteral("Escape"), QStringLiteral("Down"), QStringLiteral("Escape"),
        QStringLiteral("Down"), QStringLiteral("Escape"), QStringLiteral("Down"), QStringLiteral("Down"),
        QStringLiteral("Down"), QStringLiteral("Escape"), QStringLiteral("Down"), QStringLiteral("Down"),
        QStringLiteral("Escape"), QStringLiteral("Down"), QStringLiteral("Escape"), QStringLiteral("Down"),
        QStringLiteral("Escape"), QStringLiteral("Down"), QStringLiteral("ctrl+a"),
    };
    ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, voiceRangesPageId, strokes));
    ASSERT_TRUE(XdoTool::run({QStringLiteral("type"), QStringLiteral("1000")}));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Return")}));
    // The profile follows once the program's event loop turns (the edit delays are off).
    keepShot(x, *sheet, run, QStringLiteral("customize-ranges-sheet.png"));
    // The staff follows while the sheet is still open.
    const double lit = bassGrey(before) + 15.0;
    const QImage open = drawnShowing(x, state, window, [&](const QImage& shot) { return bassGrey(shot) > lit; });
    keep(run, open, QStringLiteral("customize-ranges-sheet-open.png"));
    EXPECT_GT(bassGrey(open), bassGrey(before) + 15.0) << "the bass column reaches higher with the sheet open";
    ASSERT_TRUE(escapeSheet(x, run, keys, *sheet)) << run.diagnostics();

    const QImage after = drawnShowing(x, state, window, [&](const QImage& shot) { return bassGrey(shot) > lit; });
    keep(run, after, QStringLiteral("customize-ranges-raised.png"));
    EXPECT_GT(bassGrey(after), bassGrey(before) + 15.0) << "the bass column reaches higher";

    x.requestClose(window);
    ASSERT_TRUE(opened.program->waitForFinished(60000)) << run.diagnostics();
}

} // namespace ProgramCustomizeSettingsTest_detail
