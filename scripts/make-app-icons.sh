#!/usr/bin/env bash
# Builds scripts/make-app-icons.cpp against Qt and redraws res/icons/lumarel_<size>.png from
# res/icons/lumarel.svg.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC "$root/scripts/make-app-icons.cpp" -o "$work/make-app-icons" \
  $(pkg-config --cflags --libs Qt6Gui Qt6Svg)
QT_QPA_PLATFORM=offscreen "$work/make-app-icons" "$root/res/icons/lumarel.svg" "$root/res/icons"
