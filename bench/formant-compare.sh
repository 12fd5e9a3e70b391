#!/usr/bin/env bash
# The first two resonances of the shared signals' vowel (formants 700 and 1200 Hz) by Praat's
# To Formant (burg), on the file itself and on the file played into the test microphone and recorded
# (the headless sound server of scripts/test-services.sh: ci_feed in, ci_mic out), at the time the
# vowel-chart walk matches the smoothed spectrum (1 s into glide.wav). The program's own figures
# for the same cases come from that walk (ProgramVowelChart, "matches the smoothed spectrum").
#   bench/formant-compare.sh [OUT]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-common.sh" formant-compare "${1:-}" 1
bench_install praat=praat numpy=python3-numpy parec=pulseaudio-utils
[ -n "$SIGNALS" ] || { echo "the shared signals are missing" >&2; exit 1; }
"$PY" "$SIGNALS/gen_signals.py" "$OUT" >/dev/null
SCRIPT="$ROOT/bench/formant/praat-formants.praat"
AT=1.0

# The recording: what the microphone hears while the file plays, its silent start cut so that the
# recording's times are the file's.
. "$ROOT/scripts/test-services.sh"
parec -d ci_mic --rate=44100 --channels=1 --format=s16le --latency-msec=20 "$OUT/heard.raw" &
EAR=$!
sleep 0.5
paplay -d ci_feed "$OUT/glide.wav"
sleep 0.5
kill "$EAR"; wait "$EAR" 2>/dev/null || true
"$PY" - "$OUT/heard.raw" "$OUT/glide-recorded.wav" <<'PY'
import sys, wave, numpy as np
s = np.fromfile(sys.argv[1], dtype='<i2')
first = int(np.argmax(np.abs(s) > 300))
with wave.open(sys.argv[2], 'wb') as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(44100)
    w.writeframes(s[first:].tobytes())
PY

for f in glide glide-recorded; do
  read -r f1 f2 m1 m2 < <(praat --run "$SCRIPT" "$OUT/$f.wav" "$AT")
  "$PY" -c "f1,f2,m1,m2=$f1,$f2,$m1,$m2; print(f'$f.wav: Praat at ${AT} s F1 {f1:.0f} Hz ({f1-700:+.0f}), F2 {f2:.0f} Hz ({f2-1200:+.0f}); medians over the file F1 {m1:.0f} ({m1-700:+.0f}), F2 {m2:.0f} ({m2-1200:+.0f})')"
done
