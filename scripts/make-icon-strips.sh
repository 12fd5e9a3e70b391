#!/usr/bin/env bash
# Builds scripts/make-icon-strips.cpp against Qt and redraws res/light/*.png and res/dark/*.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC "$root/scripts/make-icon-strips.cpp" -o "$work/make-icon-strips" \
  $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/make-icon-strips" "$root/res"
