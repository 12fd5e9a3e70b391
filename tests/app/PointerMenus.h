#pragma once
// Menus chosen with the real pointer of the test display, as a user's hand does: a title of the
// menu bar clicked, then an entry of the menu that opens; a context menu opened with a right click
// where it belongs, a push button's menu with a click on the button. Titles and entries are chosen
// by name where the program's accessibility places them (AccessibleMenus), not read from the
// picture.
#include "AccessibleFind.h"
#include "AccessibleMenus.h"
#include "ProgramRun.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QImage>
#include <QRect>
#include <QStringList>
#include <QThread>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace PointerMenus {

/// The popup (a menu or a drop-down list, not a tooltip) the program shows now (waits up to `ms`),
/// with its rectangle on the screen.
inline std::optional<std::pair<xcb_window_t, QRect>> waitForPopup(X11Windows& x, const ProgramRun& run, int ms)
{
    std::optional<std::pair<xcb_window_t, QRect>> found;
    ProgramRun::waitUntil([&] {
        auto owns = [&](long pid) { return run.ownsPid(pid); };
        const std::vector<xcb_window_t> shown = x.popups(owns);
        if (!shown.empty())
            if (std::optional<QRect> rect = x.rectOf(shown.front()); rect && rect->height() > 20) {
                found = std::make_pair(shown.front(), *rect);
                return true;
            }
        return false;
    }, ms);
    return found;
}

/// Why `entry` was not chosen from a menu showing `entries` (`chosen` is it, when found).
inline std::string notChosen(const std::vector<AccessibleMenus::Entry>& entries,
                             const std::optional<AccessibleMenus::Entry>& chosen, const QString& entry)
{
    return "the menu shows " + AccessibleMenus::names(entries) +
           (chosen ? ", \"" + entry.toStdString() + "\" disabled" : "");
}

/// The menu bar's menu titled `menu` of the program's window titled `title` (the node of its
/// title entry) and that entry's place on the screen; nothing while there is none.
inline std::optional<AccessibleMenus::Entry> menuBarTitle(AccessibleTexts& bus, const QString& title, const QString& menu)
{
    std::optional<AccessibleMenus::Entry> found;
    AccessibleFind::walkBelow(bus, title, [&](const AccessibleTexts::Ref& ref, std::size_t) {
        if (bus.roleOf(ref) != QLatin1String("menu bar"))
            return AccessibleFind::Visit::descend;
        for (const AccessibleTexts::Ref& child : bus.children(ref))
            if (AccessibleMenus::Entry e = AccessibleMenus::entryOf(bus, child); e.name == menu && !e.rect.isEmpty()) {
                found = e;
                return AccessibleFind::Visit::stop;
            }
        return AccessibleFind::Visit::skip;
    });
    return found;
}

/// The entries of the menu below the menu bar's entry `title` once it shows and is laid out;
/// empty while it is closed.
inline std::vector<AccessibleMenus::Entry> openedMenuEntries(AccessibleTexts& bus, const AccessibleTexts::Ref& title)
{
    for (const AccessibleTexts::Ref& child : bus.children(title))
        if (bus.roleOf(child).contains(QLatin1String("menu")) && bus.has(child, AccessibleTexts::State::showing))
            return AccessibleMenus::entries(bus, child);
    return {};
}

/// Clicks the menu bar's title `menu` of `window`, then the entries named `path` in turn (each but
/// the last opening the submenu the next lies in), all where the program's accessibility places
/// them (the program's accessibility is on: run.state() or run.accessible() asked for before its
/// start); tried up to three times (a click lost on a loaded machine). The entries of the last
/// menu, as they showed before the click, go to `shown` when given; `why` says what failed.
inline bool chooseNamed(X11Windows& x, ProgramRun& run, xcb_window_t window, const QString& menu, const QStringList& path,
                        std::vector<AccessibleMenus::Entry>* shown = nullptr, std::string* why = nullptr)
{
    std::string ignored;
    std::string& said = why ? *why : ignored;
    AccessibleTexts& bus = run.accessible();
    const QString title = x.titleOf(window);
    const auto closeAll = [&](const AccessibleTexts::Ref& titleRef) {
        XdoTool::keys(QStringList(path.size() + 1, QStringLiteral("Escape")));
        ProgramRun::waitUntil([&] { return openedMenuEntries(bus, titleRef).empty(); }, 5000);
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::optional<AccessibleMenus::Entry> titleEntry;
        if (!ProgramRun::waitUntil([&] { return (titleEntry = menuBarTitle(bus, title, menu)).has_value(); }, 10000)) {
            said = "the window \"" + title.toStdString() + "\" shows no menu \"" + menu.toStdString() + "\"";
            return false;
        }
        x.grab(window); // raised above other windows of the display
        XdoTool::click(titleEntry->rect.center());
        AccessibleTexts::Ref holder = titleEntry->ref;
        bool lost = false;
        for (int i = 0; i < path.size() && !lost; ++i) {
            std::vector<AccessibleMenus::Entry> entries;
            if (!ProgramRun::waitUntil([&] { return !(entries = openedMenuEntries(bus, holder)).empty(); }, 5000)) {
                said = "the menu holding \"" + path[i].toStdString() + "\" did not open";
                closeAll(titleEntry->ref);
                lost = true;
                break;
            }
            const std::optional<AccessibleMenus::Entry> chosen = AccessibleMenus::named(entries, path[i]);
            if (!chosen || !chosen->enabled) {
                said = notChosen(entries, chosen, path[i]);
                closeAll(titleEntry->ref);
                return false;
            }
            if (i + 1 == path.size()) {
                if (shown != nullptr)
                    *shown = entries;
                // The menus close as the program takes the click.
                if (XdoTool::click(chosen->rect.center()) &&
                    ProgramRun::waitUntil([&] { return openedMenuEntries(bus, titleEntry->ref).empty(); }, 5000))
                    return true;
                said = "the menus stayed open after the click on \"" + path[i].toStdString() + "\"";
                closeAll(titleEntry->ref);
                lost = true;
                break;
            }
            XdoTool::click(chosen->rect.center());
            holder = chosen->ref;
        }
    }
    return false;
}

