#!/usr/bin/env bash
# Configures and builds Lumarel into a folder outside the source tree.
#   scripts/build.sh <build-type> <build-dir>
# Sourced settings: ccache keyed on paths relative to the source root, so a clone in another
# folder (as CI makes) reuses the cache this machine filled.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TYPE="${1:-RelWithDebInfo}"
BUILD="${2:?build folder}"

export CCACHE_DIR="${CCACHE_DIR:-/var/tmp/lumarel-ccache}"
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
mkdir -p "$CCACHE_DIR" "$(dirname "$BUILD")"
# Written into the cache's own configuration too, so a build run by hand without these variables
# does not trim the cache back to ccache's default size.
ccache --max-size="$CCACHE_MAXSIZE" >/dev/null 2>&1 || true

t0=$(date +%s)
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="$TYPE" ${LUMAREL_CMAKE_ARGS:-} >"$BUILD.configure.log" 2>&1 \
  || { cat "$BUILD.configure.log"; exit 1; }
t1=$(date +%s)
cmake --build "$BUILD" -j "${LUMAREL_BUILD_JOBS:-$(nproc)}"
t2=$(date +%s)
echo "configure: $((t1 - t0)) s, build: $((t2 - t1)) s" > "$BUILD.times"
