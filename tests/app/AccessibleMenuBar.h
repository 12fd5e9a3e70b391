#pragma once
// A menu of a main window's menu bar chosen with the real pointer where the program's
// accessibility places its title and its entries (AccessibleTexts, AccessibleMenus): the title
// clicked, then the entry of the menu that opens, once the menu tells its entries. Nothing is read
// from the screen's picture.
#include "AccessibleMenus.h"
#include "AccessibleWidgets.h"
#include "ProgramRun.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace AccessibleMenuBar {

/// The title `title` ("Edit") of the menu bar of the program's window `window` (its X window,
/// whose title names its accessible object), where it shows; nothing while it does not.
inline std::optional<AccessibleTexts::Ref> titleOf(X11Windows& x, AccessibleTexts& bus, xcb_window_t window,
                                                   const QString& title)
{
    const QString windowName = x.titleOf(window);
    const std::optional<AccessibleWidgets::Found> found = AccessibleWidgets::find(
        bus, [&](const QString& name) { return name == windowName; },
        [&](const QString& name, const QString& role) { return name == title && role.contains(QStringLiteral("menu")); },
        [&](const AccessibleTexts::Ref& ref) { return bus.has(ref, AccessibleTexts::State::showing); }, 500);
    if (!found || !found->holder || bus.roleOf(*found->holder) != QStringLiteral("menu bar"))
        return std::nullopt;
    return found->ref;
}

/// The entries the menu of the title `item` shows, once it is open and laid out (the menu is the
/// title's child); empty while it is closed.
inline std::vector<AccessibleMenus::Entry> openEntries(AccessibleTexts& bus, const AccessibleTexts::Ref& item)
{
    for (const AccessibleTexts::Ref& menu : bus.children(item))
        if (bus.has(menu, AccessibleTexts::State::showing))
            if (std::vector<AccessibleMenus::Entry> shown = AccessibleMenus::entries(bus, menu); !shown.empty())
                return shown;
    return {};
}

/// Clicks the title `title` of the menu bar of `window` (raised first), then the entry number
/// `entry` (from 0, separators not counted; -1 the last, -2 the one before) of the menu it opens; tried up to three times (a
/// click lost on a loaded machine). The program's accessibility is on (run.state() or
/// run.accessible() asked for before its start); `why` says what failed.
inline bool choose(X11Windows& x, ProgramRun& run, xcb_window_t window, const QString& title, int entry,
                   std::string* why = nullptr)
{
    std::string ignored;
    std::string& said = why ? *why : ignored;
    AccessibleTexts& bus = run.accessible();
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::optional<AccessibleTexts::Ref> item;
        std::optional<QRect> at;
        if (!ProgramRun::waitUntil([&] {
                item = titleOf(x, bus, window, title);
                at = item ? bus.extentsOf(*item) : std::nullopt;
                return at && !at->isEmpty();
            }, 30000)) {
            said = "the menu bar shows no \"" + title.toStdString() + "\"";
            return false;
        }
        x.grab(window); // raised above a tool window that may cover it
        XdoTool::click(at->center());
        std::vector<AccessibleMenus::Entry> entries;
        if (!ProgramRun::waitUntil([&] { return !(entries = openEntries(bus, *item)).empty(); }, 5000)) {
            said = "no menu opened";
            continue;
        }
        const int index = entry < 0 ? int(entries.size()) + entry : entry;
        if (index < 0 || int(entries.size()) <= index) {
            said = "the menu shows " + AccessibleMenus::names(entries);
            XdoTool::keys({QStringLiteral("Escape")});
            ProgramRun::waitUntil([&] { return openEntries(bus, *item).empty(); }, 5000);
            continue;
        }
        return XdoTool::click(entries[size_t(index)].rect.center());
    }
    return false;
}

} // namespace AccessibleMenuBar
