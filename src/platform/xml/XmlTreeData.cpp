#include "platform/xml/XmlTreeData.h"

#include <utility>

namespace XmlTree {

const std::string& emptyString()
{
    static const std::string empty;
    return empty;
}

std::unique_ptr<NodeData> cloneTree(const NodeData& source)
{
    auto copyNode = [](const NodeData& from) {
        auto to = std::make_unique<NodeData>();
        to->kind = from.kind;
        to->value = from.value;
        to->line = from.line;
        to->column = from.column;
        to->offset = from.offset;
        to->attributes.reserve(from.attributes.size());
        for (const auto& attribute : from.attributes)
            to->attributes.push_back(std::make_unique<AttributeData>(*attribute));
        return to;
    };

    auto root = copyNode(source);
    // Pairs of (source node, its copy) whose children still need copying.
    std::vector<std::pair<const NodeData*, NodeData*>> pending{{&source, root.get()}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        to->children.reserve(from->children.size());
        for (const auto& child : from->children) {
            auto copy = copyNode(*child);
            copy->parent = to;
            pending.emplace_back(child.get(), copy.get());
            to->children.push_back(std::move(copy));
        }
    }
    return root;
}

void destroyTree(std::unique_ptr<NodeData> root)
{
    // Move every grandchild list up into a flat work list before freeing, so no destructor ever
    // recurses more than one level.
    std::vector<std::unique_ptr<NodeData>> work;
    if (root)
        work.push_back(std::move(root));
    while (!work.empty()) {
        std::unique_ptr<NodeData> node = std::move(work.back());
        work.pop_back();
        for (auto& child : node->children)
            work.push_back(std::move(child));
        node->children.clear();
    }
}

} // namespace XmlTree
