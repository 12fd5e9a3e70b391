#!/usr/bin/env bash
# Brings the hand-written translation sources up to date with the program's texts: new texts are
# added as unfinished (they show in English until translated), translated ones are kept.
# Line numbers are left out so a refresh changes only the texts themselves, and no guessed
# translations are filled in (lrelease would ship an unfinished guess).
#   scripts/update-translations.sh [res/translations/hv_<code>.ts ...]   (default: hv_de.ts)
# The texts of the command table live in the generated commands_<code>.ts and are not scanned here.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LUPDATE="${LUPDATE:-/usr/lib/qt6/bin/lupdate}"
cd "$ROOT"
if [ "$#" -eq 0 ]; then
  set -- res/translations/hv_de.ts
fi
"$LUPDATE" -silent -locations none -disable-heuristic sametext -disable-heuristic similartext -disable-heuristic number -extensions cpp,h src -ts "$@"
