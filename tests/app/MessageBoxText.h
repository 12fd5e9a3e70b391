#pragma once
// What a message box of the program says, read as a screen reader reads it: the texts of its
// labels, through the program's accessibility tree (the program started on the bus of
// ProgramRun::accessible()). Selected with the mouse and read from the X selection instead, the
// text depended on finding the first letter's ink in a picture, and a drag that selected nothing
// left the selection of the box before, whose text then passed for this one's.
#include "AccessibleTexts.h"
#include "X11Windows.h"

#include <QString>
#include <QStringList>

#include <optional>

/// The text of the message box `box` (its labels with text, in the order the box has them, one
/// per line); nothing while the box is not in the program's tree or shows no text yet.
inline std::optional<QString> messageBoxText(AccessibleTexts& a11y, X11Windows& x, xcb_window_t box)
{
    const QString title = x.titleOf(box);
    for (const AccessibleTexts::Ref& root : a11y.applications())
        for (const AccessibleTexts::Ref& top : a11y.children(root)) {
            if (a11y.nameOf(top) != title)
                continue;
            QStringList texts;
            for (const AccessibleTexts::Ref& child : a11y.children(top))
                if (a11y.roleOf(child) == QLatin1String("label"))
                    if (const QString text = a11y.nameOf(child); !text.isEmpty())
                        texts << text;
            if (!texts.isEmpty())
                return texts.join(QLatin1Char('\n'));
        }
    return std::nullopt;
}
