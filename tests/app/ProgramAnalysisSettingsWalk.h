#pragma once
// The settings sheet of the real program driven from the keyboard (xdotool) for the settings walks:
// opened by its hotkey, a page reached from the page list by Home and Down, keys typed into it, and
// closed by Escape (which applies its pages); the page list and the page's controls read over Qt's
// accessibility of the sheet's widgets; a picture of a page in the light or dark appearance; a
// walk's start on a document, up to its "before" picture, taken once the program says its panes are
// done. And what a screenshot of the main window shows of the spectrum pane (where the program's
// state places it, frequency up the pane): the grey level of a rectangle, and the spectrum's level
// per row, read as how far its filled, bluish curve reaches to the right.
#include "AccessibleRows.h"
#include "AccessibleWidgets.h"
#include "NoEditDelays.h"
#include "ProgramRun.h"
#include "ProgramState.h"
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

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ProgramAnalysisSettingsWalk {

inline const QString sheetTitle = QStringLiteral("Settings");

/// The sheet's row of page `pageId` in its page list; -1 when it has none.
inline int rowOfPage(int pageId)
{
    const std::vector<OptionsSheet::PageMaker> pages = OptionsSheet::inListOrder(OptionsSheet::builtInPages());
    for (size_t row = 0; row < pages.size(); ++row)
        if (pages[row].id == pageId)
            return int(row);
    return -1;
}

/// A row of the sheet's page list as Qt's accessibility of the list tells it.
struct PageRow
{
    QString name;
    QRect rect; ///< on the screen
    bool selected = false;
};

/// The sheet's page list (the first list below the sheet, breadth first: the pages' own lists lie
/// deeper); nothing while the sheet does not show it.
inline std::optional<AccessibleTexts::Ref> pageListOf(AccessibleTexts& bus)
{
    const std::optional<AccessibleWidgets::Found> row = AccessibleWidgets::find(
        bus, [](const QString& title) { return title == sheetTitle; },
        [](const QString&, const QString& role) { return role == QStringLiteral("list item"); });
    if (!row || !row->holder || !bus.has(*row->holder, AccessibleTexts::State::showing))
        return std::nullopt;
    return row->holder;
}

/// The rows of the page list, one per page in list order; empty while the sheet does not show
/// them all.
inline std::vector<PageRow> pageRows(AccessibleTexts& bus)
{
    const std::optional<AccessibleTexts::Ref> list = pageListOf(bus);
    if (!list)
        return {};
    std::vector<PageRow> rows;
    for (const AccessibleTexts::Ref& ref : bus.children(*list))
        rows.push_back({bus.nameOf(ref), bus.extentsOf(ref).value_or(QRect()), bus.has(ref, AccessibleTexts::State::selected)});
    if (rows.size() != OptionsSheet::inListOrder(OptionsSheet::builtInPages()).size())
        return {};
    return rows;
}

/// The row of the page list the sheet has selected, the page it shows; -1 while there is none.
inline int selectedRow(AccessibleTexts& bus)
{
    const std::vector<PageRow> rows = pageRows(bus);
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].selected)
            return int(row);
    return -1;
}

/// Until the sheet shows page `pageId` selected in its page list, within `ms`.
inline bool waitForPage(ProgramRun& run, int pageId, int ms = 10000)
{
    const int row = rowOfPage(pageId);
    return row >= 0 && ProgramRun::waitUntil([&] { return selectedRow(run.accessible()) == row; }, ms);
}

/// Opens the sheet by F10 on `window` (tried three times: a key lost on a loaded machine) and
/// waits until its page list shows with a page selected. The run's edit delays are turned off
/// first (noEditDelays), so that the sheet's pages apply a change as soon as the program takes
/// it. Nothing without the program's accessibility (run.accessible() asked for before the start).
inline std::optional<xcb_window_t> openSheet(X11Windows& x, ProgramRun& run, X11Keys& keys, xcb_window_t window)
{
    if (!run.stateBusStarted() || !ProgramWalk::noEditDelays(run))
        return std::nullopt;
    for (int attempt = 0; attempt < 3; ++attempt) {
        XdoTool::park({1, 1});
        if (!keys.focus(window))
            continue;
        XdoTool::keys({QStringLiteral("F10")});
        if (std::optional<xcb_window_t> sheet = ProgramWalk::waitForDialog(x, run, sheetTitle, 10000)) {
            ProgramRun::waitUntil([&] { return selectedRow(run.accessible()) >= 0; }, 10000);
            return sheet;
        }
    }
    return std::nullopt;
}

