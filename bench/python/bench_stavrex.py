#!/usr/bin/env python3
"""Speed and memory of the Python module stavrex (medians of repeated runs).

    PYTHONPATH=build/python python3 bench/python/bench_stavrex.py [--rows N] [--repeat R] [--memory]

Prints, with the number of cores: check() of one column (microseconds; the same column again
and again, and the columns of a study, their answers kept or dropped), check_many() in
columns per second on one core and on every core (all result values), a scalar pure-Python
check of the same kind per column (compression and bending with buckling, EN 1995-1-1 6.23
and 6.24 of a rectangle, as the Eurocode 5 libraries in pure Python compute it, one value at
a time) and the ratio of the two on one core; with --memory the peak memory of check_many over
10 M rows (three result keys) against the size of its input and output arrays, alone in its
process.
"""

import argparse
import math
import os
import resource
import statistics
import time

import numpy as np

import stavrex


def median_time(f, repeat):
    times = []
    for _ in range(repeat):
        t0 = time.perf_counter()
        f()
        times.append(time.perf_counter() - t0)
    return statistics.median(times)


# The scalar peer: one column at a time in pure Python, floats, lengths in m, section in mm.
KMOD = {1: 0.6, 2: 0.7, 3: 0.8, 4: 0.9, 5: 1.1}


def peer_check(fc0k, fmk, e005, b, h, ly, lz, n_kn, my_knm, gamma_m=1.3, klass=3):
    kmod = KMOD[klass]
    kh = min((150.0 / h) ** 0.2, 1.3) if h < 150 else 1.0
    fc0d = kmod * fc0k / gamma_m
    fmd = kmod * kh * fmk / gamma_m
    area = b * h
    wy = b * h * h / 6.0
    sc = n_kn * 1e3 / area
    sm = my_knm * 1e6 / wy
    out = []
    for length, i in ((ly, h / math.sqrt(12.0)), (lz, b / math.sqrt(12.0))):
        lam = length * 1e3 / i
        lrel = lam / math.pi * math.sqrt(fc0k / e005)
        k = 0.5 * (1 + 0.2 * (lrel - 0.3) + lrel * lrel)
        kc = min(1.0, 1.0 / (k + math.sqrt(k * k - lrel * lrel)))
        out.append(kc)
    u623 = sc / (out[0] * fc0d) + sm / fmd
    u624 = sc / (out[1] * fc0d) + 0.7 * sm / fmd
    return max(u623, u624)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--rows", type=int, default=2_000_000)
    ap.add_argument("--repeat", type=int, default=5)
    ap.add_argument("--memory", action="store_true")
    a = ap.parse_args()
    cores = len(os.sched_getaffinity(0))
    rng = np.random.default_rng(1)
    n = a.rows
    cols = {"material": "C24", "b": rng.uniform(45, 200, n).round(0), "h": 220.0, "Ly": rng.uniform(1, 8, n),
            "Lz": 3.0, "N": rng.uniform(5, 150, n), "My": rng.uniform(0, 10, n)}
    if a.memory:
        return memory()
    print(f"stavrex {stavrex.__version__}, {cores} cores, {n} rows, medians of {a.repeat}")

    stavrex.check(b=98, h=198, N=40)
    k = 2000
    t = median_time(lambda: [stavrex.check(b=98, h=198, N=40) for _ in range(k)], a.repeat) / k
    print(f"check() of one column:              {t * 1e6:8.1f} us (the same column, each answer kept)")

    def dropped():
        for _ in range(k):
            stavrex.check(b=98, h=198, N=40)
    t = median_time(dropped, a.repeat) / k
    print(f"check() of one column:              {t * 1e6:8.1f} us (the same column, each answer dropped)")
    study = [dict(material="C24", b=float(b), h=220.0, Ly=float(ly), Lz=3.0, N=float(nn), My=float(my))
             for b, ly, nn, my in zip(cols["b"][:k], cols["Ly"][:k], cols["N"][:k], cols["My"][:k])]

    def varied():
        for c in study:
            stavrex.check(**c)
    t = median_time(varied, a.repeat) / k
    print(f"check() of one column:              {t * 1e6:8.1f} us (a new column each time, as in a study; "
          "answers dropped)")
    t = median_time(lambda: [stavrex.check(**c) for c in study], a.repeat) / k
    print(f"check() of one column:              {t * 1e6:8.1f} us (a new column each time, answers kept)")

    stavrex.check_many(cols, jobs=1)
    t1 = median_time(lambda: stavrex.check_many(cols, jobs=1), a.repeat)
    tn = median_time(lambda: stavrex.check_many(cols, jobs=0), a.repeat)
    print(f"check_many, all values, 1 core:     {n / t1 / 1e6:8.2f} M columns/s ({t1 / n * 1e9:.0f} ns a column)")
    print(f"check_many, all values, {cores:2d} cores:   {n / tn / 1e6:8.2f} M columns/s")

    m = 20000
    args = [(24.0, 21.0, 7400.0, float(b), 220.0, float(ly), 3.0, float(nn), float(my))
            for b, ly, nn, my in zip(cols["b"][:m], cols["Ly"][:m], cols["N"][:m], cols["My"][:m])]
    tp = median_time(lambda: [peer_check(*x) for x in args], a.repeat) / m
    print(f"scalar pure-Python check (6.23/6.24 only): {tp * 1e6:6.2f} us a column; "
          f"check_many on 1 core takes {(t1 / n) / tp:.2f} times as long")



def memory():
    rows = 10_000_000
    big = {"material": "C24", "b": np.full(rows, 98.0), "h": 198.0, "Ly": np.linspace(1, 8, rows), "N": 40.0}
    before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    out = stavrex.check_many(big, results=["Uf_623", "Uf_624", "kc_y"])
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    floats = sum(v.nbytes for v in out.values() if v.dtype != object)
    texts = sum(v.nbytes for v in out.values() if v.dtype == object)  # pointers to shared texts
    print(f"check_many of {rows} rows, 3 result keys: peak memory grew {(peak - before) / 2**10:.0f} MiB "
          f"over its inputs ({(big['b'].nbytes + big['Ly'].nbytes) / 2**20:.0f} MiB); its outputs are "
          f"{(floats + texts) / 2**20:.0f} MiB ({texts / 2**20:.0f} MiB of them status, reason and verdict), "
          f"and while the rows are checked each text column has an int64 code per row "
          f"({texts / 2**20:.0f} MiB)")


if __name__ == "__main__":
    main()
