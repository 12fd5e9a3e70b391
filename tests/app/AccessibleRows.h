#pragma once
// The rows of the lists, tables and trees in a window of the real program, read through Qt's
// accessibility of its widgets (AccessibleTexts): their names in the tree's order, or only those
// selected. A list's choice read this way is the one the program made, however far its painting
// lags behind.
#include "AccessibleFind.h"
#include "AccessibleTexts.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

/// The rows (list items, table cells, tree items) below the program's top-level window named
/// `title`, breadth first; with `selectedOnly` those selected. Empty while there is no such window
/// or row. accessibleRows gives their names.
inline std::vector<AccessibleTexts::Ref> accessibleRowRefs(AccessibleTexts& a11y, const QString& title, bool selectedOnly)
{
    std::vector<AccessibleTexts::Ref> rows;
    AccessibleFind::walkBelow(a11y, title, [&](const AccessibleTexts::Ref& ref, std::size_t) {
        const QString role = a11y.roleOf(ref);
        if (role != QLatin1String("list item") && role != QLatin1String("table cell") && role != QLatin1String("tree item"))
            return AccessibleFind::Visit::descend;
        if (!selectedOnly || a11y.has(ref, AccessibleTexts::State::selected))
            rows.push_back(ref);
        return AccessibleFind::Visit::skip;
    });
    return rows;
}

inline QStringList accessibleRows(AccessibleTexts& a11y, const QString& title, bool selectedOnly)
{
    QStringList names;
    for (const AccessibleTexts::Ref& row : accessibleRowRefs(a11y, title, selectedOnly))
        names << a11y.nameOf(row);
    return names;
}

/// The rectangle on the screen of the first row named `name` there; nothing without one.
inline std::optional<QRect> accessibleRowRect(AccessibleTexts& a11y, const QString& title, const QString& name)
{
    for (const AccessibleTexts::Ref& row : accessibleRowRefs(a11y, title, false))
        if (a11y.nameOf(row) == name)
            return a11y.extentsOf(row);
    return std::nullopt;
}
