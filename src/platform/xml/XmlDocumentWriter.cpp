// XmlDocument::toString: the fixed text form of every XML file the program writes.
#include "platform/xml/XmlDocument.h"

#include "platform/xml/XmlTreeData.h"

#include <algorithm>

namespace XmlDocumentWriter {

enum class EscapeFor { Attribute, Text };

void appendEscaped(std::string& out, const std::string& value, EscapeFor where)
{
    for (char c : value) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        // Conforming readers turn raw tabs and line breaks in attribute values into blanks and
        // raw carriage returns anywhere into line feeds; references keep them.
        case '\r': out += "&#13;"; break;
        case '\n':
            if (where == EscapeFor::Attribute)
                out += "&#10;";
            else
                out += c;
            break;
        case '\t':
            if (where == EscapeFor::Attribute)
                out += "&#9;";
            else
                out += c;
            break;
        default: out += c; break;
        }
    }
}

void appendIndent(std::string& out, int depth)
{
    out.append(std::size_t(depth) * 2, ' ');
}

void appendStartTag(std::string& out, const XmlTree::NodeData& element)
{
    out += '<';
    out += element.value;
    for (const auto& attribute : element.attributes) {
        out += ' ';
        out += attribute->name;
        out += "=\"";
        appendEscaped(out, attribute->value, EscapeFor::Attribute);
        out += '"';
    }
}

bool holdsText(const XmlTree::NodeData& element)
{
    return std::any_of(element.children.begin(), element.children.end(),
                       [](const auto& child) { return child->kind == XmlNodeKind::Text; });
}

// `indent` < 0 writes the node and everything in it on one line, without indentation.
void appendNode(std::string& out, const XmlTree::NodeData& node, int indent)
{
    switch (node.kind) {
    case XmlNodeKind::Text:
        appendEscaped(out, node.value, EscapeFor::Text);
        return;
    case XmlNodeKind::Comment:
        out += "<!--";
        out += node.value;
        out += "-->";
        return;
    case XmlNodeKind::Element:
        break;
    }

    appendStartTag(out, node);
    if (node.children.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    const bool inline_ = indent < 0 || holdsText(node);
    for (const auto& child : node.children) {
        if (inline_) {
            appendNode(out, *child, -1);
        } else {
            out += '\n';
            appendIndent(out, indent + 1);
            appendNode(out, *child, indent + 1);
        }
    }
    if (!inline_) {
        out += '\n';
        appendIndent(out, indent);
    }
    out += "</";
    out += node.value;
    out += '>';
}

} // namespace XmlDocumentWriter

std::string XmlDocument::toString() const
{
    std::string out;
    if (!m_root)
        return out;
    out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    XmlDocumentWriter::appendNode(out, *m_root, 0);
    return out;
}
