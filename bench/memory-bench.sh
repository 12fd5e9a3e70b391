#!/usr/bin/env bash
# Memory of the whole program beside Audacity and Sonic Visualiser (a bench, never run by CI), on
# the virtual display with the tests' private services, in alternating rounds:
#   - idle: the program started without a document, on a first start (fresh settings) and on a
#     later start (same settings), read once it has shown its first frame, finished the SoundFont
#     check and stayed quiet; then 12 s more, so that the heap trim has run;
#   - document: each program started with one 1-hour 48 kHz stereo WAV named on the command line
#     (Audacity draws its waveform; Sonic Visualiser its waveform, its default for an opened file),
#     read once it has gone quiet: the program has drawn the waveform, the spectrogram and the
#     pitch line by then. Quiet is no thread running and under 3 % of a core for 2 s for this
#     program; under 15 % of a core for 2 s for the peers, since Audacity idles at about 9 % of a
#     core on this display without a sound card (a thread that polls the devices).
# Per run: RssAnon and VmRSS at the end, the peak (VmHWM), the wall time from the start until the
# process went quiet, its CPU seconds (user + system, all threads) until then, and the load.
# Usage: bench/memory-bench.sh [OUTDIR]      (environment: LUMAREL_RUNS, default 3;
#   LUMAREL_BEFORE_BIN: another build of the program, e.g. of an earlier commit, measured in the
#   same rounds as "before-*" for a before-and-after figure; OUTDIR/hour.wav is reused when there)
# Installs audacity, sonic-visualiser and sox from Debian's archive when missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-common.sh" memory-bench "${1:-}" 3
BIN="$BUILD/bin/lumarel"
bench_install audacity=audacity sonic-visualiser=sonic-visualiser sox=sox xdotool=xdotool
[ -x "$BIN" ] || { echo "build the program first (scripts/build.sh)"; exit 1; }

# shellcheck source=../scripts/test-services.sh
source "$ROOT/scripts/test-services.sh"

HOUR="$OUT/hour.wav"
if [ ! -s "$HOUR" ]; then
  echo "== 1-hour 48 kHz stereo WAV"
  # Two detuned sawtooths under a low-pass: a steady voiced tone with harmonics to draw and track.
  sox -n -r 48000 -c 2 -b 16 "$HOUR" synth 3600 sawtooth 220 sawtooth 221 lowpass 3000 vol 0.3
