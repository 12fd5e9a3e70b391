#!/usr/bin/env bash
# The Qt-macro check itself: it must refuse a QtTest macro in a gtest file (also in a header, and on
# a line that names another one in a comment), and pass a QtTest program of its own and a macro
# named only in a comment. Exits 0 when the check behaves so.
set -u
check="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check-test-macros.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
printf 'TEST(A, B)\n{\n    QVERIFY(x); // QCOMPARE(a, b)\n}\n' >"$dir/gtest_file.cpp"
printf '#pragma once\n    QTRY_COMPARE_WITH_TIMEOUT(a, b, 10);\n' >"$dir/helper.h"
printf 'QTEST_MAIN(Probe)\nvoid Probe::run() { QVERIFY(y); }\n' >"$dir/qtest_program.cpp"
printf '// QVERIFY(z) is what we avoid\nint z = 0;\n' >"$dir/comment_only.cpp"
out="$("$check" "$dir")"
rc=$?
fail=0
[ $rc -eq 1 ] || { echo "exit code $rc, expected 1"; fail=1; }
for want in "gtest_file.cpp:3:" "helper.h:2:"; do
  grep -qF "$want" <<<"$out" || { echo "not refused: $want"; fail=1; }
done
for unwanted in qtest_program comment_only; do
  grep -qF "$unwanted" <<<"$out" && { echo "refused wrongly: $unwanted"; fail=1; }
done
printf '%s\n' "$out"
exit $fail
