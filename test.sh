#!/usr/bin/env bash
# Installs what is missing, builds Lumarel with its tests and benchmarks, and runs every test.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$ROOT"

t0=$(date +%s)
"$ROOT/scripts/install-deps.sh"
t1=$(date +%s)
BUILD="$("$ROOT/scripts/build-dir.sh" test)"
mkdir -p "$(dirname "$BUILD")"
# Line tables only: what a failing test's backtrace needs, at a fifth less compile time.
LUMAREL_CMAKE_ARGS="-DLUMAREL_LINE_TABLES=ON ${LUMAREL_CMAKE_ARGS:-}" "$ROOT/scripts/build.sh" RelWithDebInfo "$BUILD"
t2=$(date +%s)

. "$ROOT/scripts/test-services.sh"
status=0
# The tests that drive the whole program spend most of their time waiting on it; on a machine of
# two or three processors ctest gets one slot more than there are processors, so that such waits
# do not leave a processor idle.
jobs=$(nproc)
if [ "$jobs" -lt 4 ]; then jobs=$((jobs + 1)); fi
# ctest starts the longest tests first when it knows their times from an earlier run in this build
# folder. A fresh folder knows none and would start the long whole-program tests last, in list
# order, leaving the other processors idle at the end; tests/test-times.txt holds the times of a
# full run (in ctest's own format) for that first run. Later runs use their own.
costs="$BUILD/Testing/Temporary/CTestCostData.txt"
if [ ! -s "$costs" ]; then
  mkdir -p "$(dirname "$costs")"
  cp "$ROOT/tests/test-times.txt" "$costs"
fi
# The tests that add or remove sound devices run alone among those that use them (tests/CMakeLists.txt,
# OPENS_DEVICES): the resource's slots are in the build folder.
( cd "$BUILD" && ctest --output-on-failure -j "$jobs" --resource-spec-file "$BUILD/sound-devices.json" "$@" ) || status=$?
t3=$(date +%s)
if [ "$status" -ne 0 ]; then
  echo "== what the failed tests said"
  "$ROOT/scripts/print-failures.sh" "$BUILD"
fi

echo "== wall time: install $((t1 - t0)) s, $(cat "$BUILD.times"), tests $((t3 - t2)) s, total $((t3 - t0)) s"
exit $status
