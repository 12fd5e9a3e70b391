#!/usr/bin/env bash
# Runs the GPU sink benchmark (lumarel_rhi_bench) at 1920x1080 on a private Xvfb, with the OpenGL
# backend (llvmpipe) and the Vulkan backend (lavapipe), then the frame pacing of continuous updates
# (lumarel_frame_pacing_bench) at 1280x720 on OpenGL.
#   scripts/rhi-bench.sh [build-dir] [seconds]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$("$ROOT/scripts/build-dir.sh" test)}"
SECONDS_PER_SCENE="${2:-10}"
BENCH="$BUILD/bench/lumarel_rhi_bench"

display=""
for n in $(seq 141 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

for backend in opengl vulkan; do
  DISPLAY="$display" QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND="$backend" \
    "$BENCH" "" "$SECONDS_PER_SCENE" 1920 1080
done

DISPLAY="$display" QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl \
  "$BUILD/bench/lumarel_frame_pacing_bench" "$SECONDS_PER_SCENE" 1280 720
