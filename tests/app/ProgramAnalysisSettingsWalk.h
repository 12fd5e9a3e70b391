#pragma once
// The settings sheet of the real program driven from the keyboard (xdotool) for the settings walks:
// opened by its hotkey, a page reached from the page list by Home and Down, keys typed into it, and
// closed by Escape (which applies its pages); a picture of a page in the light or dark appearance;
// a walk's start on a document, up to its settled "before" picture. And what a screenshot of the
// main window shows of the spectrum pane in the built-in layout (the short-term view right of the
// spectrogram, frequency up the pane): the grey level of the pane's rectangle, and the spectrum's
// level per row, read as how far its filled, bluish curve reaches to the right.
#include "NoEditDelays.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "dialogs/options/OptionsSheet.h"

#include <QColor>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ProgramAnalysisSettingsWalk {

/// Where the first row of the sheet's page list lies in the sheet.
inline const QPoint firstListRow{100, 31};

/// The sheet's row of page `pageId` in its page list; -1 when it has none.
inline int rowOfPage(int pageId)
{
    const std::vector<OptionsSheet::PageMaker> pages = OptionsSheet::inListOrder(OptionsSheet::builtInPages());
    for (size_t row = 0; row < pages.size(); ++row)
        if (pages[row].id == pageId)
            return int(row);
    return -1;
}

/// Where the page list's rows lie: one below the other, this far apart.
inline constexpr int listRowHeight = 37;

/// The row of the page list drawn selected in a grab of the sheet: the one row whose background,
/// near the list's right edge and clear of its texts, differs from the others', which all share
/// the list's colour. -1 when no single row stands out, as in a grab of a sheet not drawn yet,
/// which shows what lies below it.
inline int selectedListRow(const QImage& sheet)
{
    const int rows = int(OptionsSheet::inListOrder(OptionsSheet::builtInPages()).size());
    if (rows < 3)
        return -1;
    const QImage image = sheet.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> colours;
    for (int row = 0; row < rows; ++row) {
        const QPoint at(192, firstListRow.y() + row * listRowHeight);
        if (!image.rect().contains(at))
            return -1;
        colours.push_back(image.pixel(at));
    }
    for (int row = 0; row < rows; ++row) {
        const QRgb other = colours[size_t((row + 1) % rows)];
        if (colours[size_t(row)] != other && std::count(colours.begin(), colours.end(), other) == rows - 1)
            return row;
    }
    return -1;
}

/// Opens the sheet by F10 on `window` (tried three times: a key lost on a loaded machine) and
/// waits until it is drawn: a row of its page list shows selected and two grabs in a row are
/// alike. The run's edit delays are turned off first (noEditDelays), so that the sheet's pages
/// apply a change as soon as the program takes it.
inline std::optional<xcb_window_t> openSheet(X11Windows& x, const ProgramRun& run, X11Keys& keys, xcb_window_t window)
{
    if (!ProgramWalk::noEditDelays(run))
        return std::nullopt;
    for (int attempt = 0; attempt < 3; ++attempt) {
        XdoTool::park({1, 1});
        if (!keys.focus(window))
            continue;
        XdoTool::keys({QStringLiteral("F10")});
        if (std::optional<xcb_window_t> sheet = ProgramWalk::waitForDialog(x, run, QStringLiteral("Settings"), 10000)) {
            // Mapped before it is painted: until then a grab shows the main window there, which
            // may itself still be drawing.
            QImage last;
            ProgramRun::waitUntil([&] {
                const QImage next = x.grab(*sheet);
                const bool drawn = !next.isNull() && next == last && selectedListRow(next) >= 0;
                last = next;
                return drawn;
            }, 10000);
            return sheet;
        }
    }
    return std::nullopt;
}

/// In the open sheet: a click on the first row of the page list gives the list the focus (the sheet
/// shown again gives it back to the control that had it), Down reaches page `pageId`'s row, then
/// `then` is typed key by key (xdotool key names).
inline bool typeOnPage(X11Windows& x, X11Keys& keys, xcb_window_t sheet, int pageId, const QStringList& then)
{
    const int row = rowOfPage(pageId);
    const std::optional<QRect> rect = x.rectOf(sheet);
    if (row < 0 || !rect)
        return false;
    keys.focus(sheet);
    if (!XdoTool::click(rect->topLeft() + firstListRow))
        return false;
    XdoTool::park({1, 1});
    QStringList strokes{QStringLiteral("Home")};
    for (int i = 0; i < row; ++i)
        strokes << QStringLiteral("Down");
    // The keys reach the program in order: the page is shown before the next ones arrive.
    if (!XdoTool::keys(strokes))
        return false;
    return then.isEmpty() || XdoTool::keys(then);
}

