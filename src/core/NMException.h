#pragma once
// The program's own exceptions.
//
// NMException: the base; `what` returns the text it was built from (valid as long as the exception
// object lives and its message is not rewritten).
// IOException: a whole-file read or write of the IO functions that could not open (or complete)
// its file.
// InvalidXMLException: an XML file that cannot be read (syntax error, unexpected element, a file
// of a newer format), with the line, column and character offset of the place it is about.

#include <stdexcept>
#include <string>

class XmlElement;
class XmlParseError;

class NMException : public std::runtime_error
{
public:
    explicit NMException(const std::string& message);
    ~NMException() override;

    const char* what() const noexcept override;

    // The text given at construction (InvalidXMLException::addFileContext rewrites it).
    std::string message;
};

class IOException : public NMException
{
public:
    using NMException::NMException;
    ~IOException() override;
};

// Where an XML problem is: line and column as the parser counts them, and the character (byte)
// offset into the parsed text; `offset - column` is the offset at which that line starts.
struct XmlTextPlace
{
    int line = 0;
    int column = 0;
    int offset = 0;
};

class InvalidXMLException : public NMException
{
public:
    // Message codes of the element form (index into the message table).
    enum Code : int {
        UnexpectedElement = 0,     // "<%e> is unexpected in this context%s"
        InvalidReference = 1,      // "Invalid Reference: The element <%e> referred to %s ..."
        InconsistentElement = 2,   // "The element <%e> is inconsistent with the previous element ..."
        ElementOnlyOnce = 3,       // "Element <%e> can only occur once in this context"
        UnknownType = 4,           // "The %e type '%s' is unknown"
        NameOnlyOnce = 5,          // "The name '%s' for the element '%e' can only occur once ..."
        NotAChildOf = 6,           // "<%e> cannot be a child of <%s> in this context."
        ElementNotInSchema = 7,    // "XML Validation Error: The element <%s> is not defined ..."
        AttributeNotInSchema = 8,  // "XML Validation Error: The attribute with the name "%s" ..."
        RepeatedCharacter = 9,     // "Repeated <Character> element. ..."
        NewerFileVersion = 10,     // "The file you are trying to load was created with a version ..."
    };

    // A syntax error reported by the XML parser at `place`, with the parser's own message:
    // "XML Parsing Error in file '<fileName>' at line <l>, position <c>:\n<excerpt>\n<parserMessage>",
    // the excerpt being the line of `parsedText` at that place (at most 80 bytes of a last line).
    InvalidXMLException(const std::string& parserMessage, const XmlTextPlace& place,
                        const std::string& fileName, const std::string& parsedText);

    // The message of `code` about an element: the first "%e" replaced by the element's name, then
    // the first "%s" by `argument`; the element's place is recorded. A code outside 0..10 gives an
    // empty message.
    InvalidXMLException(const std::string& elementName, const XmlTextPlace& elementPlace, int code,
                        const std::string& argument);

    // The same two forms from the XML document layer's own types.
    InvalidXMLException(const XmlParseError& error, const std::string& fileName, const std::string& parsedText);
    InvalidXMLException(const XmlElement& element, int code, const std::string& argument);

    ~InvalidXMLException() override;

    // For a loader that caught this exception while reading a file: the message becomes
    // "Error in file '<fileName>' at line <l>, position <c>:\n<excerpt of fileText>\n<old message>".
    // The caller throws it on (`throw;`).
    static void addFileContext(InvalidXMLException& e, const std::string& fileName,
                               const std::string& fileText);

    // The template of a code ("" outside 0..10).
    static const char* messageTemplate(int code);

    // The excerpt shown for a place: from the start of its line (offset - column, at least 0) up to
    // the next line feed; without a later line feed, at most 80 bytes (never a cut UTF-8 sequence).
    static std::string excerpt(const std::string& text, const XmlTextPlace& place);

    int line = 0;
    int column = 0; // the "position" of the messages
    int offset = 0;
};
