#pragma once
// The printf step of the string table and the check that keeps translations safe for it.
//
// Texts of the string table are used as printf formats (QString::vasprintf). A translation whose
// conversions differ from its English source would read the caller's arguments as the wrong types
// (an int as a C string, say) and could crash the program, so the table keeps the English text
// for such a translation.

#include <QString>

#include <cstdarg>
#include <string>
#include <string_view>

namespace StringTableFormat {

/// The arguments a printf format consumes, one letter per argument in order, with the length
/// modifier in front: "i" int (d, i), "u" unsigned (o, u, x, X), "f" double, "c" char, "s" string,
/// "p" pointer, "n" int pointer; a '*' width or precision adds an "i". Text that is not a
/// conversion (%%, Qt's %1 and other bad escapes) consumes nothing and adds nothing.
std::string argumentSignature(std::string_view format);

/// True when `translation` consumes the same arguments as `source` and no %n (which would write
/// through an argument).
bool sameArguments(std::string_view source, std::string_view translation);

/// `text` as UTF-8 used as a printf format with the arguments in `args`.
QString format(const QString& text, va_list args);

} // namespace StringTableFormat
