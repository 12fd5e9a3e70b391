#!/usr/bin/env bash
# Configures and builds Lumarel into a folder outside the source tree.
#   scripts/build.sh <build-type> <build-dir>
# The compiler cache's settings: scripts/ccache-env.sh (a clone in another folder, as CI makes,
# reuses the cache this machine filled).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TYPE="${1:-RelWithDebInfo}"
BUILD="${2:?build folder}"

. "$ROOT/scripts/ccache-env.sh"
mkdir -p "$(dirname "$BUILD")"

t0=$(date +%s)
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="$TYPE" ${LUMAREL_CMAKE_ARGS:-} >"$BUILD.configure.log" 2>&1 \
  || { cat "$BUILD.configure.log"; exit 1; }
t1=$(date +%s)
cmake --build "$BUILD" -j "${LUMAREL_BUILD_JOBS:-$(nproc)}"
t2=$(date +%s)
echo "configure: $((t1 - t0)) s, build: $((t2 - t1)) s" > "$BUILD.times"
