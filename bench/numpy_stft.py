#!/usr/bin/python3
"""A plain numpy STFT of a 16-bit mono WAV, for the side-by-side spectrogram benchmark.

    numpy_stft.py FILE POINTS HOP

Hann window of POINTS samples, one column every HOP samples (windows centred on the column's
first frame, zeros outside the file, as the program does), power of every bin in dB. Works in
blocks of 1000 columns so that memory stays small. Prints the column count and a checksum.
"""
import sys
import wave

import numpy as np


def main():
    path, points, hop = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with wave.open(path) as w:
        x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float32) / 32768.0
    window = np.hanning(points).astype(np.float32)
    half = points // 2
    padded = np.pad(x, (half, points))
    columns = len(x) // hop
    frames = np.lib.stride_tricks.sliding_window_view(padded, points)[::hop][:columns]
    checksum = 0.0
    for first in range(0, columns, 1000):
        spectrum = np.fft.rfft(frames[first:first + 1000] * window, axis=1)
        power = spectrum.real ** 2 + spectrum.imag ** 2
        levels = 10.0 * np.log10(np.maximum(power, 1e-30))
        checksum += float(levels[:, 1].sum())
    print(columns, checksum)


if __name__ == "__main__":
    main()
