#pragma once
// Finds the program's widgets by what Qt's own accessibility says of them (AccessibleTexts): the
// object of a name and role below one of its windows, the object holding it, its rectangle on the
// screen and its states. A walk clicks a widget where the program says it is, and reads a box's
// check mark or a list's selection from the widget, not from the picture.
#include "AccessibleTexts.h"

#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace AccessibleWidgets {

/// AT-SPI's state bit of a checked box or toggled button (not among AccessibleTexts::State).
constexpr int checkedState = 4;

struct Found
{
    AccessibleTexts::Ref ref;
    std::optional<AccessibleTexts::Ref> holder; ///< the object it is a child of (none for the window)
};

/// The first object (breadth first, at most `limit` looked at) below the program's top-level
/// window whose name `window` accepts, for which `wanted` holds (given the object's name and
/// role) and, when given, `also` (given the object); nothing when there is none.
inline std::optional<Found> find(AccessibleTexts& bus, const std::function<bool(const QString&)>& window,
                                 const std::function<bool(const QString& name, const QString& role)>& wanted,
                                 const std::function<bool(const AccessibleTexts::Ref&)>& also = {}, int limit = 5000)
{
    for (const AccessibleTexts::Ref& root : bus.applications())
        for (const AccessibleTexts::Ref& top : bus.children(root)) {
            if (!window(bus.nameOf(top)))
                continue;
            std::vector<Found> queue{{top, std::nullopt}};
            for (size_t i = 0; i < queue.size() && int(i) < limit; ++i) {
                const Found at = queue[i];
                if (wanted(bus.nameOf(at.ref), bus.roleOf(at.ref)) && (!also || also(at.ref)))
                    return at;
                for (const AccessibleTexts::Ref& child : bus.children(at.ref))
                    queue.push_back({child, at.ref});
            }
        }
    return std::nullopt;
}

/// The object named `name` whose role contains `role` ("button" finds push buttons and buttons
/// with a menu alike) below the window titled `window`, among those on the screen (a widget of a
/// page not shown, or a hidden twin, does not count).
inline std::optional<Found> shown(AccessibleTexts& bus, const QString& window, const QString& name, const QString& role)
{
    return find(
        bus, [&](const QString& title) { return title == window; },
        [&](const QString& n, const QString& r) { return n == name && r.contains(role); },
        [&](const AccessibleTexts::Ref& ref) { return bus.has(ref, AccessibleTexts::State::showing); });
}

/// The object named `name` of role `role` below the window titled `window`.
inline std::optional<Found> named(AccessibleTexts& bus, const QString& window, const QString& name, const QString& role)
{
    return find(
        bus, [&](const QString& title) { return title == window; },
        [&](const QString& n, const QString& r) { return n == name && r == role; });
}

inline bool hasState(AccessibleTexts& bus, const AccessibleTexts::Ref& ref, int bit)
{
    const std::optional<quint64> states = bus.statesOf(ref);
    return states && (*states >> bit & 1U) != 0;
}

inline bool checked(AccessibleTexts& bus, const AccessibleTexts::Ref& ref)
{
    return hasState(bus, ref, checkedState);
}

} // namespace AccessibleWidgets
