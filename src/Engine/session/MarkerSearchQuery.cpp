#include "Engine/session/MarkerSearchQuery.h"

namespace MarkerSearchQueryImpl {

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
}

std::string trimStars(const std::string& word)
{
    const size_t first = word.find_first_not_of('*');
    if (first == std::string::npos)
        return {};
    return word.substr(first, word.find_last_not_of('*') - first + 1);
}

size_t characterCount(const std::string& text)
{
    size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u)
            ++n;
    return n;
}

bool isOperator(const std::string& word)
{
    return word == "OR" || word == "AND" || word == "NOT";
}

} // namespace MarkerSearchQueryImpl

std::vector<std::string> MarkerSearchQuery::words(const std::string& text)
{
    std::vector<std::string> out;
    std::string current;
    for (const char c : text) {
        if (MarkerSearchQueryImpl::isSeparator(c)) {
            if (!current.empty())
                out.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        out.push_back(std::move(current));
    return out;
}

bool MarkerSearchQuery::isUsable(const std::string& word)
{
    return MarkerSearchQueryImpl::characterCount(MarkerSearchQueryImpl::trimStars(word)) >= 3;
}

std::string MarkerSearchQuery::fullTextQuery(const std::string& text)
{
    using namespace MarkerSearchQueryImpl;
    std::string query;
    std::string pending;
    for (const std::string& word : words(text)) {
        if (isOperator(word)) {
            if (!query.empty())
                pending = word;
            continue;
        }
        if (!isUsable(word))
            continue;
        if (!query.empty()) {
            query += ' ';
            if (!pending.empty())
                query += pending + ' ';
        }
        query += '"';
        for (const char c : trimStars(word)) {
            query += c;
            if (c == '"')
                query += '"';
        }
        query += '"';
        pending.clear();
    }
    return query;
}

std::string MarkerSearchQuery::likePattern(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    std::string pattern = "%";
    if (first != std::string::npos) {
        const size_t last = text.find_last_not_of(blanks);
        for (size_t i = first; i <= last; ++i) {
            const char c = text[i];
            if (c == '%' || c == '_' || c == '\\')
                pattern += '\\';
            pattern += c;
        }
    }
    pattern += '%';
    return pattern;
}
