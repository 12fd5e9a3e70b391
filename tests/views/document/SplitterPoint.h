#pragma once

#include "views/framework/WindowLayoutManager.h"

#include <QPoint>

#include <optional>

// A point (device pixels) that the layout's hit test finds on the splitter `key`: the middle of
// the splitter's line, or of the pane beside it for the splitters that are a pane's edge.
inline std::optional<QPoint> splitterPoint(const WindowLayoutManager& layout, int key)
{
    for (int i = 1; i < layout.entryCount(); ++i) {
        const WindowLayoutManager::SplitEntry& e = layout.entry(i);
        if (e.splitterKey != key)
            continue;
        QPoint p = e.kind == 1 ? e.rectA.center() : e.kind == 2 ? e.rectB.center() : e.rectA.united(e.rectB).center();
        if (e.kind == 0)
            (e.horizontalLine ? p.ry() : p.rx()) = e.splitPos;
        if (layout.splitterAt(p, nullptr) == key)
            return p;
    }
    return std::nullopt;
}
