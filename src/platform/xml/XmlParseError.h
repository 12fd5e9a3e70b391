#pragma once
// The error of the XML document layer: a text that is not a usable XML document.
//
// Raised by XmlDocument::parse for malformed XML, a document type declaration (refused, so no
// entity is ever expanded), an input above XmlDocument::maxInputBytes, or nesting deeper than
// XmlDocument::maxDepth.
//
// Place of the error, all counted in bytes of the UTF-8 text that was parsed:
//   line    1-based line number (a line ends with "\n");
//   column  0-based byte count from the start of that line, so offset - column is the offset at
//           which the line starts;
//   offset  0-based byte offset from the start of the text.

#include <stdexcept>
#include <string>

class XmlParseError : public std::runtime_error
{
public:
    XmlParseError(std::string message, int line, int column, int offset);

    /// The bare description, without the place ("unexpected end of data").
    const std::string& message() const { return m_message; }
    int line() const { return m_line; }
    int column() const { return m_column; }
    int offset() const { return m_offset; }

    // what() gives the description followed by " (line L, column C)".

private:
    std::string m_message;
    int m_line;
    int m_column;
    int m_offset;
};
