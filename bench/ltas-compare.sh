#!/usr/bin/env bash
# The long-term average spectrum of a 10-minute file (long.wav of the shared signals), side by side
# in one run: the program's (lumarel_pitchtrack ltas, default analysis, with the thread pool's
# default size and with one thread) against Praat's "To Ltas" (100 Hz bands), as whole processes.
# Runs alternate tool by tool; each figure is the median of the runs: wall seconds and CPU seconds
# (user + system, all threads). The machine's load (uptime) is printed before and after. Then the
# program's average against a numpy reference of its definition (bench/ltas_reference.py).
# Usage: bench/ltas-compare.sh [OUTDIR]
# Environment: LUMAREL_RUNS (default 5); LUMAREL_LTAS_BEFORE: another lumarel_pitchtrack (an older
# build) timed in the same rotation, for before-and-after figures.
# Installs praat and python3-numpy from Debian's archive when missing (bench-only packages).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-common.sh" ltas-compare "${1:-}" 5
BEFORE="${LUMAREL_LTAS_BEFORE:-}"
bench_install praat=praat numpy=python3-numpy
bench_need_signals
bench_pitch_tool

if [ ! -f "$OUT/long.wav" ]; then
  echo "== signals into $OUT"
  "$PY" "$SIGNALS/gen_signals.py" "$OUT" >/dev/null
fi

# name -> command, timed in this order every round.
names=(lumarel lumarel_1thread praat)
declare -A cmd=(
  [lumarel]="$TOOL ltas $OUT/long.wav"
  [lumarel_1thread]="$TOOL ltas $OUT/long.wav '' 1"
  [praat]="praat --run $SIGNALS/praat-ltas.praat $OUT/long.wav"
)
if [ -n "$BEFORE" ]; then
  names=(lumarel_before "${names[@]}")
  cmd[lumarel_before]="$BEFORE ltas $OUT/long.wav"
fi

echo "== load before: $(uptime)"
: >"$OUT/ltas-times.txt"
for run in $(seq "$RUNS"); do
  for name in "${names[@]}"; do
    eval /usr/bin/time -f "'%e %U %S'" -o "$OUT/time.txt" "${cmd[$name]}" >/dev/null 2>"$OUT/$name.err"
    read -r wall user sys <"$OUT/time.txt"
    echo "$name $wall $(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.3f", u + s }')" >>"$OUT/ltas-times.txt"
  done
done
echo "== load after:  $(uptime)"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "== medians of $RUNS alternating runs (seconds)"
printf '%-16s %8s %8s\n' tool wall cpu
for name in "${names[@]}"; do
  w=$(awk -v n="$name" '$1 == n { print $2 }' "$OUT/ltas-times.txt" | median)
  c=$(awk -v n="$name" '$1 == n { print $3 }' "$OUT/ltas-times.txt" | median)
  printf '%-16s %8s %8s\n' "$name" "$w" "$c"
  echo "$name $w $c" >>"$OUT/ltas-medians.txt"
done
awk '{ w[$1] = $2; c[$1] = $3 }
     END { for (n in w) if (n != "praat" && w[n] > 0 && c[n] > 0)
             printf "praat / %-16s wall %.1fx  cpu %.1fx\n", n, w["praat"] / w[n], c["praat"] / c[n] }' \
  "$OUT/ltas-medians.txt" | sort

echo "== agreement with the numpy reference"
"$TOOL" ltas "$OUT/long.wav" "$OUT/long.ltas.csv" 2>/dev/null
"$PY" "$ROOT/bench/ltas_reference.py" "$OUT/long.wav" "$OUT/long.ltas.csv"
echo "(files in $OUT)"
