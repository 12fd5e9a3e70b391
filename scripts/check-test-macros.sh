#!/usr/bin/env bash
# Checks that no gtest test uses QtTest's checking macros (QVERIFY, QCOMPARE, QTRY_*, QFAIL, ...).
# Outside a QtTest test function such a macro records its failure in QtTest's own log and returns:
# the gtest test goes on and passes. Waits are written ASSERT_TRUE(QTest::qWaitFor(...)).
# Checks the C++ files of the given files or folders (default: tests/). Every test executable there
# is a gtest one and its precompiled header brings gtest into each file, so every file counts,
# helper headers too, unless it is a QtTest program of its own (QTEST_MAIN).
# Prints each offending line; exits 1 when there is one.
set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ $# -gt 0 ] || set -- "$root/tests"
macros='QVERIFY2?|QVERIFY_THROWS_[A-Z_]+|QVERIFY_EXCEPTION_THROWN|QCOMPARE(_[A-Z]+)?|QTRY_[A-Z_]+|QFAIL|QSKIP|QEXPECT_FAIL'
# One awk over every file (a process per file made this check take a minute on a loaded machine).
# A file's lines are held until its end, when it is known whether it is a QtTest program.
bad=$(find "$@" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print0 |
  xargs -0 -r awk -v pat="(^|[^A-Za-z0-9_])($macros)[[:space:]]*\\(" '
    function flush() { if (!qtest && found != "") printf "%s", found; found = ""; qtest = 0 }
    FNR == 1 { flush() }
    /^[[:space:]]*QTEST_(APPLESS_|GUILESS_)?MAIN/ { qtest = 1 }
    # Text after // is a comment; a macro named in a comment is no use of it.
    { code = $0; sub(/\/\/.*/, "", code); if (code ~ pat) found = found FILENAME ":" FNR ": " $0 "\n" }
    END { flush() }')
status=0
if [ -n "$bad" ]; then
  echo "$bad"
  echo "QtTest macros in gtest tests cannot fail the test: use EXPECT_*/ASSERT_* (waits:" \
       "ASSERT_TRUE(QTest::qWaitFor(...)))."
  status=1
fi
# A test body that only a child process runs is a CHILD_ENTRY: a plain DISABLED_ test would be
# listed in every run as a disabled test.
disabled=$(grep -rnE --include='*.cpp' --include='*.h' --exclude=ChildEntry.h 'TEST(_F|_P)?[[:space:]]*\([^,]*,[[:space:]]*DISABLED_' "$@")
if [ -n "$disabled" ]; then
  echo "$disabled"
  echo "Child entry points are written CHILD_ENTRY(Suite, Name) (tests/common/ChildEntry.h), not DISABLED_ tests."
  status=1
fi
exit $status