/// In the open sheet: a click on the first row of the page list (where the list's accessibility
/// places it) gives the list the focus (the sheet shown again gives it back to the control that
/// had it), Home and Down reach page `pageId`'s row, seen selected, then `then` is typed key by key
/// (xdotool key names). Tried twice: a click lost on a loaded machine leaves the keys to a page's
/// control.
inline bool typeOnPage(X11Windows&, ProgramRun& run, X11Keys& keys, xcb_window_t sheet, int pageId,
                       const QStringList& then)
{
    AccessibleTexts& bus = run.accessible();
    const int row = rowOfPage(pageId);
    for (int attempt = 0; attempt < 2 && row >= 0; ++attempt) {
        const std::vector<PageRow> rows = pageRows(bus);
        if (int(rows.size()) <= row || rows.front().rect.isEmpty())
            return false;
        keys.focus(sheet);
        if (!XdoTool::click(rows.front().rect.center()))
            continue;
        XdoTool::park({1, 1});
        if (!ProgramRun::waitUntil([&] { return selectedRow(bus) == 0; }, 10000))
            continue;
        QStringList strokes{QStringLiteral("Home")};
        for (int i = 0; i < row; ++i)
            strokes << QStringLiteral("Down");
        if (!XdoTool::keys(strokes) || !waitForPage(run, pageId))
            continue;
        return then.isEmpty() || XdoTool::keys(then);
    }
    return false;
}

/// The first object below the sheet, among those it shows (its pages not shown are left out: the
/// sheet holds thousands of objects), that `accepts` takes; nothing while there is none.
inline std::optional<AccessibleTexts::Ref> shownInSheet(AccessibleTexts& bus,
                                                      const std::function<bool(const AccessibleTexts::Ref&)>& accepts)
{
    std::optional<AccessibleTexts::Ref> found;
    AccessibleFind::walkBelow(bus, sheetTitle, [&](const AccessibleTexts::Ref& ref, std::size_t) {
        if (!bus.has(ref, AccessibleTexts::State::showing))
            return AccessibleFind::Visit::skip;
        if (!accepts(ref))
            return AccessibleFind::Visit::descend;
        found = ref;
        return AccessibleFind::Visit::stop;
    });
    return found;
}

/// The first shown control below the sheet whose role contains `role` and whose description (its
/// tip) contains `described`; nothing while there is none.
inline std::optional<AccessibleTexts::Ref> describedControl(AccessibleTexts& bus, const QString& role,
                                                          const QString& described)
{
    return shownInSheet(bus, [&](const AccessibleTexts::Ref& ref) {
        return bus.roleOf(ref).contains(role) && bus.descriptionOf(ref).value_or(QString()).contains(described);
    });
}

/// What the analysis page's spectrogram resolution list shows chosen ("5.4 Hz"); empty while the
/// page does not show it.
inline QString shownResolution(AccessibleTexts& bus)
{
    const std::optional<AccessibleTexts::Ref> box =
        describedControl(bus, QStringLiteral("combo box"), QStringLiteral("Frequency Resolution = Analyzer Accuracy"));
    return box ? bus.nameOf(*box) : QString();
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

/// The spectrum is drawn in `pane` (its place in `shot`): it reaches a third of the way across.
inline bool spectrumDrawn(const QImage& shot, const QRect& pane)
{
    const std::vector<int> levels = spectrumLevels(shot, pane);
    return !levels.empty() && *std::max_element(levels.begin(), levels.end()) > pane.width() / 3;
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
/// drawing current, every spectrogram's columns drawn and, when given, `also` holds. False, with
/// what was seen in `seen`, when that does not come within `ms`.
inline bool panesSettled(ProgramState& state, int ms, std::string* seen = nullptr,
                         const std::function<bool(const ProgramState::Snapshot&)>& also = {})
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (state.settle(std::max(0, ms - int(clock.elapsed()))) && spectrogramsComplete(state.last()) &&
            (!also || also(state.last())))
            return true;
        if (clock.elapsed() > ms) {
            if (seen)
                *seen = state.report();
            return false;
        }
    }
}

/// The frames the GPU window has presented so far (PaneFacts' "frames"); -1 while unknown.
inline double framesSoFar(ProgramState& state)
{
    const double frames = state.read().frames();
    return std::isfinite(frames) ? frames : -1.0;
}

/// The one document's spectrum pane in the state, else null.
inline const ProgramState::Pane* spectrumIn(const ProgramState::Snapshot& s)
{
    return s.documents.size() == 1 ? s.documents.front().pane(QStringLiteral("Spectrum")) : nullptr;
}

/// What a picture of the main window waits for: frames presented beyond `framesAfter` (the count
/// read before the change, so that the change itself has been drawn), the spectrum shown or not
/// (`spectrum`, either when unset) and what `holds` asks of the state besides.
struct Drawn
{
    double framesAfter = -1.0;
    std::optional<bool> spectrum = true;
    std::function<bool(const ProgramState::Snapshot&)> holds = {};
};

