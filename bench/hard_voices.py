#!/usr/bin/python3
"""Hard voices for pitch trackers: deterministic test signals with ground truth.

Writes mono 44.1 kHz 16-bit WAV files and a ground-truth CSV beside each (time_s,f0_hz,voiced at
10 ms steps; f0_hz = 0 where voiced = 0), in the format of the shared signals, so that their scorer
reads them.

  clean      control: 220 Hz, 5.5 Hz vibrato of +-50 cents, 8 s, a breath pause at 3.8-4.3 s
  breathy    a steep harmonic source (-18 dB/octave) gliding 170-250 Hz, with aspiration noise
             as strong as the harmonics (0 dB harmonics-to-noise), high-passed above 1 kHz and
             pulsed by the glottal cycle; breath noise alone in the pauses
  creaky     glottal pulses (Rosenberg) near 80 Hz with 3 % cycle-to-cycle jitter and 20 %
             shimmer; no vibrato; ground truth = 1 / the period that holds the instant
  white0, white5, pink0, pink5
             the clean signal in white or pink noise at 0 and 5 dB SNR (noise over the whole file,
             the pauses included; SNR re the RMS of the voiced part)
  white10, pink10
             the same at 10 dB SNR, for the vibrato analysis
  soprano    an arpeggio C5 E5 G5 C6 E6 F6 (1397 Hz) and down, 0.5 s notes, vowel /a/
  bass       a descending line C3 A2 F2 D2 C2 (65.4 Hz) and up again, 0.6 s notes, vowel /o/
  octave     220 Hz jumping to 440 Hz at 2.5 s and back at 5.0 s (phase-continuous), 7.5 s
  alternate  syllables: 200 ms voiced (a falling 180-150 Hz contour) and 150 ms of fricative noise
             (high-passed above 3 kHz, 12 dB below the vowel), 20 times

Source model: harmonics k = 1 .. while k f0 < 0.45 fs (at most 80), amplitude k^(tilt/6.02), phase
integrated sample by sample from the f0 contour (the creaky voice: a pulse train instead). Filter:
the magnitude of three formant resonators, applied with zero phase in the frequency domain, so
that the ground truth needs no delay. Voiced segments get 10 ms raised-cosine edges; the tone is
scaled to -3 dBFS peak; a floor of white noise at -60 dBFS RMS fills the file (no digital silence).
The noise versions are scaled to -3 dBFS peak after the noise is added. All randomness comes from
numpy.random.default_rng with fixed seeds: the output is the same on every run.

Usage: hard_voices.py OUTDIR
"""
import math
import os
import sys
import wave

import numpy as np

FS = 44100
STEP = 0.01
PEAK = 10 ** (-3 / 20)
EDGE = 0.010
FLOOR = 10 ** (-60 / 20)
VOWELS = {
    'a': ((730.0, 90.0), (1090.0, 110.0), (2440.0, 170.0)),
    'o': ((570.0, 80.0), (840.0, 100.0), (2410.0, 170.0)),
    'e': ((530.0, 80.0), (1840.0, 120.0), (2480.0, 170.0)),
}


def resonator_magnitude(freqs, f, bw):
    """|H| of a two-pole resonator with unity gain at DC, at the given frequencies."""
    r = math.exp(-math.pi * bw / FS)
    c1, c2 = 2 * r * math.cos(2 * math.pi * f / FS), -r * r
    z = np.exp(-2j * np.pi * freqs / FS)
    return np.abs((1 - c1 - c2) / (1 - c1 * z - c2 * z * z))


