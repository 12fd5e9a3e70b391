#pragma once
// SqliteTokenizers: full-text tokenizers the program registers on its SQLite connections.
//
// registerFoldingTrigram registers, on one connection, a tokenizer named "trigram" that takes the
// place of SQLite's built-in trigram tokenizer for every FTS5 table used on that connection. It
// accepts the built-in's options "case_sensitive 0|1" and, also on SQLite versions whose
// built-in lacks it (before 3.45), "remove_diacritics 0|1|2":
//   - case_sensitive 0 (the default): text is case-folded (Unicode full case folding);
//   - remove_diacritics non-zero: each character is decomposed (Unicode NFD) and its combining
//     marks are dropped, so "Über", "über" (precomposed or decomposed) and "uber" give the same
//     trigrams.
// The folded text is handed to the built-in trigram tokenizer; every token it reports keeps byte
// offsets into the ORIGINAL text (a token that starts or ends inside a character's expansion is
// widened to that whole character), so highlight() and snippet() mark the right characters.
// Invalid UTF-8 bytes pass through unchanged.
//
// Register once per connection, right after opening, before any FTS5 table is used. The
// tokenizer's state is freed when the connection closes. Raises SqliteError when FTS5 or its
// trigram tokenizer is missing.
//
// Threads: as the connection.

#include <string>
#include <string_view>
#include <vector>

class SqliteConnection;

namespace SqliteTokenizers {

/// The name the tokenizer is registered under (the name the schema's statements use).
inline constexpr const char* foldingTrigramName = "trigram";

void registerFoldingTrigram(SqliteConnection& connection);

/// The folded form of a UTF-8 text, with the map back to the original's byte offsets:
/// startOffset[i] is the original offset of the character that produced folded byte i;
/// endOffset[j] is the original end offset of everything up to folded boundary j (size()+1
/// entries each).
struct FoldedText {
    std::string text;
    std::vector<int> startOffset;
    std::vector<int> endOffset;
};
FoldedText foldText(std::string_view utf8, bool foldCase, bool removeDiacritics);

} // namespace SqliteTokenizers
