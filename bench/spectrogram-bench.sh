#!/usr/bin/env bash
# Side-by-side spectrogram benchmark, in one run on one machine:
#   1. columns per second of the whole-file spectrogram of a 10-minute 44.1 kHz file at 2048 and
#      8192 points with a 5 ms hop: Lumarel (lumarel_bench BM_SpectrogramWholeFile, the file read
#      through the file store), sox's spectrogram and a numpy STFT of the same sizes on the same file;
#   2. one analyzer column (window, transform, power, rows, levels) against the raw FFTW transform
#      at 1024, 4096 and 8192 points (interleaved repetitions, medians).
# Installs sox and python3-numpy when missing (benchmark-only packages; CI does not need them).
#   bench/spectrogram-bench.sh [signals folder]   (default: ../shared/signals beside the checkout)
# Environment: LUMAREL_BENCH_RUNS (whole-process runs of sox and numpy, median taken; default 3).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SIGNALS="${1:-$ROOT/../shared/signals}"
RUNS="${LUMAREL_BENCH_RUNS:-3}"
PY=/usr/bin/python3

need=()
command -v sox >/dev/null 2>&1 || need+=(sox)
"$PY" -c 'import numpy' >/dev/null 2>&1 || need+=(python3-numpy)
if [ ${#need[@]} -gt 0 ]; then
  echo "== installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

BUILD="$("$ROOT/scripts/build-dir.sh" test)"
if [ ! -x "$BUILD/bench/lumarel_bench" ]; then
  "$ROOT/scripts/build.sh" RelWithDebInfo "$BUILD"
fi
BENCH="$BUILD/bench/lumarel_bench"

WORK="$(mktemp -d /tmp/lumarel-spectrogram-bench-XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
WAV="$WORK/long.wav"
if [ -x "$SIGNALS/gen_signals.py" ] || [ -f "$SIGNALS/gen_signals.py" ]; then
  echo "== test signal: long.wav from $SIGNALS/gen_signals.py"
  "$PY" "$SIGNALS/gen_signals.py" "$WORK" >/dev/null
else
  echo "== test signal: a 10-minute chirp made by sox (no signal generator at $SIGNALS)"
  sox -n -r 44100 -c 1 -b 16 "$WAV" synth 600 sine 100-5000 vol 0.5
fi
SECONDS_LONG="$(soxi -D "$WAV")"

# Median wall-clock seconds of RUNS runs of a command.
median_seconds() {
  "$PY" - "$RUNS" "$@" <<'TIMING'
import statistics
import subprocess
import sys
import time

runs, command = int(sys.argv[1]), sys.argv[2:]
times = []
for _ in range(runs):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    times.append(time.perf_counter() - start)
print(statistics.median(times))
TIMING
}

echo "== Lumarel (lumarel_bench, whole file through the file store)"
LUMAREL_SPECTROGRAM_WAV="$WAV" "$BENCH" --benchmark_filter='SpectrogramWholeFile' \
  --benchmark_repetitions="$RUNS" --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$WORK/whole.json" --benchmark_out_format=json >/dev/null

echo "== sox spectrogram (-y 1025: a 2048-point transform; sox allows at most 1200 rows, so no 8192)"
SOX_2048="$(median_seconds sox "$WAV" -n spectrogram -X 200 -y 1025 -r -o "$WORK/sox.png")"

echo "== numpy STFT (Hann window, rfft, power in dB, blocks of 1000 columns)"
NUMPY_2048="$(median_seconds "$PY" "$ROOT/bench/numpy_stft.py" "$WAV" 2048 220)"
NUMPY_8192="$(median_seconds "$PY" "$ROOT/bench/numpy_stft.py" "$WAV" 8192 220)"

echo "== one analyzer column against the raw FFTW transform (10 interleaved repetitions, medians)"
"$BENCH" --benchmark_filter='RawFFTW_Forward|AnalyzerColumn_Full' --benchmark_repetitions=10 \
  --benchmark_enable_random_interleaving=true --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$WORK/column.json" --benchmark_out_format=json >/dev/null

"$PY" - "$WORK/whole.json" "$WORK/column.json" "$SECONDS_LONG" "$SOX_2048" "$NUMPY_2048" "$NUMPY_8192" <<'EOF'
import json
import sys

whole, column, seconds, sox2048, numpy2048, numpy8192 = sys.argv[1:]
seconds = float(seconds)
# The same column grid for the others: one column every 220 frames (sox: 200 a second).
columns = int(seconds * 44100) // 220
sox_columns = int(seconds * 200)

ours = {}
for b in json.load(open(whole))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        points, hop, view = b["run_name"].split("/")[1:4]
        ours[(int(points), int(view))] = b["columns"]

def rate(cols, secs):
    return cols / float(secs)

print()
print("Whole-file spectrogram, %.0f s at 44.1 kHz, 5 ms hop, columns per second (wall clock)" % seconds)
print("%-6s %16s %16s %14s %14s %12s %12s" % ("points", "Lumarel full", "Lumarel view", "sox", "numpy", "vs sox", "vs numpy"))
others = {2048: (rate(sox_columns, sox2048), rate(columns, numpy2048)), 8192: (None, rate(columns, numpy8192))}
for points in (2048, 8192):
    full = ours[(points, 0)]
    view = ours[(points, 1)]
    sox, numpy = others[points]
    print("%-6d %16.0f %16.0f %14s %14.0f %12s %11.1fx" % (
        points, full, view, "%.0f" % sox if sox else "n/a", numpy,
        "%.1fx" % (full / sox) if sox else "n/a", full / numpy))
print("  full: one row per bin over the whole band (the same work as the STFT);"
      " view: the program's usual 500-row logarithmic view, 16 .. 4186 Hz")

medians = {}
for b in json.load(open(column))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        name, points = b["run_name"].split("/")[:2]
        medians[(name, int(points))] = b["real_time"]
print()
print("One analyzer column against the raw FFTW transform (median ns)")
print("%-6s %12s %12s %8s" % ("points", "analyzer", "raw FFTW", "ratio"))
for points in (1024, 4096, 8192):
    a = medians[("BM_AnalyzerColumn_Full", points)]
    f = medians[("BM_RawFFTW_Forward", points)]
    print("%-6d %12.0f %12.0f %7.2fx" % (points, a, f, a / f))
EOF
