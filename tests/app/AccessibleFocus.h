#pragma once
// Whether a window of the real program has given one of its controls the keyboard focus, read
// through Qt's accessibility of its widgets (AccessibleTexts). A dialog maps before its first
// control takes the focus, and keys typed in between are lost; once a control has it, the dialog
// takes them.
#include "AccessibleTexts.h"

#include <QString>

#include <vector>

/// True when an object below the program's top-level window named `title` (not the window itself)
/// holds the focus; false while there is no such window or none does.
inline bool focusedBelow(AccessibleTexts& a11y, const QString& title)
{
    for (const AccessibleTexts::Ref& root : a11y.applications())
        for (const AccessibleTexts::Ref& top : a11y.children(root)) {
            if (a11y.nameOf(top) != title)
                continue;
            std::vector<AccessibleTexts::Ref> queue{top};
            for (std::size_t i = 0; i < queue.size() && i < 1000; ++i) {
                if (i > 0 && a11y.has(queue[i], AccessibleTexts::State::focused))
                    return true;
                for (const AccessibleTexts::Ref& child : a11y.children(queue[i]))
                    queue.push_back(child);
            }
        }
    return false;
}
