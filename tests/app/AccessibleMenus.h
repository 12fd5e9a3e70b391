#pragma once
// The menus and drop-down lists the real program shows, read through its accessibility
// (AccessibleTexts) instead of from the picture: a menu that pops up on its own (a context menu,
// a toolbar button's drop-down), which the program's application node lists while it is shown,
// its entries with their names, rectangles on the screen and states, and the rows of a combo
// box's list. A walk clicks an entry where the program says it is, found by its name.
#include "AccessibleTexts.h"
#include "AccessibleWidgets.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace AccessibleMenus {

/// AT-SPI's state bit of an object the user can use (not among AccessibleTexts::State).
constexpr int enabledState = 8;

/// One entry of a menu or row of a list, as the program says it is now.
struct Entry
{
    AccessibleTexts::Ref ref;
    QString name;
    QRect rect; ///< on the screen
    bool enabled = false;
    bool checked = false;
};

/// The menu shown on its own now (the first of the program's top-level objects that is a popup
/// menu); nothing while there is none.
inline std::optional<AccessibleTexts::Ref> shownMenu(AccessibleTexts& bus)
{
    for (const AccessibleTexts::Ref& root : bus.applications())
        for (const AccessibleTexts::Ref& top : bus.children(root))
            if (bus.roleOf(top) == QLatin1String("popup menu"))
                return top;
    return std::nullopt;
}

inline Entry entryOf(AccessibleTexts& bus, const AccessibleTexts::Ref& ref)
{
    const std::optional<quint64> states = bus.statesOf(ref);
    const auto has = [&](int bit) { return states && (*states >> bit & 1U) != 0; };
    return {ref, bus.nameOf(ref), bus.extentsOf(ref).value_or(QRect()), has(enabledState),
            has(AccessibleWidgets::checkedState)};
}

/// The named entries `menu` shows, in their order: separators, unnamed headers and hidden entries
/// (which have no place in the menu) left out; empty until the menu is laid out.
inline std::vector<Entry> entries(AccessibleTexts& bus, const AccessibleTexts::Ref& menu)
{
    std::vector<Entry> found;
    for (const AccessibleTexts::Ref& child : bus.children(menu))
        if (bus.roleOf(child).contains(QLatin1String("menu item")))
            if (Entry entry = entryOf(bus, child); !entry.name.isEmpty() && !entry.rect.isEmpty())
                found.push_back(entry);
    return found;
}

/// The list items below `holder` (a combo box, a menu holding a list), breadth first.
inline std::vector<Entry> listRows(AccessibleTexts& bus, const AccessibleTexts::Ref& holder)
{
    std::vector<Entry> rows;
    std::vector<AccessibleTexts::Ref> queue{holder};
    for (std::size_t i = 0; i < queue.size() && i < 2000; ++i)
        for (const AccessibleTexts::Ref& child : bus.children(queue[i])) {
            if (bus.roleOf(child) == QLatin1String("list item"))
                rows.push_back(entryOf(bus, child));
            else
                queue.push_back(child);
        }
    return rows;
}

/// The entry named `name`; nothing when there is none.
inline std::optional<Entry> named(const std::vector<Entry>& shown, const QString& name)
{
    for (const Entry& e : shown)
        if (e.name == name)
            return e;
    return std::nullopt;
}

/// The entries' names joined, for a failure message.
inline std::string names(const std::vector<Entry>& shown)
{
    QStringList texts;
    for (const Entry& e : shown)
        texts << QLatin1Char('"') + e.name + QLatin1Char('"');
    return texts.join(QStringLiteral(", ")).toStdString();
}

} // namespace AccessibleMenus
