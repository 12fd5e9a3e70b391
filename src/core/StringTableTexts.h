#pragma once
// The English source texts of the string table, compiled in.

#include "core/StringTable.h"

namespace StringTableTexts {

/// The English source text of `id` (UTF-8, static storage); "" for an id outside 0 to 235.
const char* english(int id);

} // namespace StringTableTexts