/// The page list's part of a grab of the sheet, and the page's part.
inline QRect pageList(const QImage& sheet)
{
    return QRect(12, 12, 186, sheet.height() - 40);
}
inline QRect pageArea(const QImage& sheet)
{
    return QRect(212, 0, sheet.width() - 220, sheet.height() - 40);
}

/// The pixels of `rect` whose grey differs by more than 40 between `a` and `b` (all of them when the
/// two differ in size).
inline int differingPixels(const QImage& a, const QImage& b, const QRect& rect)
{
    if (a.size() != b.size())
        return rect.width() * rect.height();
    const QImage one = a.convertToFormat(QImage::Format_RGB32), two = b.convertToFormat(QImage::Format_RGB32);
    const QRect r = rect.intersected(one.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += std::abs(qGray(one.pixel(x, y)) - qGray(two.pixel(x, y))) > 40 ? 1 : 0;
    return count;
}

/// Escape closes the sheet as its close button does, applying every page.
inline bool closeSheet(X11Windows& x, const ProgramRun& run, X11Keys& keys, xcb_window_t sheet)
{
    keys.focus(sheet);
    XdoTool::keys({QStringLiteral("Escape")});
    return ProgramRun::waitUntil(
        [&] { return !ProgramWalk::waitForDialog(x, run, QStringLiteral("Settings"), 50).has_value(); }, 15000);
}

struct Grey
{
    double mean = 0.0;
    double variance = 0.0;
};

inline Grey greyOf(const QImage& shot, const QRect& rect)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    const QRect r = rect.intersected(image.rect());
    double sum = 0.0, square = 0.0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const double v = qGray(image.pixel(x, y));
            sum += v;
            square += v * v;
        }
    const double n = std::max(1, r.width() * r.height());
    return {sum / n, square / n - (sum / n) * (sum / n)};
}

/// The inside of the spectrum pane in the built-in layout of the main window, away from its axes.
inline QRect spectrumPane(const QImage& shot)
{
    const int w = shot.width(), h = shot.height();
    return QRect(w * 685 / 1000, h * 10 / 100, w * 270 / 1000, h * 60 / 100);
}

/// The spectrum's fill and outline: bluish, unlike the dark background, its grey grid and the
/// white labels.
inline bool isSpectrum(QRgb c)
{
    return qBlue(c) >= 120 && qBlue(c) >= qRed(c) + 25 && qBlue(c) >= qGreen(c) + 25;
}

/// Per row of `pane`, the columns from its left edge to the rightmost pixel of the spectrum: the
/// level of the spectrum at that row's frequency, 0 where the spectrum does not reach the pane.
inline std::vector<int> spectrumLevels(const QImage& shot, const QRect& pane)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    std::vector<int> levels;
    for (int y = pane.top(); y <= pane.bottom(); ++y) {
        int level = 0;
        for (int x = pane.right(); x >= pane.left(); --x)
            if (isSpectrum(image.pixel(x, y))) {
                level = x - pane.left() + 1;
                break;
            }
        levels.push_back(level);
    }
    return levels;
}

/// How far below its peaks the spectrum dips between them: per row, the distance under the highest
/// level within `reach` rows either side, averaged. Sharp harmonic lines have deep valleys between
/// them; blurred ones fill them up.
inline double meanDip(const std::vector<int>& levels, int reach)
{
    if (levels.empty())
        return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < levels.size(); ++i) {
        int top = 0;
        for (size_t j = i >= size_t(reach) ? i - size_t(reach) : 0; j < std::min(levels.size(), i + size_t(reach) + 1); ++j)
            top = std::max(top, levels[j]);
        sum += top - levels[i];
    }
    return sum / double(levels.size());
}

/// The spectrum is drawn in the pane: it reaches a third of the way across.
inline bool spectrumDrawn(const QImage& shot)
{
    const QRect pane = spectrumPane(shot);
    const std::vector<int> levels = spectrumLevels(shot, pane);
    return !levels.empty() && *std::max_element(levels.begin(), levels.end()) > pane.width() / 3;
}

/// The main window once the spectrum pane has stood still for `stillMs` (grabs back to back, alike
/// all that while) and, when `withSpectrum`, shows the spectrum (an analysis started anew leaves
/// the pane empty a while). The last grab when it keeps changing for `ms`.
inline QImage stillPaneShot(X11Windows& x, xcb_window_t window, bool withSpectrum, int stillMs, int ms = 20000)
{
    QImage shot = x.grab(window);
    QElapsedTimer still;
    still.start();
    ProgramRun::waitUntil([&] {
        const QImage next = x.grab(window);
        const QRect pane = spectrumPane(next);
        const bool same = spectrumLevels(shot, pane) == spectrumLevels(next, pane) &&
                          std::abs(greyOf(shot, pane).mean - greyOf(next, pane).mean) < 0.05;
        const bool shown = !withSpectrum || spectrumDrawn(next);
        shot = next;
        if (!same || !shown)
            still.restart();
        return same && shown && still.elapsed() >= stillMs;
    }, ms);
    return shot;
}

