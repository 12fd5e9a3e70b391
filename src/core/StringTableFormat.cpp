#include "core/StringTableFormat.h"

#include <cstring>

namespace StringTableFormat {

namespace {
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips a width or a precision count at `i`: '*' takes an int argument, otherwise digits.
void skipCount(std::string_view format, std::size_t& i, std::string& signature)
{
    const std::size_t n = format.size();
    if (i < n && format[i] == '*') {
        signature += "i ";
        ++i;
    } else {
        while (i < n && isDigit(format[i]))
            ++i;
    }
}
} // namespace

// Follows the parser of QString::vasprintf: flags, width (digits or '*'), precision ('.' then
// digits or '*'), length modifier, conversion; anything else is copied as text.
std::string argumentSignature(std::string_view format)
{
    std::string signature;
    std::size_t i = 0;
    const std::size_t n = format.size();
    while (i < n) {
        if (format[i] != '%') {
            ++i;
            continue;
        }
        ++i;
        if (i < n && format[i] == '%') {
            ++i;
            continue;
        }
        while (i < n && std::strchr("#0- +'", format[i]) != nullptr)
            ++i;
        skipCount(format, i, signature); // width
        if (i < n && format[i] == '.') {
            ++i;
            skipCount(format, i, signature); // precision
        }
        std::string length;
        while (i < n && std::strchr("hlLqjzt", format[i]) != nullptr)
            length += format[i++];
        if (i >= n)
            break;
        const char conversion = format[i];
        const char* kind = nullptr;
        switch (conversion) {
        case 'd': case 'i': kind = "i"; break;
        case 'o': case 'u': case 'x': case 'X': kind = "u"; break;
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A': kind = "f"; break;
        case 'c': kind = "c"; break;
        case 's': kind = "s"; break;
        case 'p': kind = "p"; break;
        case 'n': kind = "n"; break;
        default: break; // a bad escape: copied as text, consumes nothing
        }
        if (kind != nullptr) {
            signature += length;
            signature += kind;
            signature += ' ';
            ++i;
        }
    }
    return signature;
}

bool sameArguments(std::string_view source, std::string_view translation)
{
    const std::string translated = argumentSignature(translation);
    if (translated.find('n') != std::string::npos)
        return false;
    return translated == argumentSignature(source);
}

QString format(const QString& text, va_list args)
{
    const QByteArray utf8 = text.toUtf8();
    return QString::vasprintf(utf8.constData(), args);
}

} // namespace StringTableFormat