/// The main window once the program says its panes are done as `drawn` asks (panesSettled): the
/// GPU window has then presented every frame it asked for. A test failure, with what the program
/// said, when that does not come within 20 s; the window as it is then.
inline QImage shotWhenDrawn(X11Windows& x, ProgramRun& run, xcb_window_t window, const Drawn& drawn = {})
{
    std::string seen;
    const bool done = panesSettled(run.state(), 20000, &seen, [&](const ProgramState::Snapshot& s) {
        return s.frames() > drawn.framesAfter && (!drawn.spectrum || (spectrumIn(s) != nullptr) == *drawn.spectrum) &&
               (!drawn.holds || drawn.holds(s));
    });
    if (!done)
        ADD_FAILURE() << "the program did not say its panes are drawn as asked within 20 s:\n" << seen;
    return x.grab(window);
}

/// The inside of the one document's pane `kind` ("Spectrum", "Spectrogram") in a picture of
/// `window`, where the program's state places it, a few pixels in from its edges; empty while it
/// shows none.
inline QRect paneRect(X11Windows& x, ProgramRun& run, xcb_window_t window, const QString& kind)
{
    const ProgramState::Snapshot s = run.state().read();
    const ProgramState::Pane* pane = s.documents.size() == 1 ? s.documents.front().pane(kind) : nullptr;
    const std::optional<QRect> placed = x.rectOf(window);
    if (pane == nullptr || !placed)
        return QRect();
    return pane->rect.translated(-placed->topLeft()).adjusted(3, 3, -3, -3);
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

/// The program's light and dark appearance, as the user settings name them.
struct Appearance
{
    const char* name;
    int iconTheme;
};
inline constexpr Appearance appearances[] = {{"light", 1}, {"dark", 2}};

/// A picture (RGB32) of the sheet on page `pageId` in `appearance`: the program started without a
/// document in a run of its own (`runName`), the sheet opened by its hotkey, the page chosen from
/// the list (seen selected there) and the pointer parked; the picture kept as `pictureName`, then
/// the sheet and the program closed. `pageList`, when given, takes where the page list lies in
/// the picture. With `whileShown`, given the run and the sheet once the picture is taken, before
/// the sheet closes (to read where the page shows its parts); a failure it tells fails the
/// picture. Null, with `failure` told, when a step failed.
inline QImage sheetPictureIn(X11Windows& x, const QString& runName, const Appearance& appearance, int pageId,
                             const QString& pictureName, std::string& failure, QRect* pageList = nullptr,
                             const std::function<std::string(ProgramRun&, xcb_window_t sheet)>& whileShown = {})
{
    ProgramRun run(runName);
    if (!seedAppearance(run, appearance.iconTheme) || !ProgramWalk::noEditDelays(run)) {
        failure = "the settings could not be seeded";
        return {};
    }
    // The sheet's page list is read over the program's accessibility.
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
    if (!sheet || !typeOnPage(x, run, keys, *sheet, pageId, {})) {
        failure = "the sheet did not open on its page\n" + ProgramWalk::titles(x, run) + "\n" + run.diagnostics();
        return {};
    }
    XdoTool::park({1, 1});
    // The page is drawn once the sheet has taken the keys that chose it: the program paints a
    // window it shows before it reads the input that follows.
    const QImage shot = x.grab(*sheet).convertToFormat(QImage::Format_RGB32);
    ProgramWalk::keep(run, shot, pictureName);
    if (pageList) {
        const std::optional<AccessibleTexts::Ref> list = pageListOf(run.accessible());
        const std::optional<QRect> rect = list ? run.accessible().extentsOf(*list) : std::nullopt;
        const std::optional<QRect> placed = x.rectOf(*sheet);
        *pageList = rect && placed ? rect->translated(-placed->topLeft()) : QRect();
    }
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
    QImage before;       ///< once the panes are drawn with the spectrum (shotWhenDrawn)
    std::string failure; ///< what did not come, with the run's diagnostics; empty when all did
};

/// Starts the program on the file `path` and waits for its main window (titled by the file's name)
/// and its document in the program's state; then parks the pointer out of the way (a tooltip or a
/// hovered control would change the picture) and takes the picture once the panes are drawn with
/// the spectrum (shotWhenDrawn), kept as `beforeName` when one is given.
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
    if (!run.state().waitFor([&](const ProgramState::Snapshot& s) { return s.document(name) != nullptr; }, 60000,
                             QStringLiteral("opened"))) {
        opened.failure = name.toStdString() + " is not among the program's documents\n" + run.state().report() +
                         "\n" + run.diagnostics();
        return opened;
    }
    XdoTool::park({1, 1});
    opened.before = shotWhenDrawn(x, run, *window);
    if (!beforeName.isEmpty())
        ProgramWalk::keep(run, opened.before, beforeName);
    return opened;
}

} // namespace ProgramAnalysisSettingsWalk