/// The main window once the spectrum pane has stopped changing (alike for 600 ms) and, when
/// `withSpectrum`, shows the spectrum. For a run whose program state cannot be read.
inline QImage settledShot(X11Windows& x, xcb_window_t window, bool withSpectrum)
{
    return stillPaneShot(x, window, withSpectrum, 600);
}

/// Every spectrogram shown has drawn its columns ("columns: <drawn> of <across>") as far as its
/// document reaches: the columns of the time the pane shows within the document, give or take the
/// one at the document's end.
inline bool spectrogramsComplete(const ProgramState::Snapshot& s)
{
    for (const ProgramState::Document& d : s.documents)
        for (const ProgramState::Pane& p : d.panes) {
            if (!p.facts.has(QStringLiteral("columns")))
                continue;
            const QStringList parts = p.facts.text(QStringLiteral("columns")).split(QLatin1Char(' '));
            bool drawnOk = false;
            bool acrossOk = false;
            const int drawn = parts.size() == 3 ? parts[0].toInt(&drawnOk) : 0;
            const int across = parts.size() == 3 ? parts[2].toInt(&acrossOk) : 0;
            if (!drawnOk || !acrossOk)
                return false;
            int needed = across;
            const double start = p.facts.number(QStringLiteral("time start"));
            const double end = p.facts.number(QStringLiteral("time end"));
            const double perPixel = p.facts.number(QStringLiteral("seconds per pixel"));
            const double duration = d.facts.number(QStringLiteral("duration"));
            if (std::isfinite(start) && std::isfinite(end) && std::isfinite(duration) && perPixel > 0.0)
                needed = std::min(across, int((std::min(end, duration) - std::max(0.0, start)) / perPixel));
            if (drawn < needed - 1)
                return false;
        }
    return true;
}

/// Until the program says its panes are done: every document's analysis finished, the GPU window's
/// drawing current and every spectrogram's columns drawn. False, with what was seen in `seen`,
/// when that does not come within `ms`.
inline bool panesSettled(ProgramState& state, int ms, std::string* seen = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (state.settle(std::max(0, ms - int(clock.elapsed()))) && spectrogramsComplete(state.last()))
            return true;
        if (clock.elapsed() > ms) {
            if (seen)
                *seen = state.report();
            return false;
        }
    }
}

/// The main window once the program says its panes are done (panesSettled, when `run` reads its
/// program's state) and a grab pair then finds the spectrum pane still, showing the spectrum when
/// `withSpectrum`. A test failure, with what the program said, when it does not say its panes are
/// done. Without the program's state, as settledShot above.
inline QImage settledShot(X11Windows& x, ProgramRun& run, xcb_window_t window, bool withSpectrum)
{
    if (!run.stateBusStarted())
        return settledShot(x, window, withSpectrum);
    std::string seen;
    if (!panesSettled(run.state(), 20000, &seen))
        ADD_FAILURE() << "the program did not say its panes are done within 20 s:\n" << seen;
    return stillPaneShot(x, window, withSpectrum, 1);
}

/// A settings file for the program's next start in `run` that sets only its appearance:
/// `iconTheme` 1 light, 2 dark. False when it could not be written.
inline bool seedAppearance(const ProgramRun& run, int iconTheme)
{
    QFile seed(run.dataFolder() + QStringLiteral("UserSettings.hv"));
    if (!QDir().mkpath(run.dataFolder()) || !seed.open(QIODevice::WriteOnly))
        return false;
    const QByteArray xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<Harvelin><Options iconTheme=\"%1\"/></Harvelin>\n")
                               .arg(iconTheme)
                               .toUtf8();
    return seed.write(xml) == xml.size();
}

/// `window` once two grabs in a row are alike: the page chosen last and the control the pointer
/// left are drawn as they now stand. The last grab when it keeps changing for `ms`.
inline QImage stillShot(X11Windows& x, xcb_window_t window, int ms = 10000)
{
    QImage shot = x.grab(window);
    ProgramRun::waitUntil([&] {
        const QImage next = x.grab(window);
        const bool same = !next.isNull() && next == shot;
        shot = next;
        return same;
    }, ms);
    return shot;
}

