#!/usr/bin/env bash
# Installs what is missing, builds Lumarel (Release) and starts it with the given files.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$ROOT/scripts/install-deps.sh"
BUILD="$("$ROOT/scripts/build-dir.sh" release)"
mkdir -p "$(dirname "$BUILD")"
LUMAREL_CMAKE_ARGS="-DLUMAREL_BUILD_TESTS=OFF -DLUMAREL_BUILD_BENCH=OFF" \
  "$ROOT/scripts/build.sh" Release "$BUILD"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$BUILD/bin/lumarel" "$@"
fi
exec "$BUILD/bin/lumarel" "$@"
