#!/usr/bin/env bash
# Side-by-side comparison of the program's pitch analysis and long-term average spectrum with
# established tools, on the shared test signals with ground truth (a bench, never run by CI):
#   - accuracy on glide, vibrato, scale and noisy: the program's pitch cache (default settings),
#     Praat "To Pitch (ac)" and aubio "yinfft", each scored by the shared scorer;
#   - speed over long.wav (600 s): CPU seconds (user + system, all threads) of each whole process,
#     the median of several runs, as real-time factors;
#   - the long-term average spectrum of long.wav: the program's against Praat's "To Ltas".
# Usage: bench/pitch-compare.sh [OUTDIR]      (environment: LUMAREL_RUNS, default 5)
# Installs praat, aubio-tools and python3-numpy from Debian's archive when missing, and builds the
# pitch tool (lumarel_pitchtrack) into build/test when it is not there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-common.sh" pitch-compare "${1:-}" 5
bench_install praat=praat aubiopitch=aubio-tools numpy=python3-numpy
bench_need_signals
bench_pitch_tool

echo "== signals into $OUT"
"$PY" "$SIGNALS/gen_signals.py" "$OUT" >/dev/null

# CPU seconds (user + system) of one whole process; its output goes to $OUT/last.out/.err.
cpu_of() {
  /usr/bin/time -f "%U %S" -o "$OUT/time.txt" "$@" >"$OUT/last.out" 2>"$OUT/last.err"
  awk '{ printf "%.3f\n", $1 + $2 }' "$OUT/time.txt"
}
# The median of RUNS runs of cpu_of.
median_cpu() {
  for _ in $(seq "$RUNS"); do cpu_of "$@"; done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

echo "== accuracy"
for s in glide vibrato scale noisy; do
  "$TOOL" pitch "$OUT/$s.wav" "$OUT/$s.lumarel.csv" 2>"$OUT/$s.lumarel.err"
  praat --run "$SIGNALS/praat-pitch.praat" "$OUT/$s.wav" "$OUT/$s.praat.csv"
  aubiopitch -i "$OUT/$s.wav" -p yinfft -B 2048 -H 441 >"$OUT/$s.aubio.txt"
done

echo "== speed: long.wav, median of $RUNS runs"
{
  echo "lumarel_pitch $(median_cpu "$TOOL" pitch "$OUT/long.wav" "$OUT/long.lumarel.csv")"
  echo "praat_pitch $(median_cpu praat --run "$SIGNALS/praat-pitch.praat" "$OUT/long.wav" "$OUT/long.praat.csv")"
  echo "aubio_pitch $(median_cpu aubiopitch -i "$OUT/long.wav" -p yinfft -B 2048 -H 441)"
  echo "lumarel_ltas $(median_cpu "$TOOL" ltas "$OUT/long.wav")"
  echo "praat_ltas $(median_cpu praat --run "$SIGNALS/praat-ltas.praat" "$OUT/long.wav")"
} >"$OUT/speed.txt"
"$TOOL" pitch "$OUT/long.wav" "$OUT/long.lumarel.csv" 2>"$OUT/long.lumarel.err"

"$PY" "$ROOT/bench/pitch-compare-table.py" "$SIGNALS" "$OUT"
echo "(files in $OUT)"
