#!/usr/bin/env bash
# Builds scripts/make-settings-icons.cpp against Qt and redraws res/options/*.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC "$root/scripts/make-settings-icons.cpp" -o "$work/make-settings-icons" \
  $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/make-settings-icons" "$root/res/options"
