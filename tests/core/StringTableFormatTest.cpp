#include "core/StringTableFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace StringTableFormatTest {

struct SignatureCase {
    const char* format;
    const char* signature;
};

// The signatures must follow QString::vasprintf's own parsing: text it copies as text (%%, Qt's
// %1, bad escapes) consumes no argument, '*' consumes an int.
TEST(StringTableFormat, ArgumentSignatureFollowsVasprintf)
{
    const SignatureCase cases[] = {
        {"", ""},
        {"Mono", ""},
        {"take %d", "i "},
        {"take %i", "i "},
        {"%.1f %s remaining (%s)", "f s s "},
        {"%s-%s / %i-%i Hz; %s", "s s i i s "},
        {"<strong>Length:</strong> %.3fs", "f "},
        {"100%% done %d", "i "},
        {"Record %1", ""},
        {"The target file '%1' could not be created.", ""},
        {"%1 updates / second (%2 ms, %3 samples)", ""},
        {"%1$d", ""},
        {"%-+ #0'12.4f", "f "},
        {"%*d", "i i "},
        {"%.*f", "i f "},
        {"%ld %lld %hhd %Lf %ls", "li lli hhi Lf ls "},
        {"%x %u %o %c %p %n", "u u u c p n "},
        {"%C %S", ""},
        {"trailing %", ""},
        {"trailing %l", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringTableFormat::argumentSignature(c.format), c.signature) << c.format;
}

struct PairCase {
    const char* source;
    const char* translation;
    bool accepted;
};

TEST(StringTableFormat, SameArgumentsAcceptsOnlyMatchingConversions)
{
    const PairCase cases[] = {
        {"take %d", "Aufnahme %d", true},
        {"take %d", "Aufnahme Nr. %i", true},                 // %d and %i read the same int
        {"%.1f %s remaining (%s)", "%.2f %s verbleiben (%s)", true},
        {"Record %1", "Aufnahme %1", true},
        {"Record %1", "Aufnahme", true},                      // arg() texts are not printf formats
        {"take %d", "Aufnahme %s", false},                    // kind: an int read as a string
        {"%d hours and %d minutes", "%d Stunden", false},     // count
        {"%.1f %s remaining (%s)", "%s %.1f (%s)", false},    // order
        {"Delete %s - %s", "Löschen %s - %s - %s", false},    // one argument too many
        {"take %d", "Aufnahme %ld", false},                   // length modifier
        {"%i channels", "%*i Kanäle", false},                 // '*' consumes an extra int
        {"Record %1", "Aufnahme %s", false},
        {"take %d", "Aufnahme %d%n", false},                  // %n writes through an argument
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringTableFormat::sameArguments(c.source, c.translation), c.accepted)
            << c.source << " -> " << c.translation;
}

} // namespace StringTableFormatTest
