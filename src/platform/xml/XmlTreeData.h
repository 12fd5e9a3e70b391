#pragma once
// PRIVATE to platform/xml: the storage behind the XmlElement/XmlAttribute/XmlNode handles.
// Do not include from outside this folder.
//
// Nodes and attributes live in unique_ptrs so that handles (raw pointers) stay valid when
// siblings are added.

#include "platform/xml/XmlNode.h"

#include <memory>
#include <string>
#include <vector>

namespace XmlTree {

struct AttributeData
{
    std::string name;
    std::string value;
};

struct NodeData
{
    XmlNodeKind kind = XmlNodeKind::Element;
    std::string value; // tag name of an element, text of a text or comment
    NodeData* parent = nullptr;
    int line = 0;
    int column = 0;
    int offset = 0;
    std::vector<std::unique_ptr<AttributeData>> attributes;
    std::vector<std::unique_ptr<NodeData>> children;
};

/// A deep copy of `source` without a parent. Iterative, so depth never matters.
std::unique_ptr<NodeData> cloneTree(const NodeData& source);

/// Frees a tree without recursion (a deep tree must not overflow the stack when destroyed).
void destroyTree(std::unique_ptr<NodeData> root);

const std::string& emptyString();

} // namespace XmlTree
