#pragma once
// Whether a window of the real program has given one of its controls the keyboard focus, read
// through Qt's accessibility of its widgets (AccessibleTexts). A dialog maps before its first
// control takes the focus, and keys typed in between are lost; once a control has it, the dialog
// takes them.
#include "AccessibleFind.h"
#include "AccessibleTexts.h"

#include <QString>

#include <vector>

/// True when an object below the program's top-level window named `title` (not the window itself)
/// holds the focus; false while there is no such window or none does.
inline bool focusedBelow(AccessibleTexts& a11y, const QString& title)
{
    bool focused = false;
    AccessibleFind::walkBelow(a11y, title, [&](const AccessibleTexts::Ref& ref, std::size_t index) {
        focused = index > 0 && a11y.has(ref, AccessibleTexts::State::focused);
        return focused ? AccessibleFind::Visit::stop : AccessibleFind::Visit::descend;
    }, 1000);
    return focused;
}
