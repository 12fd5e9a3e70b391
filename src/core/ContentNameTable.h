#pragma once
// The English names, descriptions and categories of built-in content that are shown in the UI
// language: the source texts of the translation context "UserContentTranslator".

#include <cstddef>
#include <span>

namespace ContentNameTable {

/// Number of rows.
inline constexpr std::size_t kRowCount = 216;

/// The rows as UTF-8 C strings (static storage), each a distinct text.
std::span<const char* const> rows();

} // namespace ContentNameTable
