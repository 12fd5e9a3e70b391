#!/usr/bin/env bash
# Prints the build folder for a build kind: outside the source tree, one per checkout.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
key=$(printf '%s' "$ROOT" | md5sum | cut -c1-10)
echo "${LUMAREL_BUILD_ROOT:-/var/tmp/lumarel-build}/$(basename "$ROOT")-$key/${1:-test}"
