#!/usr/bin/python3
"""The table of bench/pitch-compare.sh: accuracy per signal and tool (the shared scorer's metrics,
octave errors, the best time offset), the vibrato fits, the program's own vibrato analysis, the
speeds as real-time factors, and each figure against the goals.

Usage: pitch-compare-table.py SIGNALS_DIR OUT_DIR
"""
import json
import math
import os
import re
import sys

sys.path.insert(0, sys.argv[1])
import numpy as np  # noqa: E402
import score  # noqa: E402

OUT = sys.argv[2]
SIGNALS = ['glide', 'vibrato', 'scale', 'noisy']
TOOLS = [('lumarel', 'lumarel.csv'), ('praat', 'praat.csv'), ('aubio', 'aubio.txt')]
LONG_SECONDS = 600.0


def octave_errors(gt, track):
    """Frames voiced in both whose error lies within 100 cents of a whole number of octaves."""
    _, (t, f, mv, both) = score.metrics(gt, track)
    _, _, fgt = score.align(gt, t, 0.05)
    cents = 1200 * np.log2(f[both] / fgt[both])
    k = np.round(np.abs(cents) / 1200)
    return int(((k >= 1) & (np.abs(np.abs(cents) - 1200 * k) < 100)).sum())


def own_vibrato(signal):
    path = os.path.join(OUT, signal + '.lumarel.err')
    with open(path) as fh:
        m = re.search(r'vibrato cycles (\d+) rate ([\d.]+) Hz extent ([\d.]+) cents', fh.read())
    return (int(m.group(1)), float(m.group(2)), float(m.group(3))) if m else (0, math.nan, math.nan)


def fmt(v, digits=3):
    return '-' if v is None or (isinstance(v, float) and math.isnan(v)) else ('%.*f' % (digits, v))


rows = {}
print()
print('Accuracy (shared scorer; RPA within 50 cents, GPE over 20 %, octave errors counted by frame,')
print('median |error| in cents, voicing false alarms; vibrato fitted on the track: 5.5 Hz, 50 cents)')
print('%-8s %-8s %6s %6s %4s %8s %8s %6s %8s %8s %6s' % ('signal', 'tool', 'RPA', 'GPE', 'oct', 'MedAE', 'P90AE',
                                                      'VFA', 'vibHz', 'vibCents', 'lagMs'))
for s in SIGNALS:
    gt = score.read_gt(os.path.join(OUT, s + '.csv'))
    for tool, suffix in TOOLS:
        track = score.read_track(os.path.join(OUT, s + '.' + suffix))
        m, (t, f, mv, both) = score.metrics(gt, track)
        rate, extent = score.vibrato_fit(t, f, mv) if s in ('vibrato', 'noisy') else (math.nan, math.nan)
        _, lag = score.best_lag(gt, track)
        m.update(octave=octave_errors(gt, track), vib_rate=rate, vib_extent=extent, lag_ms=lag)
        rows[(s, tool)] = m
        print('%-8s %-8s %6s %6s %4d %8s %8s %6s %8s %8s %6d' % (
            s, tool, fmt(m['RPA']), fmt(m['GPE']), m['octave'], fmt(m['MedAE']), fmt(m['P90AE']), fmt(m['VFA']),
            fmt(rate, 4), fmt(extent, 2), lag))

print()
print("The program's own vibrato analysis (mean over its cycles):")
for s in ('vibrato', 'noisy', 'long'):
    n, rate, extent = own_vibrato(s)
    print('  %-8s cycles %5d  rate %8s Hz  extent %7s cents' % (s, n, fmt(rate, 4), fmt(extent, 2)))

speed = {}
with open(os.path.join(OUT, 'speed.txt')) as fh:
    for line in fh:
        name, cpu = line.split()
        speed[name] = float(cpu)
print()
print('Speed over long.wav (600 s), CPU seconds of the whole process (median), real-time factor:')
for name in ('lumarel_pitch', 'praat_pitch', 'aubio_pitch', 'lumarel_ltas', 'praat_ltas'):
    print('  %-14s %7.3f s   RTF %8.1f' % (name, speed[name], LONG_SECONDS / speed[name]))

print()
print('Goals:')
ratio = speed['aubio_pitch'] / speed['lumarel_pitch']
print('  pitch RTF at least 2x aubio yinfft:   %.2fx  %s' % (ratio, 'met' if ratio >= 2 else 'NOT met'))
for s in SIGNALS:
    ours, praat = rows[(s, 'lumarel')]['MedAE'], rows[(s, 'praat')]['MedAE']
    print('  median error <= Praat on %-8s    %.3f vs %.3f cents  %s' % (s, ours, praat, 'met' if ours <= praat else 'NOT met'))
octaves = sum(rows[(s, 'lumarel')]['octave'] for s in SIGNALS)
print('  no octave errors:                     %d  %s' % (octaves, 'met' if octaves == 0 else 'NOT met'))
for s in ('vibrato', 'noisy'):
    m = rows[(s, 'lumarel')]
    n, own_rate, own_extent = own_vibrato(s)
    print('  vibrato on %-8s rate +-0.01 Hz, extent +-1 cent: fitted %.4f Hz %.2f cents (%s); own analysis %.4f Hz %.2f cents (%s)' % (
        s, m['vib_rate'], m['vib_extent'],
        'met' if abs(m['vib_rate'] - 5.5) <= 0.01 and abs(m['vib_extent'] - 50) <= 1 else 'NOT met',
        own_rate, own_extent, 'met' if abs(own_rate - 5.5) <= 0.01 and abs(own_extent - 50) <= 1 else 'NOT met'))
ratio = speed['praat_ltas'] / speed['lumarel_ltas']
print('  LTAS at least 10x faster than Praat:  %.2fx  %s' % (ratio, 'met' if ratio >= 10 else 'NOT met'))

with open(os.path.join(OUT, 'summary.json'), 'w') as fh:
    json.dump({'accuracy': {'%s/%s' % k: v for k, v in rows.items()}, 'speed_cpu_s': speed}, fh, indent=1,
              default=float)
