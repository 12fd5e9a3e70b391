#pragma once
// Byte-wise helpers on std::string shared by the model and settings layers, and a few on Qt types.
//
// Texts are handled byte by byte: UTF-8 passes through unchanged except where a function
// classifies single bytes (case conversion, the character classes). "Whitespace" is exactly
// space, tab, line feed and carriage return; vertical tab and form feed are not whitespace.
// Separator arguments are sets: every byte of the string is one separator character.
//
// Number texts always use "." as the decimal point, whatever locale the process runs in, so that
// they read back the same in settings files on every machine.
//
// Thread contract: every function may be called from any thread; none keeps mutable state
// (degreeSign builds its one string on first use, safely).

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <string>
#include <vector>

// --- Character classes (one byte) ---
bool isWhitespace(char c);          // space, tab, line feed, carriage return
bool isTabOrLineBreak(char c);      // tab, line feed, carriage return
bool isDigit(char c);               // '0' to '9'
bool isNotUpperCaseLetter(char c);  // every byte outside 'A' to 'Z'

// --- Case conversion: each byte through the C library's toupper / tolower ---
void toUpperInPlace(std::string& text);
void toLowerInPlace(std::string& text);
std::string toUpperStdString(const std::string& text);
std::string toLowerStdString(const std::string& text);

// --- Splitting ---
// Empties `tokens`, then appends the non-empty runs of non-separator bytes: runs of separators
// count as one, leading and trailing separators are ignored. With no separators a non-empty text
// is one token. Returns the number of tokens.
int splitStdString(const std::string& text, const std::string& separators,
                   std::vector<std::string>& tokens);
// Fields between runs of separators, where a field that starts with a double quote runs to the
// closing quote ("" inside stands for one quote; separators inside are kept; a missing closing
// quote ends the field at the end of the text; bytes after the closing quote up to the next
// separator are dropped) and is kept even when empty. An unquoted field ends at a separator or at
// a double quote, which starts the next field. Returns the number of fields. An empty text returns
// 0 and leaves `tokens` untouched; otherwise `tokens` is emptied first.
int splitQuoted(const std::string& text, const std::string& separators,
                std::vector<std::string>& tokens);
// `head` becomes the first token and `tail` the text from the start of the second token to the end
// (empty when no second token follows). An empty text or one of separators only leaves both empty.
void splitFirstToken(const std::string& text, const std::string& separators, std::string& head,
                     std::string& tail);
// Keeps only the lines that hold a non-whitespace byte, each ended by one line feed; the kept
// lines are copied unchanged (their carriage returns stay).
void removeBlankLines(std::string& text);

// --- Trimming and removal ---
std::string trimmed(const std::string& text);  // without leading and trailing whitespace
void trimInPlace(std::string& text);
void removeWhitespace(std::string& text);
void removeChar(std::string& text, char c);
// Removes every byte that occurs in `chars`; an empty or null `chars` removes nothing.
void removeChars(std::string& text, const char* chars);
// Keeps only 'A' to 'Z' (so also drops every byte of 128 and above).
void keepUpperCaseLetters(std::string& text);
// A copy without the whitespace characters that stand outside double quotes.
QString removeWhitespaceOutsideQuotes(const QString& text);

// --- Width, search and replace ---
// The text preceded (padLeft) or followed (padRight) by spaces up to `width` bytes; an unchanged
// copy when it is already that long.
std::string padLeft(const std::string& text, int width);
std::string padRight(const std::string& text, int width);
// Replaces the first occurrence of `searched`; with `all`, repeats the search from the start of
// the text until no occurrence is left (so occurrences that a replacement forms with its
// neighbours are replaced too). When `replacement` contains `searched`, `all` replaces the
// occurrences of one left-to-right pass instead, which would otherwise never end. An empty
// `searched` changes nothing and returns false. Returns whether the first search found it.
bool replaceText(std::string& text, const std::string& searched, const std::string& replacement,
                 bool all);
// Whether `searched` occurs in `text`, both read as C strings (up to their first zero byte); an
// empty `searched` is always contained.
bool containsText(const std::string& text, const std::string& searched);
// Non-overlapping occurrences, scanning left to right; 0 for an empty `searched`.
int countOccurrences(const std::string& text, const std::string& searched);

// --- Conversion to text ---
std::string safeStdString(const char* text);  // empty for a null pointer
std::string boolToStdString(bool value);      // "true" or "false"
std::string intToStdString(int value);        // decimal, as "%d"
// Lower-case hexadecimal with zeros in front up to 8 digits (255 gives "000000ff"); meant for
// values up to 0xffffffff, larger ones get all their digits.
std::string toHex8StdString(std::uint64_t value);
// Fixed-point text with `decimals` decimals, as "%.*f" (a negative count means 6).
std::string doubleToStdString(double value, int decimals);
// As "%*.*f": fixed-point text with `decimals` decimals, right-aligned with spaces to `width`
// characters (left-aligned to -width when `width` is negative).
std::string doubleToPaddedStdString(int decimals, int width, double value);
// 18 decimals, then trailing zeros removed down to one decimal: 2.5 gives "2.5", 1 gives "1.0".
std::string doubleToTrimmedStdString(double value);
// The same with 6 decimals: 2.5f gives "2.5".
std::string floatToTrimmedStdString(float value);
// "1.5 GB" above one gigabyte (1024^3 bytes), else megabytes ("1024.0 MB" for exactly 1024^3).
std::string byteSizeText(std::uint64_t bytes);

// --- Qt types ---
// The default when the object has no such key, the string when the value is a JSON string, else
// an empty string.
QString jsonStringValue(const QJsonObject& object, const QString& key, const QString& defaultValue);
// The default when the key is absent, else the value's QVariant::toString.
QString variantMapStringValue(const QMap<QString, QVariant>& map, const QString& key,
                              const QString& defaultValue);
// True when version `second` is at least version `first`, compared numerically part by part
// ("1.10" is at least "1.2").
bool isVersionAtLeast(const QString& first, const QString& second);
// The degree sign U+00B0; the same process-wide string object on every call.
const QString& degreeSign();