/// `sheet` once it shows page `pageId` (its row drawn selected in the page list) and two grabs in
/// a row are alike. Keys sent to the sheet act when the program gets to them: a grab taken as
/// soon as they are sent may still show the page left. The last grab when that does not come
/// within `ms`.
inline QImage shotOfPage(X11Windows& x, xcb_window_t sheet, int pageId, int ms = 20000)
{
    const int row = rowOfPage(pageId);
    QImage shot = x.grab(sheet);
    ProgramRun::waitUntil([&] {
        const QImage next = x.grab(sheet);
        const bool shown = !next.isNull() && next == shot && selectedListRow(next) == row;
        shot = next;
        return shown;
    }, ms);
    return shot;
}

/// The program's light and dark appearance, as the user settings name them.
struct Appearance
{
    const char* name;
    int iconTheme;
};
inline constexpr Appearance appearances[] = {{"light", 1}, {"dark", 2}};

/// A picture (RGB32) of the sheet on page `pageId` in `appearance`: the program started without a
/// document in a run of its own (`runName`), the sheet opened by its hotkey, the page chosen from
/// the list and the pointer parked; the picture kept as `pictureName`, then the sheet and the
/// program closed. Null, with `failure` told, when a step failed. With `whileShown`, the program's
/// accessibility is on and `whileShown` is given the run and the sheet once the picture is taken,
/// before the sheet closes (to read where the page shows its parts); a failure it tells fails the
/// picture.
inline QImage sheetPictureIn(X11Windows& x, const QString& runName, const Appearance& appearance, int pageId,
                             const QString& pictureName, std::string& failure,
                             const std::function<std::string(ProgramRun&, xcb_window_t sheet)>& whileShown = {})
{
    ProgramRun run(runName);
    if (!seedAppearance(run, appearance.iconTheme) || !ProgramWalk::noEditDelays(run)) {
        failure = "the settings could not be seeded";
        return {};
    }
    if (whileShown)
        run.accessible();
    QProcess& program = run.start({}, true);
    const std::optional<xcb_window_t> window =
        ProgramWalk::waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral("Lumarel")); }, 90000);
    if (!window) {
        failure = "no main window\n" + run.diagnostics();
        return {};
    }
    X11Keys keys;
    const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, *window);
    if (!sheet || !typeOnPage(x, keys, *sheet, pageId, {})) {
        failure = "the sheet did not open on its page\n" + ProgramWalk::titles(x, run) + "\n" + run.diagnostics();
        return {};
    }
    XdoTool::park({1, 1});
    const QImage shot = shotOfPage(x, *sheet, pageId).convertToFormat(QImage::Format_RGB32);
    ProgramWalk::keep(run, shot, pictureName);
    if (whileShown)
        failure = whileShown(run, *sheet);
    if (!closeSheet(x, run, keys, *sheet) && failure.empty())
        failure = "the sheet did not close";
    x.requestClose(*window);
    if (!program.waitForFinished(60000))
        failure = "the program did not end\n" + run.diagnostics();
    return failure.empty() ? shot : QImage();
}

/// A walk's start on a document: the program, its main window once it shows the file opened, and
/// the window's "before" picture.
struct OpenedDocument
{
    QProcess* program = nullptr;
    xcb_window_t window = 0;
    QImage before;       ///< settled with the spectrum drawn (settledShot)
    std::string failure; ///< what did not come, with the run's diagnostics; empty when all did
};

/// Starts the program on the file `path` and waits for its main window (titled by the file's name)
/// and the "Opened file" report; then parks the pointer out of the way (a tooltip or a hovered
/// control would change the picture) and takes the settled picture, kept as `beforeName` when one
/// is given.
inline OpenedDocument startOnDocument(X11Windows& x, ProgramRun& run, const QString& path, const QString& beforeName = {})
{
    OpenedDocument opened;
    if (!ProgramWalk::noEditDelays(run)) {
        opened.failure = "the edit delays could not be turned off";
        return opened;
    }
    // The program's state read over its accessibility (panesSettled) tells when its panes are done.
    run.state();
    opened.program = &run.start({path}, true);
    const QString name = QFileInfo(path).fileName();
    const std::optional<xcb_window_t> window =
        ProgramWalk::waitForTitle(x, run, [&](const QString& t) { return t.startsWith(name); }, 90000);
    if (!window) {
        opened.failure = "no main window shows " + name.toStdString() + "\n" + ProgramWalk::titles(x, run) + "\n" +
                         run.diagnostics();
        return opened;
    }
    opened.window = *window;
    if (!run.waitForLog(QStringLiteral("Opened file"), 60000)) {
        opened.failure = name.toStdString() + " was not reported opened\n" + run.diagnostics();
        return opened;
    }
    XdoTool::park({1, 1});
    opened.before = settledShot(x, run, *window, true);
    if (!beforeName.isEmpty())
        ProgramWalk::keep(run, opened.before, beforeName);
    return opened;
}

} // namespace ProgramAnalysisSettingsWalk
