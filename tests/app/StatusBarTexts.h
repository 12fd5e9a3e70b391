#pragma once
// The main window's status bar as the real program holds it, read through Qt's accessibility of
// its widgets (AccessibleTexts): the texts of its labels (the readout's captions and values), not
// its picture. A readout read this way is the one the program has set, whatever the machine's
// fonts and however far its painting lags behind.
#include "AccessibleTexts.h"

#include <QString>
#include <QStringList>

#include <vector>

/// The texts of the labels in the status bar of the program's top-level window whose name starts
/// with `title`, in the accessibility tree's order; empty when there is no such bar.
inline QStringList statusBarTexts(AccessibleTexts& bus, const QString& title)
{
    for (const AccessibleTexts::Ref& root : bus.applications())
        for (const AccessibleTexts::Ref& top : bus.children(root)) {
            if (!bus.nameOf(top).startsWith(title))
                continue;
            std::vector<AccessibleTexts::Ref> queue{top};
            for (size_t i = 0; i < queue.size() && i < 3000; ++i) {
                if (bus.roleOf(queue[i]) != QStringLiteral("status bar")) {
                    for (const AccessibleTexts::Ref& child : bus.children(queue[i]))
                        queue.push_back(child);
                    continue;
                }
                QStringList texts;
                for (const AccessibleTexts::Ref& child : bus.children(queue[i]))
                    if (bus.roleOf(child) == QStringLiteral("label"))
                        texts << bus.nameOf(child);
                return texts;
            }
        }
    return {};
}