/// The same for one entry of the menu.
inline bool chooseNamed(X11Windows& x, ProgramRun& run, xcb_window_t window, const QString& menu, const QString& entry,
                        std::vector<AccessibleMenus::Entry>* shown = nullptr, std::string* why = nullptr)
{
    return chooseNamed(x, run, window, menu, QStringList{entry}, shown, why);
}

/// Opens the context menu at `at` (screen coordinates) with a right click and clicks its entry
/// named `entry`, where the program's accessibility places it; tried up to three times. The
/// menu's entries, as they showed before the click, go to `shown` when given; its picture is kept
/// in the run's folder (and in LUMAREL_SCREENSHOT_DIR when set) as "<shotPrefix>-<n>.png" for
/// whoever looks at a failed run. The program's accessibility is on (run.state() or
/// run.accessible() asked for before its start); `why` says what failed. With `button` 1 it is
/// the menu a push button opens on a plain click.
inline bool chooseFromContextMenu(X11Windows& x, ProgramRun& run, QPoint at, const QString& entry,
                                  std::vector<AccessibleMenus::Entry>* shown = nullptr,
                                  const QString& shotPrefix = QStringLiteral("context-menu"), std::string* why = nullptr,
                                  int button = 3)
{
    std::string ignored;
    std::string& said = why ? *why : ignored;
    AccessibleTexts& bus = run.accessible();
    for (int attempt = 0; attempt < 3; ++attempt) {
        XdoTool::run(XdoTool::moveTo(at, "0.3") + QStringList{QStringLiteral("click"), QString::number(button)});
        std::vector<AccessibleMenus::Entry> entries;
        // A menu is listed once it shows; its entries have their places once it is laid out.
        const bool opened = ProgramRun::waitUntil([&] {
            const std::optional<AccessibleTexts::Ref> menu = AccessibleMenus::shownMenu(bus);
            entries = menu ? AccessibleMenus::entries(bus, *menu) : std::vector<AccessibleMenus::Entry>();
            return !entries.empty();
        }, 5000);
        if (!opened) {
            said = "no context menu opened";
            continue;
        }
        if (shown != nullptr)
            *shown = entries;
        static int shots = 0;
        if (const auto popup = waitForPopup(x, run, 1000)) {
            const QImage shot = x.grab(popup->first);
            const QString name = QStringLiteral("%1-%2.png").arg(shotPrefix).arg(++shots);
            shot.save(run.root() + QLatin1Char('/') + name);
            if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
                shot.save(dir + QLatin1Char('/') + name);
        }
        const std::optional<AccessibleMenus::Entry> chosen = AccessibleMenus::named(entries, entry);
        if (!chosen || !chosen->enabled) {
            said = notChosen(entries, chosen, entry);
            XdoTool::keys({QStringLiteral("Escape")});
            if (!ProgramRun::waitUntil([&] { return !AccessibleMenus::shownMenu(bus); }, 5000))
                return false;
            continue;
        }
        return XdoTool::click(chosen->rect.center());
    }
    return false;
}

/// The entries of the context menu at `at`, opened with a right click and closed again with
/// Escape without choosing anything; empty when no menu opened.
inline std::vector<AccessibleMenus::Entry> contextMenuEntries(ProgramRun& run, QPoint at)
{
    AccessibleTexts& bus = run.accessible();
    XdoTool::run(XdoTool::moveTo(at, "0.3") + QStringList{QStringLiteral("click"), QStringLiteral("3")});
    std::vector<AccessibleMenus::Entry> entries;
    ProgramRun::waitUntil([&] {
        const std::optional<AccessibleTexts::Ref> menu = AccessibleMenus::shownMenu(bus);
        entries = menu ? AccessibleMenus::entries(bus, *menu) : std::vector<AccessibleMenus::Entry>();
        return !entries.empty();
    }, 5000);
    XdoTool::keys({QStringLiteral("Escape")});
    ProgramRun::waitUntil([&] { return !AccessibleMenus::shownMenu(bus); }, 5000);
    return entries;
}

} // namespace PointerMenus
