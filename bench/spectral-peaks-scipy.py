#!/usr/bin/python3
# scipy's time for the work of bench/SpectralPeakBench.cpp: one 4096-value column smoothed by the
# same Gaussian kernel (sigma 18.6 bins, 115 taps) in mode "mirror", then its peaks found; the
# median of many runs, in microseconds.
import math
import timeit

import numpy as np
from scipy import ndimage, signal

bins = 4096
f = np.arange(bins) * 44100.0 / 8192.0
d = np.abs(np.fmod(f, 220.0) - 110.0)
x = (np.exp(-(110.0 - d) ** 2 / 200.0) / (1.0 + f / 500.0) + 1e-4 * (np.arange(bins) % 7)).astype(np.float32)
sigma = 100.0 * 8192.0 / 44100.0
n = 2 * math.ceil(3 * sigma) + 1
t = (np.arange(n) - n // 2) / sigma
k = np.exp(-t * t / 2)
k /= k.sum()
k32 = k.astype(np.float32)


def smooth():
    return ndimage.correlate1d(x, k32, mode="mirror")


def smooth_and_peaks():
    s = smooth()
    p, _ = signal.find_peaks(s, height=1e-6)
    return p[np.argsort(s[p])[::-1][:8]]


for name, fn in (("smooth only", smooth), ("smooth and extract", smooth_and_peaks)):
    runs = timeit.repeat(fn, number=200, repeat=15)
    print("%s: %.1f us" % (name, 1e6 * sorted(runs)[len(runs) // 2] / 200))
