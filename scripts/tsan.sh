#!/usr/bin/env bash
# Builds the engine and its tests with ThreadSanitizer and runs the engine-core suites:
# the engine facade and its states, the listener registries, the level statistics, the command
# history and the block list, the analysis threads: the pitch workers and the pitch cache's
# merges and readers, a document closing while its pitch workers run, the file store with its
# recording appends and its playback feed (a document played while it is recorded into and edited),
# the fade controller and the fade player, the recording state's lock-free hand-over from the audio
# thread (the ring itself and the take it feeds), the spectrum update thread
# with the spectrum model's triple buffer, and the spectrogram pipeline (update thread, column
# store, model, with a writer, the update thread and a painter stand-in at work together), the
# RtAudio adapter's stream calls on its worker with a stream whose calls hang (given up, with an
# audio thread calling back meanwhile), and, through the headless sound server, a thousand seeks
# between two documents playing with fades.
# Exits non-zero when a test fails or ThreadSanitizer reports anything (scripts/tsan.supp lists the
# reports of third-party libraries that are left out, each with its reason).
#   scripts/tsan.sh [ctest -R regex of further tests built from those files]
# Compiler: LUMAREL_TSAN_COMPILER=gcc (default) or clang (needs libclang-rt). clang 14's runtime
# stops every test that starts a QProcess: it intercepts clone(), which Qt's process launcher
# (forkfd) calls, and its own check fails in the child ("CHECK failed: tsan_rtl.cpp:234
# ((!thr->slot)) != (0)" in ForkAfter). gcc 12's runtime does not intercept clone(), but the child
# that Qt starts shares its parent's memory until it executes the program, and the sanitizer state
# it changes meanwhile is the parent's: scripts/tsan/SpawnWithoutSharedMemory.c, preloaded into the
# tests, gives that child a copy instead (the reason in its comment).
# Build folder: scripts/build-dir.sh tsan-<compiler> (its own; built by scripts/sanitizer-build.sh,
# as the AddressSanitizer stage is).
# The suites are listed in scripts/tsan-suites.txt; only their test files are built, into one
# executable (tsan_tests, see tests/CMakeLists.txt).
# The tests get the services of scripts/test-services.sh: the engine suites open PortAudio devices
# through the headless PulseAudio, send and receive MIDI through JACK and ask the session bus to
# keep the display awake; without them those paths would be skipped, not checked.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
COMPILER="${LUMAREL_TSAN_COMPILER:-gcc}"
. "$ROOT/scripts/sanitizer-build.sh"
sanitizer_build "tsan-$COMPILER" "$COMPILER" -fsanitize=thread "" tsan_tests
t1=$(date +%s)

# Suites of the engine core; each test runs in its own process (ctest), a few minutes in all.
SUITES="^($(grep -v '^#' "$ROOT/scripts/tsan-suites.txt" | paste -sd '|'))\\."
if [ $# -gt 0 ]; then SUITES="$SUITES|$1"; fi

. "$ROOT/scripts/test-services.sh"
SHIM="$BUILD/libspawn-without-shared-memory.so"
gcc -shared -fPIC -O2 -o "$SHIM" "$ROOT/scripts/tsan/SpawnWithoutSharedMemory.c" -ldl
# halt_on_error: the first report ends the test with exit code 66, so ctest fails it.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 history_size=4 suppressions=$ROOT/scripts/tsan.supp"
status=0
( cd "$BUILD" && LD_PRELOAD="$SHIM" ctest -R "$SUITES" -j "$JOBS" --output-on-failure --no-tests=error ) || status=$?
t2=$(date +%s)
echo "== ThreadSanitizer ($COMPILER): build $BUILD_SECONDS s, tests $((t2 - t1)) s"
exit $status
