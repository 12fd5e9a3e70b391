#!/usr/bin/env bash
# Whole-file pitch speed beside aubio's yinfft, on long.wav of the shared test signals (600 s):
#   - lumarel_pitchtrack with one worker thread and with the default thread count (the pitch
#     cache's own choice), the program's default analysis settings;
#   - aubiopitch -p yinfft -B 2048 -H 441 (the same 10 ms hop).
# The three run in turn, round after round (LUMAREL_RUNS rounds, default 7), so that a change in
# the machine's load touches all of them alike. Each run is timed as a whole process (user + system
# CPU seconds of all its threads, and wall seconds); the tool's own figure for the computation
# alone (without process start, file mapping and output) is kept too. The load average is taken
# before every round. Medians are printed with the ratio to aubio. With LUMAREL_PITCH_TOOL_BEFORE
# naming another build's lumarel_pitchtrack (an earlier commit's), that one runs in every round
# too (one thread), for before and after figures from the same run.
# Usage: bench/pitch-speed.sh [OUTDIR]        (a bench, never run by CI)
# Installs aubio-tools and python3-numpy from Debian's archive when missing, and builds the pitch
# tool into build/test when it is not there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-common.sh" pitch-speed "${1:-}" 7
bench_install aubiopitch=aubio-tools numpy=python3-numpy
bench_need_signals
bench_pitch_tool

if [ ! -f "$OUT/long.wav" ]; then
  echo "== signals into $OUT"
  "$PY" "$SIGNALS/gen_signals.py" "$OUT" >/dev/null
fi

# One timed run: "name user+sys wall compute load" appended to runs.txt (compute: the tool's own
# CPU seconds of the computation, - for aubio).
run() {
  local name="$1"
  shift
  /usr/bin/time -f "%U %S %e" -o "$OUT/time.txt" "$@" >"$OUT/last.out" 2>"$OUT/last.err"
  local compute
  compute="$(sed -n 's/.* cpu \([0-9.]*\) s .*/\1/p' "$OUT/last.err" | head -1)"
  awk -v n="$name" -v c="${compute:--}" -v l="$LOAD" '{ printf "%s %.3f %.3f %s %s\n", n, $1 + $2, $3, c, l }' \
    "$OUT/time.txt" >>"$OUT/runs.txt"
}

: >"$OUT/runs.txt"
echo "== $RUNS rounds over long.wav (600 s)"
for round in $(seq "$RUNS"); do
  LOAD="$(awk '{ print $1 }' /proc/loadavg)"
  run lumarel_t1 "$TOOL" pitch "$OUT/long.wav" "$OUT/long.lumarel.csv" 1
  run aubio_yinfft aubiopitch -i "$OUT/long.wav" -p yinfft -B 2048 -H 441
  run lumarel_default "$TOOL" pitch "$OUT/long.wav" "$OUT/long.lumarel.csv"
  if [ -n "${LUMAREL_PITCH_TOOL_BEFORE:-}" ]; then
    run before_t1 "$LUMAREL_PITCH_TOOL_BEFORE" pitch "$OUT/long.wav" "$OUT/long.before.csv" 1
  fi
  echo "   round $round done (load $LOAD)"
done

"$PY" - "$OUT/runs.txt" <<'EOF'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
by = {}
for name, cpu, wall, compute, load in rows:
    by.setdefault(name, []).append((float(cpu), float(wall), None if compute == '-' else float(compute), float(load)))
loads = [r[3] for r in by['aubio_yinfft']]
print()
print('Whole-file pitch of long.wav (600 s), medians of %d alternating rounds; load average %.1f .. %.1f'
      % (len(loads), min(loads), max(loads)))
print('%-16s %9s %9s %11s %9s %12s' % ('run', 'CPU s', 'wall s', 'compute s', 'RTF(CPU)', 'CPU / aubio'))
aubio = statistics.median(r[0] for r in by['aubio_yinfft'])
for name in ('before_t1', 'lumarel_t1', 'lumarel_default', 'aubio_yinfft'):
    if name not in by:
        continue
    r = by[name]
    cpu = statistics.median(x[0] for x in r)
    wall = statistics.median(x[1] for x in r)
    computes = [x[2] for x in r if x[2] is not None]
    compute = '%.3f' % statistics.median(computes) if computes else '-'
    print('%-16s %9.3f %9.3f %11s %9.1f %12.2f' % (name, cpu, wall, compute, 600.0 / cpu, cpu / aubio))
print('(CPU = user + system seconds of the whole process, all threads; compute = the tool\'s own CPU')
print(' seconds of the pitch computation alone; goal: lumarel CPU at most 0.5 of aubio\'s)')
EOF
echo "(files in $OUT)"
