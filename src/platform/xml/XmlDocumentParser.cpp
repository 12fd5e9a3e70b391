// XmlDocument::parse: pugixml reads the text, then the tree is copied into our own nodes.
// pugixml stays private to this file.
#include "platform/xml/XmlDocument.h"

#include "platform/xml/XmlTreeData.h"

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace XmlDocumentParser {

// Offsets of the line starts of a text, for turning byte offsets into line and column.
class LineIndex
{
public:
    explicit LineIndex(std::string_view text)
    {
        m_starts.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                m_starts.push_back(i + 1);
    }

    // 1-based line and 0-based column of a byte offset.
    void locate(std::size_t offset, int& line, int& column) const
    {
        auto it = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
        const std::size_t index = std::size_t(it - m_starts.begin()) - 1;
        line = int(index + 1);
        column = int(offset - m_starts[index]);
    }

private:
    std::vector<std::size_t> m_starts;
};

[[noreturn]] void fail(const LineIndex& lines, std::string message, std::ptrdiff_t offset)
{
    const std::size_t at = offset > 0 ? std::size_t(offset) : 0;
    int line = 1;
    int column = 0;
    lines.locate(at, line, column);
    throw XmlParseError(std::move(message), line, column, int(std::min<std::size_t>(at, INT_MAX)));
}

// pugixml gives the offset of an element's name; the element starts at the "<" before it.
std::ptrdiff_t elementOffset(const pugi::xml_node& node)
{
    const std::ptrdiff_t nameOffset = node.offset_debug();
    return nameOffset > 0 ? nameOffset - 1 : 0;
}

void copyElementHead(const pugi::xml_node& from, XmlTree::NodeData& to, const LineIndex& lines)
{
    to.kind = XmlNodeKind::Element;
    to.value = from.name();
    const std::ptrdiff_t offset = elementOffset(from);
    lines.locate(std::size_t(offset), to.line, to.column);
    to.offset = int(std::min<std::ptrdiff_t>(offset, INT_MAX));
    for (const pugi::xml_attribute& attribute : from.attributes()) {
        auto data = std::make_unique<XmlTree::AttributeData>();
        data->name = attribute.name();
        data->value = attribute.value();
        to.attributes.push_back(std::move(data));
    }
}

// Copies pugixml's tree below `rootNode` into ours, depth first without recursion.
std::unique_ptr<XmlTree::NodeData> copyTree(const pugi::xml_node& rootNode, const LineIndex& lines)
{
    auto root = std::make_unique<XmlTree::NodeData>();
    copyElementHead(rootNode, *root, lines);

    struct Pending
    {
        pugi::xml_node from;
        XmlTree::NodeData* to;
        int depth;
    };
    std::vector<Pending> pending{{rootNode, root.get(), 1}};
    while (!pending.empty()) {
        const Pending current = pending.back();
        pending.pop_back();
        for (const pugi::xml_node& child : current.from.children()) {
            auto node = std::make_unique<XmlTree::NodeData>();
            node->parent = current.to;
            switch (child.type()) {
            case pugi::node_element:
                if (current.depth + 1 > XmlDocument::maxDepth) {
                    XmlTree::destroyTree(std::move(root));
                    fail(lines, "elements are nested deeper than " + std::to_string(XmlDocument::maxDepth) + " levels",
                         elementOffset(child));
                }
                copyElementHead(child, *node, lines);
                pending.push_back({child, node.get(), current.depth + 1});
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                node->kind = XmlNodeKind::Text;
                node->value = child.value();
                break;
            case pugi::node_comment:
                node->kind = XmlNodeKind::Comment;
                node->value = child.value();
                break;
            default:
                continue; // processing instructions
            }
            current.to->children.push_back(std::move(node));
        }
    }
    return root;
}

// True when text[at] starts a character reference ("&#123;" or "&#x1F;") whose value, counted in
// 32 bits as pugixml counts it, is 0: pugixml would store a zero byte, which silently cuts the
// value or text there ("a&#0;b" would read as "a").
bool isZeroReference(std::string_view text, std::size_t at)
{
    if (text.substr(at, 2) != "&#")
        return false;
    std::size_t i = at + 2;
    const bool hex = i < text.size() && text[i] == 'x';
    if (hex)
        ++i;
    const std::size_t digitsStart = i;
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            value = value * (hex ? 16u : 10u) + std::uint32_t(c - '0');
        else if (hex && (c | ' ') >= 'a' && (c | ' ') <= 'f')
            value = value * 16u + std::uint32_t((c | ' ') - 'a' + 10);
        else
            break;
    }
    return i > digitsStart && i < text.size() && text[i] == ';' && value == 0;
}

