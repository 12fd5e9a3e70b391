#!/usr/bin/python3
"""The long-term average spectrum of a WAV file computed with numpy, the way the program defines it,
and its agreement with the program's (a CSV of lumarel_pitchtrack ltas).

    bench/ltas_reference.py IN.wav PROGRAM.csv [--out REFERENCE.csv]

The program's CSV names the analysis in its first line (window length W, hop H, transform size N,
the columns [first, end) averaged, the dB reference, the window type). Column c covers the frames
[c H - W, c H) (frames outside the file are zeros), is multiplied by the window -- Blackman-Nuttall,
symmetric: a0 - a1 cos x + a2 cos 2x - a3 cos 3x with x = 2 pi k / (W - 1) -- zero-padded to N, and
its power |X_k|^2 (unscaled real FFT) is averaged over the columns in double precision; the level
is 10 log10(max(mean power, FLT_MIN)) + reference dB. Prints the largest difference in dB over the
bins within 60 and within 100 dB of the peak and over all bins, and the reference's CPU time.
"""
import argparse
import re
import sys
import time
import wave

import numpy as np

WINDOWS = {
    4: (0.355768, 0.487396, 0.144232, 0.012604),  # Nuttall
    6: (0.3635819, 0.4891775, 0.1365995, 0.0106411),  # Blackman-Nuttall
}
FLT_MIN = float(np.finfo(np.float32).tiny)


def read_header(path):
    with open(path) as f:
        first = f.readline()
    fields = dict(re.findall(r"(\w+)=(\S+)", first))
    if not fields:
        sys.exit(f"{path}: no '# window=...' line")
    return fields


def read_wav_mono(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            sys.exit(f"{path}: 16-bit PCM expected")
        channels = w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64)
    if channels > 1:
        data = data.reshape(-1, channels).mean(axis=1)
    return data / 32768.0


def ltas(x, window_len, hop, points, first, end, window_type, batch=1000):
    a0, a1, a2, a3 = WINDOWS[window_type]
    k = np.arange(window_len)
    t = 2.0 * np.pi * k / (window_len - 1)
    window = a0 - a1 * np.cos(t) + a2 * np.cos(2 * t) - a3 * np.cos(3 * t)
    padded = np.concatenate([np.zeros(window_len), x, np.zeros(window_len + hop)])
    total = np.zeros(points // 2 + 1)
    for c0 in range(first, end, batch):
        cols = np.arange(c0, min(c0 + batch, end))
        starts = cols * hop - window_len + window_len  # into `padded`
        frames = padded[starts[:, None] + k[None, :]] * window[None, :]
        spectrum = np.fft.rfft(frames, n=points, axis=1)
        total += (spectrum.real ** 2 + spectrum.imag ** 2).sum(axis=0)
    return total / (end - first)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("wav")
    parser.add_argument("program_csv")
    parser.add_argument("--out")
    args = parser.parse_args()

    h = read_header(args.program_csv)
    window_len, hop, points = int(h["window"]), int(h["hop"]), int(h["points"])
    first, end = int(h["first"]), int(h["end"])
    reference, window_type = float(h["reference"]), int(h["window_type"])
    program = np.loadtxt(args.program_csv, delimiter=",", comments="#", skiprows=2)[:, 1]

    cpu0 = time.process_time()
    x = read_wav_mono(args.wav)
    mean = ltas(x, window_len, hop, points, first, end, window_type)
    level = 10.0 * np.log10(np.maximum(mean, FLT_MIN)) + reference
    cpu = time.process_time() - cpu0
    level = level[: len(program)]
    if args.out:
        np.savetxt(args.out, level, fmt="%.6f")

    peak = level.max()
    diff = np.abs(program - level)
    for span in (60, 100):
        near = level > peak - span
        print(f"ltas_agreement within_{span}dB_of_peak max_abs_diff_db {diff[near].max():.6f} bins {int(near.sum())}")
    print(f"ltas_agreement all_bins max_abs_diff_db {diff.max():.6f} bins {len(level)} columns {end - first}")
    print(f"numpy_ltas cpu {cpu:.3f}")


if __name__ == "__main__":
    main()
