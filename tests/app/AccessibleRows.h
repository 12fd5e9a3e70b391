#pragma once
// The rows of the lists, tables and trees in a window of the real program, read through Qt's
// accessibility of its widgets (AccessibleTexts): their names in the tree's order, or only those
// selected. A list's choice read this way is the one the program made, however far its painting
// lags behind.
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
    for (const AccessibleTexts::Ref& root : a11y.applications())
        for (const AccessibleTexts::Ref& top : a11y.children(root)) {
            if (a11y.nameOf(top) != title)
                continue;
            std::vector<AccessibleTexts::Ref> queue{top};
            for (std::size_t i = 0; i < queue.size() && i < 3000; ++i) {
                const QString role = a11y.roleOf(queue[i]);
                if (role == QLatin1String("list item") || role == QLatin1String("table cell") ||
                    role == QLatin1String("tree item")) {
                    if (!selectedOnly || a11y.has(queue[i], AccessibleTexts::State::selected))
                        rows.push_back(queue[i]);
                    continue;
                }
                for (const AccessibleTexts::Ref& child : a11y.children(queue[i]))
                    queue.push_back(child);
            }
            return rows;
        }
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
