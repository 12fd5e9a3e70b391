#!/usr/bin/env bash
# The system check's processor benchmarks beside established tools, in one run on one machine:
#   1. FFT: ms per forward transform with power of the program's FFT types (iF, iA; float and
#      double) per size 2048 .. 131072 over the generated FFT test sound, against the raw FFTW
#      forward transform of bench/FFTBench.cpp (Google Benchmark) and numpy's rfft + power over the
#      same positions of the same file (batched, float32 and float64 input);
#   2. the vector-operation tester: plain/vector-layer time ratios per length and precision;
#   3. pitch recalculation: speed-up per worker-thread count, from memory and through the file store;
#   4. random numbers: ns per sample of the three generator kinds against numpy's generator.
# Usage: bench/system-check-bench.sh [OUTDIR]     (a bench, never run by CI)
# Environment: LUMAREL_FFT_SECONDS (FFT test sound, default 60), LUMAREL_PITCH_SECONDS (vibrato
# test sound, default 300), LUMAREL_VECOPS_REPS (repetitions per comparison, default 100000; the
# system check uses 1000000), LUMAREL_THREADS (default: the processor count).
# Installs python3-numpy when missing; builds the bench tool into build/test when it is not there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-common.sh" system-check "${1:-}" 1
bench_install numpy=python3-numpy
TOOL="$BUILD/bench/lumarel_systemcheck_bench"
if [ ! -x "$TOOL" ]; then
  echo "== building the system check bench tool"
  "$ROOT/scripts/build.sh" RelWithDebInfo "$BUILD" >/dev/null
fi
FFT_SECONDS="${LUMAREL_FFT_SECONDS:-60}"
PITCH_SECONDS="${LUMAREL_PITCH_SECONDS:-300}"
VECOPS_REPS="${LUMAREL_VECOPS_REPS:-100000}"
THREADS="${LUMAREL_THREADS:-$(nproc)}"
SIZES="2048 4096 8192 16384 32768 65536 131072"
echo "== machine: $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"

# Runs one benchmark KIND with the program's tool and with its numpy peer: the tool's lines go to
# OUT/KIND.txt, numpy's to OUT/numpy-KIND.txt.
# Usage: run_with_peer KIND TOOL-ARGUMENTS... -- PEER-ARGUMENTS...
run_with_peer() {
  local kind="$1" tool_args=()
  shift
  while [ "$1" != "--" ]; do
    tool_args+=("$1")
    shift
  done
  shift
  "$TOOL" "$kind" "${tool_args[@]}" >"$OUT/$kind.txt"
  "$PY" "$ROOT/bench/system_check_peers.py" "$kind" "$@" >"$OUT/numpy-$kind.txt"
}

# Runs the Python table script on standard input with OUT as its argument and tool_tables(KIND) at
# hand: the tool's result tables in OUT/KIND.txt as {title: {x: [values]}}.
TOOL_TABLES='
import sys
def tool_tables(kind):
    tables = {}
    for line in open(f"{sys.argv[1]}/{kind}.txt"):
        parts = line.rstrip("\n").split("\t")
        if parts[0] == "TSV" and parts[2] != "x":
            tables.setdefault(parts[1], {})[int(float(parts[2]))] = [float(v) for v in parts[3:]]
    return tables
'
table() {
  "$PY" -c "$TOOL_TABLES$(cat)" "$OUT"
}

echo "== 1. FFT, test sound of $FFT_SECONDS s"
# The test sound is kept in the output folder, so numpy reads the very same samples.
WAVDIR="$OUT/fftwav"
mkdir -p "$WAVDIR"
# The tool removes its test file; numpy reads the same sound rendered once more (seed 42: equal).
# shellcheck disable=SC2086 # the sizes are words of their own
run_with_peer fft "$FFT_SECONDS" "$WAVDIR" -- "$WAVDIR/fftTestFile.wav" $SIZES
"$TOOL" rawfft --benchmark_filter='BM_RawFFTW_Forward/(2048|4096|8192|16384|32768|65536|131072)$' \
  --benchmark_format=csv --benchmark_min_time=0.3 2>/dev/null >"$OUT/rawfft.csv"
table <<'FFT'
import csv
out = sys.argv[1]
rows = tool_tables("fft")
raw = {}
for r in csv.DictReader(l for l in open(f"{out}/rawfft.csv") if l.startswith(("name", '"BM_'))):
    raw[int(r["name"].split("/")[1].strip('"'))] = float(r["real_time"]) / 1e6  # ns -> ms
