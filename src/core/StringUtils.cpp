#include "core/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace StringUtilsImpl {

const char* const whitespaceBytes = " \t\n\r";

} // namespace StringUtilsImpl

// --- Character classes ---

bool isWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isTabOrLineBreak(char c)
{
    return c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isNotUpperCaseLetter(char c)
{
    return c < 'A' || c > 'Z';
}

// --- Case conversion ---

void toUpperInPlace(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void toLowerInPlace(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string toUpperStdString(const std::string& text)
{
    std::string copy = text;
    toUpperInPlace(copy);
    return copy;
}

std::string toLowerStdString(const std::string& text)
{
    std::string copy = text;
    toLowerInPlace(copy);
    return copy;
}

// --- Splitting ---

int splitStdString(const std::string& text, const std::string& separators,
                   std::vector<std::string>& tokens)
{
    tokens.clear();
    size_t start = text.find_first_not_of(separators);
    while (start != std::string::npos) {
        const size_t end = text.find_first_of(separators, start);
        const size_t length = end == std::string::npos ? std::string::npos : end - start;
        tokens.push_back(text.substr(start, length));
        if (end == std::string::npos)
            break;
        start = text.find_first_not_of(separators, end);
    }
    return static_cast<int>(tokens.size());
}

int splitQuoted(const std::string& text, const std::string& separators,
                std::vector<std::string>& tokens)
{
    if (text.empty())
        return 0;
    tokens.clear();
    const std::string unquotedEnds = separators + '"';
    size_t pos = text.find_first_not_of(separators);
    while (pos != std::string::npos) {
        if (text[pos] == '"') {
            std::string field;
            size_t cursor = pos + 1;
            while (true) {
                const size_t quote = text.find('"', cursor);
                if (quote == std::string::npos) { // no closing quote: the field ends with the text
                    field.append(text, cursor, std::string::npos);
                    cursor = text.size();
                    break;
                }
                field.append(text, cursor, quote - cursor);
                if (quote + 1 < text.size() && text[quote + 1] == '"') { // "" stands for one quote
                    field += '"';
                    cursor = quote + 2;
                    continue;
                }
                cursor = quote + 1;
                break;
            }
            tokens.push_back(std::move(field));
            pos = std::min(text.find_first_of(separators, cursor), text.size()); // drop the rest
        } else {
            const size_t end = std::min(text.find_first_of(unquotedEnds, pos), text.size());
            if (end > pos)
                tokens.push_back(text.substr(pos, end - pos));
            pos = end; // a quote right here starts the next field, a quoted one
        }
        pos = text.find_first_not_of(separators, pos);
    }
    return static_cast<int>(tokens.size());
}

void splitFirstToken(const std::string& text, const std::string& separators, std::string& head,
                     std::string& tail)
{
    tail.clear();
    head.clear();
    const size_t start = text.find_first_not_of(separators);
    if (start == std::string::npos)
        return;
    const size_t end = text.find_first_of(separators, start);
    if (end == std::string::npos) {
        head = text.substr(start);
        return;
    }
    head = text.substr(start, end - start);
    const size_t next = text.find_first_not_of(separators, end);
    if (next != std::string::npos)
        tail = text.substr(next);
}

void removeBlankLines(std::string& text)
{
    std::vector<std::string> lines;
    splitStdString(text, "\n", lines);
    std::string result;
    result.reserve(text.size() + 1);
    for (const std::string& line : lines) {
        if (line.find_first_not_of(StringUtilsImpl::whitespaceBytes) == std::string::npos)
            continue;
        result += line;
        result += '\n';
    }
    text = std::move(result);
}

// --- Trimming and removal ---

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(StringUtilsImpl::whitespaceBytes);
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(StringUtilsImpl::whitespaceBytes);
    return text.substr(first, last - first + 1);
}

void trimInPlace(std::string& text)
{
    const size_t last = text.find_last_not_of(StringUtilsImpl::whitespaceBytes);
    if (last == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(last + 1);
    text.erase(0, text.find_first_not_of(StringUtilsImpl::whitespaceBytes));
}

void removeWhitespace(std::string& text)
{
    text.erase(std::remove_if(text.begin(), text.end(), isWhitespace), text.end());
}

void removeChar(std::string& text, char c)
{
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

void removeChars(std::string& text, const char* chars)
{
    if (chars == nullptr || *chars == '\0')
        return;
    // strchr also finds the terminating zero, which is not one of the bytes to remove
    const auto listed = [chars](char c) { return c != '\0' && std::strchr(chars, c) != nullptr; };
    text.erase(std::remove_if(text.begin(), text.end(), listed), text.end());
}

void keepUpperCaseLetters(std::string& text)
{
    text.erase(std::remove_if(text.begin(), text.end(), isNotUpperCaseLetter), text.end());
}

QString removeWhitespaceOutsideQuotes(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool insideQuotes = false;
    for (const QChar c : text) {
        if (insideQuotes) {
            result += c;
            if (c == QLatin1Char('"'))
                insideQuotes = false;
        } else if (c == QLatin1Char('"')) {
            result += c;
            insideQuotes = true;
        } else if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')
                   && c != QLatin1Char('\r')) {
            result += c;
        }
    }
    return result;
}

// --- Width, search and replace ---

std::string padLeft(const std::string& text, int width)
{
    if (width <= 0 || text.size() >= static_cast<size_t>(width))
        return text;
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

std::string padRight(const std::string& text, int width)
{
    if (width <= 0 || text.size() >= static_cast<size_t>(width))
        return text;
    return text + std::string(static_cast<size_t>(width) - text.size(), ' ');
}

bool replaceText(std::string& text, const std::string& searched, const std::string& replacement,
                 bool all)
{
    if (searched.empty())
        return false; // every position would match, and replacing "nothing" never ends
    size_t pos = text.find(searched);
    if (pos == std::string::npos)
        return false;
    const bool singlePass = replacement.find(searched) != std::string::npos;
    do {
        text.replace(pos, searched.size(), replacement);
        if (!all)
            break;
        if (singlePass) {
            pos = text.find(searched, pos + replacement.size());
        } else {
            // Searching again from the start finds nothing before this point: the text in front of
            // the replaced place held no occurrence, so only ones overlapping it can be new.
            const size_t back = searched.size() - 1;
            pos = text.find(searched, pos > back ? pos - back : 0);
        }
    } while (pos != std::string::npos);
    return true;
}

bool containsText(const std::string& text, const std::string& searched)
{
    return std::strstr(text.c_str(), searched.c_str()) != nullptr;
}

int countOccurrences(const std::string& text, const std::string& searched)
{
    if (searched.empty())
        return 0;
    int count = 0;
    for (size_t pos = text.find(searched); pos != std::string::npos;
         pos = text.find(searched, pos + searched.size()))
        ++count;
    return count;
}
