#pragma once
// Finding an object in any top-level object of the real program through its accessibility
// (AccessibleTexts): its windows and the popups it shows on their own (a table cell's popup
// editor, a menu), whatever their titles. For an object whose window has no name to look for.
#include "AccessibleTexts.h"

#include <functional>
#include <optional>
#include <vector>

namespace AccessibleAnywhere {

/// The first shown object (breadth first below each top-level object, at most `limit` per one)
/// that `accepts` takes; nothing while there is none. Objects not shown are not gone into.
inline std::optional<AccessibleTexts::Ref> findShown(AccessibleTexts& bus,
                                                     const std::function<bool(const AccessibleTexts::Ref&)>& accepts,
                                                     std::size_t limit = 3000)
{
    for (const AccessibleTexts::Ref& root : bus.applications())
        for (const AccessibleTexts::Ref& top : bus.children(root)) {
            std::vector<AccessibleTexts::Ref> queue{top};
            for (std::size_t i = 0; i < queue.size() && i < limit; ++i) {
                if (!bus.has(queue[i], AccessibleTexts::State::showing))
                    continue;
                if (accepts(queue[i]))
                    return queue[i];
                for (const AccessibleTexts::Ref& child : bus.children(queue[i]))
                    queue.push_back(child);
            }
        }
    return std::nullopt;
}

} // namespace AccessibleAnywhere