numpy = {int(p[0]): (float(p[1]), float(p[2])) for p in (l.split() for l in open(f"{out}/numpy-fft.txt"))}
print("ms per forward transform with power (lower is faster); ratios: program / peer")
print(f"{'size':>7} {'iF':>9} {'iA':>9} {'iF_d':>9} {'iA_d':>9} {'FFTW raw':>9} {'np f32in':>9} {'np f64':>9}"
      f" {'iF/FFTW':>8} {'iF/np32':>8} {'iF_d/np64':>9}")
for size in sorted(rows["fft-float"]):
    f = rows["fft-float"][size]
    d = rows["fft-double"][size]
    n32, n64 = numpy[size]
    print(f"{size:>7} {f[0]:9.4f} {f[1]:9.4f} {d[0]:9.4f} {d[1]:9.4f} {raw[size]:9.4f} {n32:9.4f} {n64:9.4f}"
          f" {f[0] / raw[size]:8.2f} {f[0] / n32:8.2f} {d[0] / n64:9.2f}")
FFT

echo "== 2. vector-operation tester, $VECOPS_REPS repetitions per comparison"
"$TOOL" vecops "$VECOPS_REPS" >"$OUT/vecops.txt"
"$PY" - "$OUT" <<'VEC'
import re, statistics, sys
out = sys.argv[1]
block = None
ratios = {}
for line in open(f"{out}/vecops.txt"):
    m = re.match(r"Running (float|double) tests for length (\d+):", line)
    if m:
        block = (m.group(1), int(m.group(2)))
        continue
    m = re.match(r"(.+?) *: C: +([0-9.]+)ms Vec: +([0-9.]+)ms \( *([0-9.]+)x \) maxErr: (\S+)", line)
    if m and block:
        ratios.setdefault(block, []).append((m.group(1), float(m.group(4)), float(m.group(5))))
print("plain loops / vector layer time (above 1: the layer is faster); median, min, max; largest maxErr")
for (precision, length), rows in sorted(ratios.items(), key=lambda kv: (kv[0][1], kv[0][0])):
    values = [r[1] for r in rows]
    worst = max(rows, key=lambda r: r[2] if r[0] != "floats to short conversion" else -1)
    print(f"{precision:>6} {length:>4}: {len(rows)} comparisons, median {statistics.median(values):.2f}x, "
          f"min {min(values):.2f}x ({min(rows, key=lambda r: r[1])[0]}), max {max(values):.2f}x "
          f"({max(rows, key=lambda r: r[1])[0]}); largest maxErr {worst[2]:g} ({worst[0]})")
VEC

echo "== 3. pitch recalculation, vibrato test sound of $PITCH_SECONDS s, 1 to $THREADS threads"
"$TOOL" pitch "$PITCH_SECONDS" "$THREADS" | grep -E "^Recalculated" | tee "$OUT/pitch.txt" \
  | awk 'BEGIN { group = "from memory" } /with 1 threads/ && n++ == 1 { group = "through the file store" }
         { print group ": " $0 }'

echo "== 4. random numbers, ns per sample"
run_with_peer rng 5242880 -- 5242880 64 256 1024 4096 16384 65536 262144 1048576 2621440
table <<'RNG'
out = sys.argv[1]
ours = tool_tables("rng")["rng"]
numpy = {int(p[0]): [float(v) for v in p[1:]] for p in (l.split() for l in open(f"{out}/numpy-rng.txt"))}
print("columns: Std (normal), MTRand (normal), IPP kind (our layer: uniform) per precision; numpy PCG64")
print(f"{'size':>8} {'Std-f':>6} {'MT-f':>6} {'IPP-f':>6} {'Std-d':>6} {'MT-d':>6} {'IPP-d':>6} "
      f"{'npN-f':>6} {'npN-d':>6} {'npU-f':>6} {'npU-d':>6} {'MT-d/npN-d':>10} {'IPP-d/npU-d':>11}")
for size in sorted(ours):
    o, n = ours[size], numpy[size]
    print(f"{size:>8} " + " ".join(f"{v:6.2f}" for v in o) + " " + " ".join(f"{v:6.2f}" for v in n)
          + f" {o[4] / n[1]:10.2f} {o[5] / n[3]:11.2f}")
RNG
echo "== raw outputs in $OUT"
