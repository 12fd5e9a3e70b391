#include "core/NMException.h"

#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlParseError.h"

#include <algorithm>
#include <cstddef>

NMException::NMException(const std::string& text)
    : std::runtime_error(text)
    , message(text)
{
}

NMException::~NMException() = default;

const char* NMException::what() const noexcept
{
    return message.c_str();
}

IOException::~IOException() = default;

// ---- InvalidXMLException --------------------------------------------------------------------

namespace InvalidXMLExceptionDetail {

const char* const messages[] = {
    "<%e> is unexpected in this context%s",
    "Invalid Reference: The element <%e> referred to %s which does not exist",
    "The element <%e> is inconsistent with the previous element %s found in this context",
    "Element <%e> can only occur once in this context",
    "The %e type '%s' is unknown",
    "The name '%s' for the element '%e' can only occur once in this context",
    "<%e> cannot be a child of <%s> in this context.",
    "XML Validation Error: The element <%s> is not defined in the XML schema.",
    "XML Validation Error: The attribute with the name \"%s\" is not defined as a child of <%e>.",
    "Repeated <Character> element. If one of your characters is the background, rename the "
    "<Character> tag of that one into <Background>!",
    "The file you are trying to load was created with a version of the program that is more "
    "recent than yours.",
};
constexpr int messageCount = static_cast<int>(sizeof messages / sizeof messages[0]);

// The longest excerpt taken from a last line that has no line feed after it.
constexpr size_t excerptLimit = 80;

void replaceFirst(std::string& text, const char* placeholder, const std::string& by)
{
    const size_t at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, 2, by);
}

// "<prefix> '<file>' at line <l>, position <c>:\n<excerpt>\n<tail>"
std::string placedMessage(const char* prefix, const std::string& fileName, const XmlTextPlace& place,
                          const std::string& text, const std::string& tail)
{
    std::string m(prefix);
    m.append(" '").append(fileName).append("' at line ").append(std::to_string(place.line));
    m.append(", position ").append(std::to_string(place.column)).append(":\n");
    m.append(InvalidXMLException::excerpt(text, place)).append("\n").append(tail);
    return m;
}

} // namespace InvalidXMLExceptionDetail

InvalidXMLException::InvalidXMLException(const std::string& parserMessage, const XmlTextPlace& place,
                                         const std::string& fileName, const std::string& parsedText)
    : NMException(InvalidXMLExceptionDetail::placedMessage("XML Parsing Error in file", fileName, place,
                                                           parsedText, parserMessage))
    , line(place.line)
    , column(place.column)
    , offset(place.offset)
{
}

InvalidXMLException::InvalidXMLException(const std::string& elementName, const XmlTextPlace& elementPlace,
                                         int code, const std::string& argument)
    : NMException(std::string())
    , line(elementPlace.line)
    , column(elementPlace.column)
    , offset(elementPlace.offset)
{
    std::string text(messageTemplate(code));
    InvalidXMLExceptionDetail::replaceFirst(text, "%e", elementName);
    InvalidXMLExceptionDetail::replaceFirst(text, "%s", argument);
    message = text;
}

InvalidXMLException::InvalidXMLException(const XmlParseError& error, const std::string& fileName,
                                         const std::string& parsedText)
    : InvalidXMLException(error.message(), XmlTextPlace{error.line(), error.column(), error.offset()}, fileName,
                          parsedText)
{
}

InvalidXMLException::InvalidXMLException(const XmlElement& element, int code, const std::string& argument)
    : InvalidXMLException(element.name(), XmlTextPlace{element.line(), element.column(), element.offset()}, code,
                          argument)
{
}

InvalidXMLException::~InvalidXMLException() = default;

void InvalidXMLException::addFileContext(InvalidXMLException& e, const std::string& fileName,
                                         const std::string& fileText)
{
    const XmlTextPlace place{e.line, e.column, e.offset};
    e.message = InvalidXMLExceptionDetail::placedMessage("Error in file", fileName, place, fileText, e.message);
}

const char* InvalidXMLException::messageTemplate(int code)
{
    if (code < 0 || code >= InvalidXMLExceptionDetail::messageCount)
        return "";
    return InvalidXMLExceptionDetail::messages[code];
}

std::string InvalidXMLException::excerpt(const std::string& text, const XmlTextPlace& place)
{
    const long long startValue = static_cast<long long>(place.offset) - place.column;
    const size_t start = startValue > 0 ? static_cast<size_t>(startValue) : 0;
    if (start > text.size())
        return std::string();

    const size_t lineFeed = text.find('\n', start);
    if (lineFeed != std::string::npos && lineFeed > start)
        return text.substr(start, lineFeed - start);

    size_t length = std::min(InvalidXMLExceptionDetail::excerptLimit, text.size() - start);
    if (start + length < text.size()) {
        // Cut before a UTF-8 sequence that would not fit completely.
        while (length > 0 && (static_cast<unsigned char>(text[start + length]) & 0xC0) == 0x80)
            --length;
    }
    return text.substr(start, length);
}
