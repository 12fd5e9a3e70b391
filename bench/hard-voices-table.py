#!/usr/bin/python3
"""The tables of bench/hard-voices-compare.sh: per category and tool the raw pitch accuracy (share
of voiced frames called voiced and within 50 cents), octave errors, voicing recall and false
alarms, the median error; whether each passes; and the program's own vibrato analysis.

Every tool is scored at the time offset that fits it best on the clean control (its frame times
may mean the start, the centre or the end of its block); the offset is shown.

Usage: hard-voices-table.py SIGNALS_DIR OUT_DIR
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
TOOLS = [('lumarel', 'lumarel.csv'), ('praat', 'praat.csv'), ('yin', 'yin.txt'), ('yinfft', 'yinfft.txt'),
         ('mcomb', 'mcomb.txt')]
CATEGORIES = ['clean', 'breathy', 'creaky', 'white5', 'white0', 'pink5', 'pink0', 'white10', 'pink10', 'soprano',
              'bass', 'octave', 'alternate']
# A category passes with RPA >= 0.90, octave errors in at most 2 % of the voiced frames and, where
# the file has unvoiced frames to score, voicing false alarms in at most 10 % of them.
PASS_RPA, PASS_OCTAVE, PASS_VFA = 0.90, 0.02, 0.10


def octave_errors(gt, track, offset):
    """Frames voiced in both whose error lies within 100 cents of a whole number of octaves."""
    _, (t, f, mv, both) = score.metrics(gt, track, offset=offset)
    _, _, fgt = score.align(gt, t, 0.05)
    cents = 1200 * np.log2(f[both] / fgt[both])
    k = np.round(np.abs(cents) / 1200)
    return int(((k >= 1) & (np.abs(np.abs(cents) - 1200 * k) < 100)).sum())


def own_vibrato(signal):
    with open(os.path.join(OUT, signal + '.lumarel.err')) as fh:
        m = re.search(r'vibrato cycles (\d+) rate ([\d.]+) Hz extent ([\d.]+) cents', fh.read())
    return (int(m.group(1)), float(m.group(2)), float(m.group(3))) if m else (0, math.nan, math.nan)


def fmt(v, digits=3):
    return '-' if v is None or (isinstance(v, float) and math.isnan(v)) else ('%.*f' % (digits, v))


offsets = {}
for tool, suffix in TOOLS:
    _, ms = score.best_lag(score.read_gt(os.path.join(OUT, 'clean.csv')),
                           score.read_track(os.path.join(OUT, 'clean.' + suffix)))
    offsets[tool] = ms / 1000.0

rows = {}
print()
print('Hard voices (RPA: voiced frames within 50 cents; oct: octave errors, frames; VR: voicing recall;')
print('VFA: voicing false alarms; pass: RPA >= %.2f, octave errors <= %d %% of voiced frames, VFA <= %.2f)' % (
    PASS_RPA, PASS_OCTAVE * 100, PASS_VFA))
print('offsets fitted on clean (ms): ' + ', '.join('%s %+d' % (t, round(o * 1000)) for t, o in offsets.items()))
print('%-9s %-8s %6s %5s %6s %6s %8s %5s' % ('category', 'tool', 'RPA', 'oct', 'VR', 'VFA', 'MedAE', 'pass'))
for s in CATEGORIES:
    if not os.path.exists(os.path.join(OUT, s + '.csv')):
        continue
    gt = score.read_gt(os.path.join(OUT, s + '.csv'))
    for tool, suffix in TOOLS:
        track = score.read_track(os.path.join(OUT, s + '.' + suffix))
        m, _ = score.metrics(gt, track, offset=offsets[tool])
        m['octave'] = octave_errors(gt, track, offsets[tool])
        m['pass'] = bool(m['RPA'] >= PASS_RPA and m['octave'] <= PASS_OCTAVE * m['n_v']
                         and (m['n_u'] == 0 or m['VFA'] <= PASS_VFA))
        rows[(s, tool)] = m
        print('%-9s %-8s %6s %5d %6s %6s %8s %5s' % (s, tool, fmt(m['RPA']), m['octave'], fmt(m['VR']), fmt(m['VFA']),
                                                    fmt(m['MedAE']), 'yes' if m['pass'] else 'no'))

print()
print('Categories the program fails and a peer passes:')
gaps = [(s, [t for t, _ in TOOLS[1:] if rows[(s, t)]['pass']]) for s in CATEGORIES
        if (s, 'lumarel') in rows and not rows[(s, 'lumarel')]['pass']]
gaps = [(s, peers) for s, peers in gaps if peers]
for s, peers in gaps:
    print('  %-9s passed by %s' % (s, ', '.join(peers)))
if not gaps:
    print('  none')

print()
print("The program's own vibrato analysis (cycles it reports; mean rate and extent over them;")
print('truth: 5.5 Hz and 50 cents where there is vibrato, no cycles on creaky and breathy):')
vibrato = {}
for s in ('clean', 'white10', 'pink10', 'white5', 'pink5', 'creaky', 'breathy'):
    n, rate, extent = own_vibrato(s)
    vibrato[s] = {'cycles': n, 'rate': rate, 'extent': extent}
    print('  %-8s cycles %4d  rate %8s Hz  extent %7s cents' % (s, n, fmt(rate, 4), fmt(extent, 2)))
print('Goals:')
print('  no vibrato on creaky jitter:          %d cycles  %s' % (
    vibrato['creaky']['cycles'], 'met' if vibrato['creaky']['cycles'] == 0 else 'NOT met'))
for s in ('white10', 'pink10'):
    e = vibrato[s]['extent']
    print('  extent within 1 cent at 10 dB %-5s:  %s cents  %s' % (
        s[:-2], fmt(e, 2), 'met' if abs(e - 50.0) <= 1.0 else 'NOT met'))

with open(os.path.join(OUT, 'hard-voices.json'), 'w') as fh:
    json.dump({'offsets_s': offsets, 'scores': {'%s/%s' % k: v for k, v in rows.items()}, 'vibrato': vibrato}, fh,
              indent=1, default=float)
