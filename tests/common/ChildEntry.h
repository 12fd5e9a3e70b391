#pragma once
// Child entry points: test bodies that a test of the same program runs in a child process of its
// own (a copy to kill, a process with another locale, platform or mount namespace). They are not
// tests by themselves: each is a disabled gtest test with a name of its own kind, which a plain run
// never runs and which the shared test main leaves out whenever the tests are listed, so that
// ctest neither lists them nor reports them as disabled tests.
//
//   CHILD_ENTRY(Suite, Name) { ... }          // in place of TEST(Suite, Name)
//   CHILD_ENTRY_F(Fixture, Name) { ... }      // in place of TEST_F(Fixture, Name)
//   child.start(QCoreApplication::applicationFilePath(), ChildEntry::arguments("Suite", "Name"));
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

#define CHILD_ENTRY(suite, name) TEST(suite, DISABLED_ChildEntry_##name)
#define CHILD_ENTRY_F(fixture, name) TEST_F(fixture, DISABLED_ChildEntry_##name)

namespace ChildEntry {

/// Every child entry, as a gtest name pattern.
inline constexpr const char* pattern = "*.DISABLED_ChildEntry_*";

/// The gtest filter that selects the entry `name` of `suite`.
inline QString filter(const char* suite, const char* name)
{
    return QString::fromLatin1(suite) + QStringLiteral(".DISABLED_ChildEntry_") + QString::fromLatin1(name);
}

/// The arguments of this test program that run the entry `name` of `suite`, and nothing else.
inline QStringList arguments(const char* suite, const char* name)
{
    return {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + filter(suite, name)};
}

/// `gtestFilter` (gtest's grammar: positive patterns, then after one '-' the negative ones) with
/// the child entries added to its negative patterns.
inline std::string withoutChildEntries(const std::string& gtestFilter)
{
    if (gtestFilter.find('-') != std::string::npos)
        return gtestFilter + ':' + pattern;
    return gtestFilter + '-' + pattern;
}

} // namespace ChildEntry
