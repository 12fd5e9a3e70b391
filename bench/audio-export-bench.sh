#!/usr/bin/env bash
# Audio export of 10 minutes of 48 kHz stereo to FLAC, MP3 and AAC through the program's export
# writer beside flac, lame and ffmpeg on the same WAV file (bench/AudioExportBench.cpp); prints
# each real-time factor and the ratio ours / tool (above 1: ours is faster).
#   bench/audio-export-bench.sh [build-dir]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$("$ROOT/scripts/build-dir.sh" test)}"
for tool in flac lame ffmpeg; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-deps.sh)" >&2; exit 1; }
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$BUILD/bench/lumarel_bench" --benchmark_filter=AudioExport --benchmark_format=json 2>/dev/null |
  /usr/bin/python3 -c '
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(sys.stdin)["benchmarks"]}
print("%-6s %14s %14s %8s" % ("format", "ours (x rt)", "tool (x rt)", "ratio"))
for fmt, tool in (("Flac", "flac -5"), ("Mp3", "lame -V 0"), ("Aac", "ffmpeg aac 192k")):
    ours = runs.get("BM_AudioExport%sOurs" % fmt, {})
    theirs = runs.get("BM_AudioExport%sTool" % fmt, {})
    if "realtime_x" not in ours or "realtime_x" not in theirs:
        print("%-6s skipped: %s %s" % (fmt, ours.get("error_message", ""), theirs.get("error_message", "")))
        continue
    print("%-6s %14.1f %14.1f %8.2f   (%s)" % (fmt, ours["realtime_x"], theirs["realtime_x"],
                                             ours["realtime_x"] / theirs["realtime_x"], tool))
'