def shape(x, gain_of_freq):
    """Applies a real gain curve (a function of frequency in Hz) with zero phase."""
    pad = FS // 2
    n = len(x) + 2 * pad
    nfft = 1 << (n - 1).bit_length()
    freqs = np.arange(nfft // 2 + 1) * FS / nfft
    spectrum = np.fft.rfft(np.concatenate((np.zeros(pad), x, np.zeros(pad))), nfft)
    return np.fft.irfft(spectrum * gain_of_freq(freqs), nfft)[pad:pad + len(x)]


def vowel(x, name):
    def gain(freqs):
        g = np.ones_like(freqs)
        for f, bw in VOWELS[name]:
            g *= resonator_magnitude(freqs, f, bw)
        return g
    return shape(x, gain)


def highpass(x, corner, order=4):
    return shape(x, lambda f: 1.0 / np.sqrt(1.0 + (corner / np.maximum(f, 1e-9)) ** (2 * order)))


def pink(n, rng):
    """Noise with a power spectrum falling as 1/f (-3 dB per octave) above 20 Hz."""
    white = rng.standard_normal(n)
    return shape(white, lambda f: 1.0 / np.sqrt(np.maximum(f, 20.0)))


def harmonics(f0, tilt_db_per_octave=-12.0):
    """The harmonic sum of a per-sample f0 contour; returns (signal, phase in cycles)."""
    cycles = np.concatenate(([0.0], np.cumsum(f0)[:-1])) / FS
    out = np.zeros(len(f0))
    exponent = tilt_db_per_octave / (20 * math.log10(2))
    for k in range(1, 81):
        ok = k * f0 < 0.45 * FS
        if not ok.any():
            break
        out += np.where(ok, k ** exponent * np.sin(2 * np.pi * k * cycles), 0.0)
    return out, cycles


def gate(n, segments):
    g = np.zeros(n)
    m = int(round(EDGE * FS))
    ramp = 0.5 - 0.5 * np.cos(np.pi * (np.arange(m) + 0.5) / m)
    for t0, t1 in segments:
        a, b = int(round(t0 * FS)), int(round(t1 * FS))
        g[a:b] = 1.0
        g[a:a + m] = ramp
        g[b - m:b] = ramp[::-1]
    return g


def grid(duration):
    return np.arange(int(round(duration / STEP))) * STEP


def voiced_at(times, segments):
    return np.array([any(a <= t < b for a, b in segments) for t in times])


def rms(x, g):
    return math.sqrt(float(np.mean(x[g >= 0.999] ** 2)))


def normalised(x):
    return x * (PEAK / float(np.max(np.abs(x))))


def with_floor(x, seed):
    return x + np.random.default_rng(seed).standard_normal(len(x)) * FLOOR


# ------------------------------------------------------------------------------------- signals
def vibrato_contour(t):
    return 220.0 * 2.0 ** ((50.0 / 1200.0) * np.sin(2 * np.pi * 5.5 * t))


CLEAN_SEGMENTS = [(0.2, 3.8), (4.3, 7.8)]


def make_clean():
    duration = 8.0
    n = int(duration * FS)
    g = gate(n, CLEAN_SEGMENTS)
    tone, _ = harmonics(vibrato_contour(np.arange(n) / FS))
    x = normalised(vowel(tone, 'a') * g)
    tg = grid(duration)
    return x, g, tg, vibrato_contour(tg), voiced_at(tg, CLEAN_SEGMENTS)


def make_breathy():
    duration = 8.0
    n = int(duration * FS)
    segments = [(0.2, 3.8), (4.3, 7.8)]
    contour = lambda t: 205.0 * 2.0 ** ((35.0 / 120.0) * np.sin(2 * np.pi * 0.3 * t))  # 170..250 Hz
    g = gate(n, segments)
    tone, cycles = harmonics(contour(np.arange(n) / FS), tilt_db_per_octave=-18.0)
    tone = vowel(tone, 'a') * g
    rng = np.random.default_rng(5201)
    # Aspiration: turbulence at the glottis, strongest while the folds are open.
    aspiration = vowel(highpass(rng.standard_normal(n), 1000.0), 'a')
    pulse = 0.55 + 0.45 * np.cos(2 * np.pi * cycles)
    voiced_noise = aspiration * pulse * g
    voiced_noise *= rms(tone, g) / rms(voiced_noise, g)                 # 0 dB harmonics-to-noise
    breath = aspiration * (1.0 - g) * (rms(voiced_noise, g) * 10 ** (-12 / 20) / rms(aspiration, g))
    x = normalised(tone + voiced_noise + breath)
    tg = grid(duration)
    return x, tg, contour(tg), voiced_at(tg, segments)


def make_creaky():
    duration = 8.0
    n = int(duration * FS)
    segments = [(0.2, 3.8), (4.3, 7.8)]
    rng = np.random.default_rng(5202)
    source = np.zeros(n)
    starts, periods = [], []
    for a, b in segments:
        t = a
        while True:
            mean_f0 = 85.0 - 10.0 * (t - a) / (b - a)                       # 85 -> 75 Hz
            period = (1.0 + 0.03 * float(np.clip(rng.standard_normal(), -3, 3))) / mean_f0
            if t + period > b:
                break
            amplitude = 1.0 + 0.2 * float(np.clip(rng.standard_normal(), -2.5, 2.5))
            i0, m = int(round(t * FS)), int(round(period * FS))
            # Rosenberg glottal flow, a short open phase (creak): 35 % open, rising over 2/3 of it.
            opened = int(0.35 * m)
            rise = int(2 * opened / 3)
            k = np.arange(opened)
            flow = np.where(k < rise, 0.5 * (1 - np.cos(np.pi * k / max(rise, 1))),
                            np.cos(0.5 * np.pi * (k - rise) / max(opened - rise, 1)))
            source[i0:i0 + opened] += amplitude * flow
            starts.append(t)
            periods.append(period)
            t += period
    derivative = np.diff(source, prepend=0.0)                              # radiation at the lips
    g = gate(n, segments)
    x = normalised(vowel(derivative, 'a') * g)
    tg = grid(duration)
    starts, periods = np.array(starts), np.array(periods)
    index = np.clip(np.searchsorted(starts, tg, side='right') - 1, 0, len(starts) - 1)
    voiced = voiced_at(tg, segments) & (tg >= starts[0]) & (tg < starts[index] + periods[index])
    f0 = np.where(voiced, 1.0 / periods[index], 0.0)
    return x, tg, f0, voiced


def in_noise(x, g, snr_db, colour, seed):
    rng = np.random.default_rng(seed)
    noise = rng.standard_normal(len(x)) if colour == 'white' else pink(len(x), rng)
    noise *= rms(x, g) * 10 ** (-snr_db / 20) / math.sqrt(float(np.mean(noise ** 2)))
    return normalised(x + noise)


def notes_signal(midi_notes, note_seconds, vowel_name, tilt, first=0.2, gap=0.05):
    segments, t = [], first
    for m in midi_notes:
        segments.append((t, t + note_seconds, 440.0 * 2.0 ** ((m - 69) / 12.0)))
        t += note_seconds + gap
    duration = t + first
    n = int(round(duration * FS))
    tone = np.zeros(n)
    for a, b, f in segments:
        ia, ib = int(round(a * FS)), int(round(b * FS))
        tone[ia:ib], _ = harmonics(np.full(ib - ia, f), tilt)
    g = gate(n, [(a, b) for a, b, _ in segments])
    x = normalised(vowel(tone, vowel_name) * g)
    tg = grid(duration)
    f0 = np.zeros(len(tg))
    for a, b, f in segments:
        f0[(tg >= a) & (tg < b)] = f
    return x, tg, f0, f0 > 0


def make_soprano():
    return notes_signal([72, 76, 79, 84, 88, 89, 88, 84, 79, 76, 72], 0.5, 'a', -12.0)


def make_bass():
    return notes_signal([48, 45, 41, 38, 36, 38, 41, 45, 48], 0.6, 'o', -9.0)


def make_octave():
    duration = 7.5
    n = int(duration * FS)
    contour = lambda t: np.where((t >= 2.5) & (t < 5.0), 440.0, 220.0)
    segments = [(0.2, 7.3)]
    tone, _ = harmonics(contour(np.arange(n) / FS))
    x = normalised(vowel(tone, 'e') * gate(n, segments))
    tg = grid(duration)
    voiced = voiced_at(tg, segments)
    return x, tg, np.where(voiced, contour(tg), 0.0), voiced


def make_alternate():
    voiced_s, unvoiced_s, count = 0.2, 0.15, 20
    duration = 0.2 + count * (voiced_s + unvoiced_s) + 0.2
    n = int(round(duration * FS))
    segments = []
    t = 0.2
    for _ in range(count):
        segments.append((t + unvoiced_s, t + unvoiced_s + voiced_s))
        t += unvoiced_s + voiced_s
    times = np.arange(n) / FS
    contour = np.full(n, 165.0)
    for a, b in segments:
        inside = (times >= a) & (times < b)
        contour[inside] = 180.0 * (150.0 / 180.0) ** ((times[inside] - a) / (b - a))
    tone, _ = harmonics(contour)
    g = gate(n, segments)
    vowel_part = vowel(tone, 'a') * g
    rng = np.random.default_rng(5203)
    fricatives = gate(n, [(a - unvoiced_s + 0.01, a - 0.01) for a, _ in segments])
    hiss = highpass(rng.standard_normal(n), 3000.0) * fricatives
    hiss *= rms(vowel_part, g) * 10 ** (-12 / 20) / rms(hiss, fricatives)
    x = normalised(vowel_part + hiss)
    tg = grid(duration)
    voiced = voiced_at(tg, segments)
    f0 = np.interp(tg, times, contour)
    return x, tg, np.where(voiced, f0, 0.0), voiced


# ------------------------------------------------------------------------------------- output
def write(outdir, name, x, tg, f0, voiced, seed):
    y = np.round(with_floor(x, seed) * 32767.0)
    assert np.max(np.abs(y)) <= 32767, name + ' clips'
    with wave.open(os.path.join(outdir, name + '.wav'), 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(FS)
        w.writeframes(y.astype('<i2').tobytes())
    with open(os.path.join(outdir, name + '.csv'), 'w') as fh:
        fh.write('time_s,f0_hz,voiced\n')
        for t, f, v in zip(tg, f0, voiced):
            fh.write('%.2f,%.4f,%d\n' % (t, f if v else 0.0, 1 if v else 0))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    clean, clean_gate, tg, f0, voiced = make_clean()
    write(outdir, 'clean', clean, tg, f0, voiced, 1)
    seed = 10
    for snr in (0, 5, 10):
        for colour in ('white', 'pink'):
            seed += 1
            write(outdir, '%s%d' % (colour, snr), in_noise(clean, clean_gate, snr, colour, 5300 + seed), tg, f0,
                  voiced, seed)
    for i, make in enumerate((make_breathy, make_creaky, make_soprano, make_bass, make_octave, make_alternate)):
        write(outdir, make.__name__[len('make_'):], *make(), 100 + i)
    print('wrote the hard voices to', outdir)


if __name__ == '__main__':
    main()
