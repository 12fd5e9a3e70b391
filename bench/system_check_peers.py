#!/usr/bin/env python3
"""numpy's side of the system check bench (bench/system-check-bench.sh).

  system_check_peers.py fft WAV SIZE...   ms per real FFT with power (rfft, |X|^2) over the same
                                          positions as the system check (hop = size / 64), float32
                                          and float64 input; prints "size ms32 ms64"
  system_check_peers.py rng TOTAL SIZE... ns per sample of numpy's generator (PCG64): standard
                                          normal and uniform, float32 and float64; prints
                                          "size normal32 normal64 uniform32 uniform64"
"""
import sys
import time
import wave

import numpy as np


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    return data.astype(np.float32) / 32768.0


def fft_ms(samples, size, dtype):
    hop = max(1, size // 64)
    frames = np.lib.stride_tricks.sliding_window_view(samples.astype(dtype), size)[::hop]
    count = frames.shape[0]
    chunk = max(1, (1 << 16) // size)  # about 64 k samples per call: the fastest batch here
    start = time.perf_counter()
    for i in range(0, count, chunk):
        spectrum = np.fft.rfft(frames[i:i + chunk], axis=1)
        power = spectrum.real ** 2 + spectrum.imag ** 2
    elapsed = time.perf_counter() - start
    del power
    return elapsed * 1000.0 / count


def rng_ns(total, size, kind, dtype):
    generator = np.random.default_rng(12345)
    out = np.empty(size, dtype=dtype)
    iterations = max(1, total // size)
    fill = ((lambda: generator.standard_normal(dtype=dtype, out=out)) if kind == "normal"
            else (lambda: generator.random(dtype=dtype, out=out)))
    fill()
    start = time.perf_counter()
    for _ in range(iterations):
        fill()
    return (time.perf_counter() - start) * 1e9 / (size * iterations)


def main():
    if sys.argv[1] == "fft":
        samples = read_wav(sys.argv[2])
        for size in map(int, sys.argv[3:]):
            print(size, fft_ms(samples, size, np.float32), fft_ms(samples, size, np.float64))
    elif sys.argv[1] == "rng":
        total = int(sys.argv[2])
        for size in map(int, sys.argv[3:]):
            print(size, *(rng_ns(total, size, kind, dtype) for kind in ("normal", "uniform")
                          for dtype in (np.float32, np.float64)))


if __name__ == "__main__":
    main()
