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
"$ROOT/scripts/build.sh" RelWithDebInfo "$BUILD"
t2=$(date +%s)

. "$ROOT/scripts/test-services.sh"
status=0
# The tests that drive the whole program reserve two processors but spend most of their time
# waiting for the program to settle; on a machine of two or three processors one such test would
# leave the rest idle, so there ctest gets one slot more than there are processors.
jobs=$(nproc)
if [ "$jobs" -lt 4 ]; then jobs=$((jobs + 1)); fi
( cd "$BUILD" && ctest --output-on-failure -j "$jobs" "$@" ) || status=$?
t3=$(date +%s)

echo "== wall time: install $((t1 - t0)) s, $(cat "$BUILD.times"), tests $((t3 - t2)) s, total $((t3 - t0)) s"
exit $status
