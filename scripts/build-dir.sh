#!/usr/bin/env bash
# Prints the build folder for a build kind: build/<kind> inside the checkout (git-ignored). Inside,
# so that every path the compiler sees is relative to the checkout's root and a clone in any folder
# reuses the compiler cache that another clone filled.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
echo "${LUMAREL_BUILD_ROOT:-$ROOT/build}/${1:-test}"
