#pragma once
// MarkerSearchQuery: turns the words a user typed into the marker search into the text bound to
// the full-text statements (trigram tables), or into the substring pattern of the LIKE fallback.
//
// Nothing the user typed ever reaches the SQL text: the result is bound as a parameter, and inside
// it every word is a double-quoted full-text string (quotes doubled), so full-text syntax in a
// word (parentheses, NEAR, column filters, ^, +, *) is matched as plain characters. Only the bare
// words OR, AND and NOT (capitals) between two terms act as operators. The LIKE pattern escapes
// %, _ and the backslash with a backslash (for "LIKE ? ESCAPE '\'").
//
// Threads: pure functions.

#include <string>
#include <vector>

class MarkerSearchQuery
{
public:
    /// Words of the text: split at blanks, tabs, line breaks (and NUL bytes); empty words dropped.
    static std::vector<std::string> words(const std::string& text);
    /// A word is usable for the trigram index when it has 3 or more characters (UTF-8) once its
    /// leading and trailing '*' are removed.
    static bool isUsable(const std::string& word);
    /// The full-text query: usable words as quoted terms, adjacent terms all required, an operator
    /// word between two terms kept (an operator first or last is dropped; of two in a row the
    /// later counts). Empty when no word is usable: the caller then falls back to likePattern.
    static std::string fullTextQuery(const std::string& text);
    /// '%' + the text trimmed of blanks and line breaks, with '%', '_' and '\' escaped + '%'.
    static std::string likePattern(const std::string& text);
};
