#!/usr/bin/env bash
# Builds the core and engine layers, the program and their tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole core and engine test executables and the
# whole-program cases about crashes, kills and hostile files (scripts/asan-suites.txt). Those cases
# start the real program, which is built with the same sanitizers, so a report inside it ends it
# and fails the test that started it.
# Exits non-zero when a test fails or either sanitizer reports anything, in a test or in a program
# a test started, whether or not that test looks at how the program ended (scripts/asan.supp and
# scripts/ubsan.supp list what is left out, each with its reason).
#   scripts/asan.sh [ctest -R regex of the tests to run instead of all that were built]
# Build folder: scripts/build-dir.sh asan-gcc (its own; built by scripts/sanitizer-build.sh, as the
# ThreadSanitizer stage is). Only the targets the tests need are built.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$ROOT/scripts/sanitizer-build.sh"
# -fno-sanitize-recover: an undefined behaviour ends the process as a memory fault does, instead of
# a line in the output of a test that passes. -no-pie: each check of UndefinedBehaviorSanitizer
# keeps a record of pointers (its source location, its types), which a position-independent program
# relocates at every start: seven million relocations in the engine's test executable, half the
# processor time of a test's start (measured: 234 ms, 130 ms without), and the stage starts two
# thousand test processes.
sanitizer_build asan-gcc gcc "-fsanitize=address,undefined -fno-sanitize-recover=all" -no-pie \
  core_tests engine_tests asan_app_tests
t1=$(date +%s)

# The executables that were not built show as one failing placeholder each; they are left out.
FILTER=(-E '_NOT_BUILT$')
if [ $# -gt 0 ]; then FILTER+=(-R "$1"); fi

. "$ROOT/scripts/test-services.sh"
# Every AddressSanitizer report goes to a file of its own (log_path, log_exe_name: one per process,
# named after its program and process id), so that a report from a program a test killed, or from
# one whose end the test does not check, still fails the stage. UndefinedBehaviorSanitizer's
# reports, which the combined runtime writes to standard error whatever log_path says, end the
# process (-fno-sanitize-recover) with exit code 67, failing the test that saw it; and any of them
# in the output of a test that passed fails the stage too (read from ctest's log below).
# halt_on_error: the first report ends the process with a failure exit code. The options reach the
# programs the tests start through the environment.
REPORTS="$BUILD/sanitizer-reports"
rm -rf "$REPORTS"
mkdir -p "$REPORTS"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0:abort_on_error=0:exitcode=66:log_path=$REPORTS/asan:log_exe_name=1:suppressions=$ROOT/scripts/asan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=67:suppressions=$ROOT/scripts/ubsan.supp"
# ctest starts the longest tests first when it knows their times (the normal build's, see test.sh).
costs="$BUILD/Testing/Temporary/CTestCostData.txt"
if [ ! -s "$costs" ]; then
  mkdir -p "$(dirname "$costs")"
  cp "$ROOT/tests/test-times.txt" "$costs"
fi
# As in test.sh: on two or three processors one slot more than there are processors, so that the
# tests' waits on the program do not leave a processor idle.
jobs="$JOBS"
if [ "$jobs" -lt 4 ]; then jobs=$((jobs + 1)); fi
status=0
( cd "$BUILD" && ctest "${FILTER[@]}" -j "$jobs" --output-on-failure --no-tests=error ) || status=$?
t2=$(date +%s)
if grep -q ': runtime error: ' "$BUILD"/Testing/Temporary/LastTest*.log 2>/dev/null; then
  echo "== UndefinedBehaviorSanitizer reports in the tests' output"
  grep -h -B2 -A12 ': runtime error: ' "$BUILD"/Testing/Temporary/LastTest*.log
  status=1
fi
# A report ends with its summary line; the runtimes' warnings (no error of the program) do not fail
# the stage but are shown.
for file in "$REPORTS"/*; do
  [ -e "$file" ] || continue
  if grep -q '^SUMMARY: \(AddressSanitizer\|UndefinedBehaviorSanitizer\)' "$file"; then
    echo "== sanitizer report: $file"
    status=1
  else
    echo "== sanitizer warning (not a report): $file"
  fi
  cat "$file"
done
echo "== AddressSanitizer and UndefinedBehaviorSanitizer: build $BUILD_SECONDS s, tests $((t2 - t1)) s"
exit $status
