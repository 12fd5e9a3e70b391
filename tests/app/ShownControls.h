#pragma once
// The controls of a window of the real program where Qt's own accessibility of its widgets says
// they are (AccessibleTexts, AccessibleFind): a walk waits for a control to show, clicks its
// middle and reads its description, instead of clicking at a point measured from the window's
// corner.
#include "AccessibleFind.h"
#include "ProgramRun.h"
#include "XdoTool.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <string>

namespace ShownControls {

/// The shown objects below the window titled `title`, "role 'name'" each in breadth-first order,
/// for a failure message.
inline std::string describeShown(AccessibleTexts& bus, const QString& title)
{
    std::string all;
    AccessibleFind::walkBelow(bus, title, [&](const AccessibleTexts::Ref& ref, std::size_t) {
        if (!bus.has(ref, AccessibleTexts::State::showing))
            return AccessibleFind::Visit::skip;
        all += (bus.roleOf(ref) + QStringLiteral(" '") + bus.nameOf(ref) + QStringLiteral("'; ")).toStdString();
        return AccessibleFind::Visit::descend;
    });
    return all;
}

/// The first shown object below the window titled `title` named `name`, of role `role` (any role
/// when empty), with a rectangle on the screen; nothing while there is none.
inline std::optional<AccessibleTexts::Ref> find(AccessibleTexts& bus, const QString& title, const QString& role,
                                                const QString& name)
{
    return AccessibleFind::find(bus, title, [&](const AccessibleTexts::Ref& ref) {
        if (bus.nameOf(ref) != name || (!role.isEmpty() && bus.roleOf(ref) != role) ||
            !bus.has(ref, AccessibleTexts::State::showing))
            return false;
        const std::optional<QRect> rect = bus.extentsOf(ref);
        return rect && !rect->isEmpty();
    });
}

/// Its rectangle on the screen once it shows (within `ms`); nothing when it never does.
inline std::optional<QRect> rectOf(AccessibleTexts& bus, const QString& title, const QString& role, const QString& name,
                                   int ms = 10000)
{
    std::optional<QRect> rect;
    ProgramRun::waitUntil([&] {
        const std::optional<AccessibleTexts::Ref> found = find(bus, title, role, name);
        rect = found ? bus.extentsOf(*found) : std::nullopt;
        return rect && !rect->isEmpty();
    }, ms);
    return rect && !rect->isEmpty() ? rect : std::nullopt;
}

/// The rectangle on the screen of the first shown object below the window titled `title` whose
/// role is `role` and whose description (the widget's tip) contains `described`, once it shows;
/// for controls without a name of their own (a field beside its label).
inline std::optional<QRect> rectDescribed(AccessibleTexts& bus, const QString& title, const QString& role,
                                          const QString& described, int ms = 10000)
{
    std::optional<QRect> rect;
    ProgramRun::waitUntil([&] {
        const std::optional<AccessibleTexts::Ref> found = AccessibleFind::find(bus, title, [&](const AccessibleTexts::Ref& ref) {
            return bus.roleOf(ref) == role && bus.has(ref, AccessibleTexts::State::showing) &&
                   bus.descriptionOf(ref).value_or(QString()).contains(described);
        });
        rect = found ? bus.extentsOf(*found) : std::nullopt;
        return rect && !rect->isEmpty();
    }, ms);
    return rect && !rect->isEmpty() ? rect : std::nullopt;
}

/// Its middle on the screen once it shows; nothing when it never does.
inline std::optional<QPoint> centreOf(AccessibleTexts& bus, const QString& title, const QString& role,
                                      const QString& name, int ms = 10000)
{
    const std::optional<QRect> rect = rectOf(bus, title, role, name, ms);
    return rect ? std::optional<QPoint>(rect->center()) : std::nullopt;
}

/// A click in its middle once it shows; false when it never does.
inline bool click(AccessibleTexts& bus, const QString& title, const QString& role, const QString& name, int ms = 10000)
{
    const std::optional<QPoint> at = centreOf(bus, title, role, name, ms);
    return at && XdoTool::click(*at);
}

/// Its description now; nothing while it does not show.
inline std::optional<QString> descriptionOf(AccessibleTexts& bus, const QString& title, const QString& role,
                                            const QString& name)
{
    const std::optional<AccessibleTexts::Ref> found = find(bus, title, role, name);
    return found ? bus.descriptionOf(*found) : std::nullopt;
}

} // namespace ShownControls
