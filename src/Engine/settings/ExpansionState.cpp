#include "Engine/settings/ExpansionState.h"

#include <charconv>
#include <climits>
#include <cstddef>
#include <string_view>
#include <system_error>

namespace ExpansionStateImpl {

// The number at the start of `text` in C notation (as strtol with base 0): an optional sign, then
// "0x"/"0X" and hexadecimal digits, or "0" and octal digits, or decimal digits; text after the
// number is ignored and no number gives 0. False when the number does not fit into 64 bits.
bool parseIndex(std::string_view text, long long& index)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const std::string_view digits = text.substr(2);
        unsigned long long hex = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), hex, 16);
        if (result.ec == std::errc::invalid_argument) {
            index = 0; // "0x" without hex digits: the "0" is the number
            return true;
        }
        if (result.ec != std::errc() || hex > static_cast<unsigned long long>(LLONG_MAX))
            return false;
        index = negative ? -static_cast<long long>(hex) : static_cast<long long>(hex);
        return true;
    }
    if (!text.empty() && text[0] == '0')
        base = 8;
    unsigned long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (result.ec == std::errc::invalid_argument) {
        index = 0;
        return true;
    }
    if (result.ec != std::errc() || value > static_cast<unsigned long long>(LLONG_MAX))
        return false;
    index = negative ? -static_cast<long long>(value) : static_cast<long long>(value);
    return true;
}

} // namespace ExpansionStateImpl

namespace Options {

// ---- Node ----

ExpansionState::Node::~Node() = default;

int ExpansionState::Node::getValue(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= values.size())
        return -1;
    return static_cast<int>(values[static_cast<std::size_t>(index)]);
}

bool ExpansionState::Node::setValue(int index, unsigned int value)
{
    if (index < 0 || index >= maxItems)
        return false;
    const auto at = static_cast<std::size_t>(index);
    if (at >= values.size())
        values.resize(at + 1, 1u);
    values[at] = value;
    return true;
}

void ExpansionState::Node::readXML(const XmlElement& element)
{
    values.clear();
    getXmlInt(scrollPos, element, "scrollPos");

    const XmlElement nodes = element.findChild("Nodes");
    for (const XmlAttribute& attribute : nodes.attributes()) {
        const std::string& name = attribute.name();
        if (name.size() < 2 || attribute.isEmpty())
            continue;
        long long index = 0;
        if (!ExpansionStateImpl::parseIndex(std::string_view(name).substr(1), index))
            continue;
        if (index < 0 || index >= maxItems)
            continue;
        setValue(static_cast<int>(index), static_cast<unsigned int>(XmlValues::parseInt(attribute.value())));
    }
}

void ExpansionState::Node::writeXML(XmlElement element)
{
    setXmlInt(element, "scrollPos", scrollPos);
    XmlElement nodes = element.appendChild("Nodes");
    for (std::size_t i = values.size(); i-- > 0;)
        setXmlUnsigned(nodes, "n" + std::to_string(i), values[i]);
}

// ---- ExpansionState ----

ExpansionState::~ExpansionState() = default;

ExpansionState::Node& ExpansionState::getNode(const std::string& name)
{
    return m_nodes[name];
}

const ExpansionState::Node& ExpansionState::findNode(const std::string& name) const
{
    static const Node empty;
    const auto it = m_nodes.find(name);
    return it == m_nodes.end() ? empty : it->second;
}

void ExpansionState::readXML(const XmlElement& element)
{
    m_nodes.clear();
    for (const XmlElement& child : element.childElements())
        m_nodes[child.findAttribute("name").value()].readXML(child);
}

void ExpansionState::writeXML(XmlElement element)
{
    for (auto& [name, node] : m_nodes) {
        XmlElement child = element.appendChild("Node");
        setXmlString(child, "name", name);
        node.writeXML(child);
    }
}

std::string ExpansionState::getElementName() const
{
    return "ExpansionState2";
}

} // namespace Options
