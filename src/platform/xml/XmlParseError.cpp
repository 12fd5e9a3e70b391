#include "platform/xml/XmlParseError.h"

#include <utility>

namespace XmlParseErrorText {
std::string withPlace(const std::string& message, int line, int column)
{
    return message + " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
}
} // namespace XmlParseErrorText

XmlParseError::XmlParseError(std::string message, int line, int column, int offset)
    : std::runtime_error(XmlParseErrorText::withPlace(message, line, column))
    , m_message(std::move(message))
    , m_line(line)
    , m_column(column)
    , m_offset(offset)
{
}