// The offset of the first such reference in a text or an attribute value (where references are
// decoded; comments, CDATA sections and processing instructions keep them as they stand), or npos.
std::size_t findZeroReference(std::string_view text)
{
    if (text.find("&#") == std::string_view::npos)
        return std::string_view::npos;
    bool inTag = false;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else if (c == '&' && isZeroReference(text, i))
                return i;
        } else if (inTag) {
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                inTag = false;
        } else if (c == '<') {
            const std::string_view rest = text.substr(i);
            const char* close = rest.starts_with("<!--")        ? "-->"
                                : rest.starts_with("<![CDATA[") ? "]]>"
                                : rest.starts_with("<?")        ? "?>"
                                                                : nullptr;
            if (!close) {
                inTag = true;
                continue;
            }
            const std::size_t end = text.find(close, i + 2);
            if (end == std::string_view::npos)
                return std::string_view::npos;
            i = end + std::char_traits<char>::length(close) - 1;
        } else if (c == '&' && isZeroReference(text, i)) {
            return i;
        }
    }
    return std::string_view::npos;
}

// Counts the elements of `text` against `limits` and throws at the first one too many, with the
// place of the whole document (line 1, column 0), as for a text over the size limit: the count is
// about the document, and the line of one element of a hostile text may be megabytes long. Start
// tags are told apart from end tags, comments, CDATA sections, processing instructions and
// declarations; a '<' cannot stand anywhere else in a well-formed text, and the parser refuses a
// text that is not, so a count that is off only there does not matter.
void checkElementCounts(std::string_view text, const XmlElementLimits& limits)
{
    std::size_t total = 0;
    std::vector<std::size_t> counts(limits.groups.size(), 0);
    const auto tooMany = [](std::size_t most, const std::string& what) {
        throw XmlParseError("the document has more than " + std::to_string(most) + " " + what, 1, 0, 0);
    };
    std::size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = text.substr(i);
        const char* close = rest.starts_with("<!--")        ? "-->"
                            : rest.starts_with("<![CDATA[") ? "]]>"
                            : rest.starts_with("<?")        ? "?>"
                                                            : nullptr;
        if (close) {
            const std::size_t end = text.find(close, i + 2);
            if (end == std::string_view::npos)
                return; // unterminated: the parser says so
            i = end + std::char_traits<char>::length(close);
            continue;
        }
        ++i;
        if (rest.size() < 2 || rest[1] == '/' || rest[1] == '!')
            continue;
        if (++total > limits.most)
            tooMany(limits.most, "elements");
        if (limits.groups.empty())
            continue;
        std::size_t nameEnd = 1;
        while (nameEnd < rest.size() && !std::strchr(" \t\r\n/>", rest[nameEnd]))
            ++nameEnd;
        const std::string_view name = rest.substr(1, nameEnd - 1);
        for (std::size_t g = 0; g < limits.groups.size(); ++g) {
            const XmlElementLimits::Group& group = limits.groups[g];
            if (std::find(group.names.begin(), group.names.end(), name) == group.names.end())
                continue;
            if (++counts[g] > group.most)
                tooMany(group.most, group.what);
        }
    }
}

} // namespace XmlDocumentParser

XmlParseError XmlDocument::inputTooLargeError()
{
    return XmlParseError("the document is larger than the limit of " + std::to_string(maxInputBytes / (1024 * 1024)) +
                             " MiB",
                         1, 0, 0);
}

XmlDocument XmlDocument::parse(std::string_view text, const XmlElementLimits& limits)
{
    using namespace XmlDocumentParser;

    if (text.size() > maxInputBytes)
        throw inputTooLargeError();
    checkElementCounts(text, limits);

    const LineIndex lines(text);

    // Document type declarations are parsed only to be refused: pugixml never expands entities
    // beyond the predefined ones and character references, and nothing is ever fetched.
    // Raw tabs and line breaks in attribute values are kept as they stand (no whitespace
    // normalisation): files of earlier versions hold multi-line descriptions that way.
    const unsigned flags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_comments |
                           pugi::parse_doctype | pugi::parse_ws_pcdata_single;
    pugi::xml_document source;
    const pugi::xml_parse_result result = source.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    if (!result) {
        std::string message = result.description();
        if (result.status == pugi::status_no_document_element)
            message = "the document has no root element";
        fail(lines, message, result.offset);
    }

    pugi::xml_node rootNode;
    for (const pugi::xml_node& node : source.children()) {
        if (node.type() == pugi::node_doctype)
            {
            const std::ptrdiff_t at = node.offset_debug();
            const std::size_t start = text.rfind("<!", at > 0 ? std::size_t(at) : 0);
            fail(lines, "document type declarations (<!DOCTYPE>) are not allowed; entities are not expanded",
                 start == std::string_view::npos ? 0 : std::ptrdiff_t(start));
        }
        if (node.type() != pugi::node_element)
            continue;
        if (rootNode)
            fail(lines, "the document has more than one root element", elementOffset(node));
        rootNode = node;
    }
    if (!rootNode)
        fail(lines, "the document has no root element", std::ptrdiff_t(text.size()));
    if (const std::size_t at = findZeroReference(text); at != std::string_view::npos)
        fail(lines, "a character reference to the character 0, which XML does not allow", std::ptrdiff_t(at));

    XmlDocument document;
    document.m_root = copyTree(rootNode, lines);
    return document;
}
