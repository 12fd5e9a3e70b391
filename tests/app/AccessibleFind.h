#pragma once
// Finding one object in a window of the real program through its accessibility (AccessibleTexts),
// for walks that click a control or read a field where the program places it, instead of at a
// point measured from the window's corner: a dialog's buttons, fields and tabs by their role and
// name, or any object that a test's predicate accepts.
#include "AccessibleTexts.h"

#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace AccessibleFind {

/// What a walk does after an object: go into its children, leave them out, or end.
enum class Visit { descend, skip, stop };

/// Visits the objects below each of the program's windows titled `title`, breadth first, the
/// window itself first (index 0), at most `limit` per window; `visit` says how to go on.
inline void walkBelow(AccessibleTexts& bus, const QString& title,
                      const std::function<Visit(const AccessibleTexts::Ref&, std::size_t index)>& visit,
                      std::size_t limit = 3000)
{
    for (const AccessibleTexts::Ref& root : bus.applications())
        for (const AccessibleTexts::Ref& top : bus.children(root)) {
            if (bus.nameOf(top) != title)
                continue;
            std::vector<AccessibleTexts::Ref> queue{top};
            for (std::size_t i = 0; i < queue.size() && i < limit; ++i) {
                const Visit next = visit(queue[i], i);
                if (next == Visit::stop)
                    return;
                if (next == Visit::descend)
                    for (const AccessibleTexts::Ref& child : bus.children(queue[i]))
                        queue.push_back(child);
            }
        }
}

/// The first object below the program's window titled `title` (breadth first, the window itself
/// included) that `accepts` takes; nothing while there is none.
inline std::optional<AccessibleTexts::Ref> find(AccessibleTexts& bus, const QString& title,
                                                const std::function<bool(const AccessibleTexts::Ref&)>& accepts)
{
    std::optional<AccessibleTexts::Ref> found;
    walkBelow(bus, title, [&](const AccessibleTexts::Ref& ref, std::size_t) {
        if (!accepts(ref))
            return Visit::descend;
        found = ref;
        return Visit::stop;
    });
    return found;
}

/// The screen rectangle of the first shown object of `role` named `name` below the window titled
/// `title`; nothing while there is none.
inline std::optional<QRect> shownRect(AccessibleTexts& bus, const QString& title, const QString& role,
                                      const QString& name)
{
    const std::optional<AccessibleTexts::Ref> found = find(bus, title, [&](const AccessibleTexts::Ref& ref) {
        return bus.roleOf(ref) == role && bus.nameOf(ref) == name && bus.has(ref, AccessibleTexts::State::showing);
    });
    if (!found)
        return std::nullopt;
    const std::optional<QRect> rect = bus.extentsOf(*found);
    return rect && !rect->isEmpty() ? rect : std::nullopt;
}

/// Every object of `role` below the window titled `title` with its name and screen rectangle, in
/// breadth-first order.
struct Shown
{
    AccessibleTexts::Ref ref;
    QString name;
    QRect rect;
};
inline std::vector<Shown> allOfRole(AccessibleTexts& bus, const QString& title, const QString& role)
{
    std::vector<Shown> shown;
    find(bus, title, [&](const AccessibleTexts::Ref& ref) {
        if (bus.roleOf(ref) == role)
            shown.push_back({ref, bus.nameOf(ref), bus.extentsOf(ref).value_or(QRect())});
        return false;
    });
    return shown;
}

} // namespace AccessibleFind