fi

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
running_threads() { cat /proc/"$1"/task/*/stat 2>/dev/null | awk '$3 == "R"' | wc -l; }
status_kb() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }
# Waits until process $1 used under $4 % of a core over 2 s, and with $5 = strict ran no thread
# meanwhile (at most $2 s); prints the seconds since $3 (an epoch time in ns) at the start of that
# quiet stretch.
wait_quiet() {
  local pid=$1 limit=$2 t0=$3 percent=$4 strict=$5 hz
  hz=$(getconf CLK_TCK)
  local deadline=$(( $(date +%s) + limit ))
  while [ "$(date +%s)" -lt "$deadline" ]; do
    local quiet_from a b
    quiet_from=$(date +%s%N)
    a=$(ticks "$pid")
    local busy=0
    for _ in 1 2 3 4; do
      sleep 0.5
      [ "$strict" = strict ] && [ "$(running_threads "$pid")" -gt 0 ] && busy=1
    done
    b=$(ticks "$pid")
    if [ "$busy" = 0 ] && [ $(( (b - a) * 100 / hz )) -lt $(( 2 * percent )) ]; then
      awk -v a="$quiet_from" -v b="$t0" 'BEGIN { printf "%.1f\n", (a - b) / 1e9 }'
      return 0
    fi
  done
  echo "-1"
}
private_env() { # root folder
  for s in home config data cache tmp; do mkdir -p "$1/$s"; done
  echo "HOME=$1/home XDG_CONFIG_HOME=$1/config XDG_DATA_HOME=$1/data XDG_CACHE_HOME=$1/cache TMPDIR=$1/tmp"
}

# One run: name, private root, extra wait (s), command... ; appends a line to $OUT/runs.tsv.
measure() {
  local name=$1 root=$2 extra=$3; shift 3
  local t0 pid log quiet cpu hz
  hz=$(getconf CLK_TCK)
  t0=$(date +%s%N)
  # shellcheck disable=SC2046
  env $(private_env "$root") QT_QPA_PLATFORM=xcb "$@" >"$root/stdout" 2>"$root/stderr" &
  pid=$!
  log="$root/data/Tervane Software/Lumarel/Lumarel.log"
  if [[ "$name" == lumarel* ]]; then
    for _ in $(seq 1 1800); do
      grep -q "first frame presented" "$log" 2>/dev/null && grep -q "Soundfont ok\|No verified sound font" "$log" && break
      sleep 0.1
    done
    quiet=$(wait_quiet "$pid" 600 "$t0" 3 strict)
  else
    if [[ "$name" == sonic-visualiser* ]]; then
      # A fresh settings folder: the welcome dialog (asking for the network) holds the file back
      # until it is answered; Return takes its default.
      local window=""
      for _ in $(seq 1 120); do
        window=$(xdotool search --pid "$pid" --onlyvisible --name . 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.5
      done
      sleep 1
      [ -n "$window" ] && xdotool key --window "$window" Return
    fi
    sleep 3
    quiet=$(wait_quiet "$pid" 600 "$t0" 15 loose)
  fi
  cpu=$(awk -v t="$(ticks "$pid")" -v hz="$hz" 'BEGIN { printf "%.1f\n", t / hz }')
  sleep "$extra"
  printf "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n" "$name" "$(status_kb "$pid" RssAnon)" "$(status_kb "$pid" VmRSS)" \
    "$(status_kb "$pid" VmHWM)" "$quiet" "$cpu" "$(awk '{ print $1 }' /proc/loadavg)" "$(date +%T)" >>"$OUT/runs.tsv"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

: >"$OUT/runs.tsv"
echo "== $RUNS alternating rounds (load before: $(cut -d' ' -f1-3 /proc/loadavg))"
later="$OUT/later-start"
mkdir -p "$later"
for r in $(seq "$RUNS"); do
  fresh="$(mktemp -d "$OUT/run-XXXX")"
  measure lumarel-idle-first "$fresh" 12 "$BIN"
  measure lumarel-idle-later "$later" 12 "$BIN"
  measure lumarel-hour "$(mktemp -d "$OUT/run-XXXX")" 12 "$BIN" "$HOUR"
  if [ -n "${LUMAREL_BEFORE_BIN:-}" ]; then
    measure lumarel-before-idle-first "$(mktemp -d "$OUT/run-XXXX")" 12 "$LUMAREL_BEFORE_BIN"
    measure lumarel-before-hour "$(mktemp -d "$OUT/run-XXXX")" 12 "$LUMAREL_BEFORE_BIN" "$HOUR"
  fi
  measure audacity-hour "$(mktemp -d "$OUT/run-XXXX")" 0 audacity "$HOUR"
  measure sonic-visualiser-hour "$(mktemp -d "$OUT/run-XXXX")" 0 sonic-visualiser "$HOUR"
  echo "   round $r done (load $(cut -d' ' -f1 /proc/loadavg))"
done

echo
echo "Medians of $RUNS runs (MB = 1024 kB; times in s from the start; cpu = user + system s)"
python3 - "$OUT/runs.tsv" <<'EOF'
import collections, statistics, sys
rows = collections.defaultdict(list)
for line in open(sys.argv[1]):
    f = line.rstrip("\n").split("\t")
    rows[f[0]].append([float(x) for x in f[1:7]])
print(f"{'run':24} {'RssAnon':>8} {'VmRSS':>8} {'peak':>8} {'quiet':>7} {'cpu':>7} {'load':>6}")
med = {}
for name, vals in rows.items():
    m = [statistics.median(v[i] for v in vals) for i in range(6)]
    med[name] = m
    print(f"{name:24} {m[0]/1024:8.1f} {m[1]/1024:8.1f} {m[2]/1024:8.1f} {m[3]:7.1f} {m[4]:7.1f} {m[5]:6.1f}")
for p in ("lumarel-", "lumarel-before-"):
    if p + "hour" in med and p + "idle-first" in med:
        print(f"{p}: the document added {(med[p + 'hour'][0] - med[p + 'idle-first'][0]) / 1024:.1f} MB RssAnon")
EOF
echo "(raw runs: $OUT/runs.tsv)"
