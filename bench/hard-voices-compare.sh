#!/usr/bin/env bash
# Pitch tracking on hard voices, side by side with established tools (a bench, never run by CI).
# The signals come from bench/hard_voices.py (breathy, creaky with jitter, white and pink noise at
# 0, 5 and 10 dB SNR, a soprano up to F6, a bass down to C2, an octave jump, voiced and unvoiced
# alternation, and a clean control). Each is tracked by the program (its pitch cache with the
# default settings, through lumarel_pitchtrack), Praat "To Pitch (ac)" with its standard voice
# settings, and aubio yin, yinfft and mcomb (-B 2048 -H 441); bench/hard-voices-table.py scores
# them with the shared scorer and prints one table per category.
# Usage: bench/hard-voices-compare.sh [OUTDIR]
# Installs praat, aubio-tools and python3-numpy from Debian's archive when missing, and builds the
# pitch tool into build/test when it is not there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-common.sh" hard-voices "${1:-}" 5
bench_install praat=praat aubiopitch=aubio-tools numpy=python3-numpy
bench_need_signals
bench_pitch_tool

echo "== signals into $OUT"
"$PY" "$ROOT/bench/hard_voices.py" "$OUT" >/dev/null

echo "== tracking (load: $(uptime))"
for wav in "$OUT"/*.wav; do
  s="$(basename "$wav" .wav)"
  "$TOOL" pitch "$wav" "$OUT/$s.lumarel.csv" 2>"$OUT/$s.lumarel.err"
  praat --run "$SIGNALS/praat-pitch.praat" "$wav" "$OUT/$s.praat.csv"
  for m in yin yinfft mcomb; do
    aubiopitch -i "$wav" -p "$m" -B 2048 -H 441 >"$OUT/$s.$m.txt"
  done
done

echo "== load: $(uptime)"
"$PY" "$ROOT/bench/hard-voices-table.py" "$SIGNALS" "$OUT" | tee "$OUT/table.txt"
echo "(files in $OUT)"
