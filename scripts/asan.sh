#!/usr/bin/env bash
# Builds the core and engine layers, the program and their tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole core and engine test executables and the
# whole-program cases about crashes, kills and hostile files (scripts/asan-suites.txt). Those cases
# start the real program, which is built with the same sanitizers, so a report inside it ends it
# and fails the test that started it.
# Exits non-zero when a test fails or either sanitizer reports anything (scripts/asan.supp and
# scripts/ubsan.supp list what is left out, each with its reason).
#   scripts/asan.sh [ctest -R regex of the tests to run instead of all that were built]
# Build folder: scripts/build-dir.sh asan-gcc (its own; the compiler cache is shared and keyed
# relative to the checkout, as in scripts/build.sh). Only the targets the tests need are built.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$("$ROOT/scripts/build-dir.sh" asan-gcc)"
mkdir -p "$BUILD"

export CCACHE_DIR="${CCACHE_DIR:-/var/tmp/lumarel-ccache}"
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"

t0=$(date +%s)
# -O1 keeps the reports' stacks readable and the build quick; frame pointers give complete stacks
# cheaply; line tables give every frame its file and line.
SAN="-fsanitize=address,undefined -fno-omit-frame-pointer -O1"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DLUMAREL_BUILD_BENCH=OFF -DLUMAREL_LINE_TABLES=ON ${LUMAREL_CMAKE_ARGS:-} >"$BUILD.configure.log" 2>&1 \
  || { cat "$BUILD.configure.log"; exit 1; }
# LUMAREL_JOBS: parallel jobs of the build and of ctest (default: every core).
JOBS="${LUMAREL_JOBS:-$(nproc)}"
cmake --build "$BUILD" -j "$JOBS" --target core_tests engine_tests asan_app_tests
t1=$(date +%s)

# The executables that were not built show as one failing placeholder each; they are left out.
FILTER=(-E '_NOT_BUILT$')
if [ $# -gt 0 ]; then FILTER+=(-R "$1"); fi

. "$ROOT/scripts/test-services.sh"
# halt_on_error: the first report ends the process (the test, or the program a test started) with
# a failure exit code, so ctest fails the test. The options reach the programs the tests start
# through the environment.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0:abort_on_error=0:exitcode=66:suppressions=$ROOT/scripts/asan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=67:suppressions=$ROOT/scripts/ubsan.supp"
status=0
( cd "$BUILD" && ctest "${FILTER[@]}" -j "$JOBS" --output-on-failure --no-tests=error ) || status=$?
t2=$(date +%s)
echo "== AddressSanitizer and UndefinedBehaviorSanitizer: build $((t1 - t0)) s, tests $((t2 - t1)) s"
exit $status
