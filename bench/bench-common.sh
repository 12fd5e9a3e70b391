# Set-up shared by the comparison benches (sourced, after `set -euo pipefail`): folders, the peers
# from Debian's archive and the pitch tool.
#   source "$(dirname "${BASH_SOURCE[0]}")/bench-common.sh" NAME "${1:-}" DEFAULT_RUNS
# sets ROOT, SIGNALS (the shared test signals), BUILD, OUT (the output folder: the second argument,
# else a new temporary one named after NAME), RUNS (LUMAREL_RUNS, else DEFAULT_RUNS) and PY.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Empty when the shared signals are not there (only the pitch benches need them).
SIGNALS="$(cd "${LUMAREL_SIGNALS:-$ROOT/../shared/signals}" 2>/dev/null && pwd || true)"
BUILD="$("$ROOT/scripts/build-dir.sh" test)"
OUT="${2:-$(mktemp -d -t "lumarel-$1.XXXXXX")}"
RUNS="${LUMAREL_RUNS:-${3:-5}}"
PY=/usr/bin/python3
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"

# bench_install COMMAND=PACKAGE...: installs the package of every command that is missing; the
# command "numpy" stands for the Python module.
bench_install() {
  local missing=() spec
  for spec in "$@"; do
    if [ "${spec%%=*}" = numpy ]; then
      "$PY" -c 'import numpy' 2>/dev/null || missing+=("${spec#*=}")
    else
      command -v "${spec%%=*}" >/dev/null || missing+=("${spec#*=}")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "== installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# bench_pitch_tool: sets TOOL to the pitch tool, building it into BUILD when it is not there.
bench_pitch_tool() {
  TOOL="$BUILD/bench/lumarel_pitchtrack"
  if [ ! -x "$TOOL" ]; then
    echo "== building the pitch tool"
    "$ROOT/scripts/build.sh" RelWithDebInfo "$BUILD" >/dev/null
  fi
}

# bench_need_signals: ends the bench with a clear message when the shared test signals are missing.
bench_need_signals() {
  [ -n "$SIGNALS" ] || { echo "the shared test signals are missing (set LUMAREL_SIGNALS)" >&2; exit 1; }
}
