#!/usr/bin/env python3
"""Speed and memory of the Python module stavrex (medians of repeated runs).

    PYTHONPATH=build/python python3 bench/python/bench_stavrex.py [--rows N] [--repeat R] [--memory]

Prints, with the number of cores: check() of one column (microseconds; the same column again
and again, and the columns of a study, their answers kept or dropped), check_many() in
columns per second on one core and on every core (all result values), a scalar pure-Python
check of the same column (every value of its member checks, EN 1995-1-1, as the Eurocode 5
libraries in pure Python compute them, one value at a time), how closely the two agree, and
the ratio of the two on one core and on every core; with --memory the peak memory of
check_many over 10 M rows (three result keys) against the size of its input and output
arrays, alone in its process.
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


# The scalar peer: the same member check of a rectangular column, one column at a time in
# pure Python floats, as the Eurocode 5 libraries in pure Python compute it (lengths in m,
# section in mm, forces in kN and kNm, strengths in MPa): kmod, gamma_M, kh, the design
# strengths, the section values, buckling about both axes (6.21, 6.22, 6.25-6.29),
# lateral torsional buckling (6.30-6.34), and the checks 6.19/6.20 or 6.23/6.24, 6.33 or
# 6.35, 6.17/6.18 in tension, the bearing at the top and the base (6.3) and shear (6.13),
# every value into a dict, as check_many gives every value of a row.
KMOD = {  # EN 1995-1-1 Table 3.1, solid timber and glulam, service classes 1, 2, 3
    1: (0.60, 0.60, 0.50), 2: (0.70, 0.70, 0.55), 3: (0.80, 0.80, 0.65), 4: (0.90, 0.90, 0.70), 5: (1.10, 1.10, 0.90)}


def peer_check(m, m_top, m_base, b, h, ly, lz, n_kn, my_knm, mz_knm=0.0, vy_kn=0.0, vz_kn=0.0, load_duration=3,
               service_class=1, gamma_m=1.3, kc90_top=1.0, kc90_base=1.0, lef_factor=1.0, kcr=0.67, km=0.7):
    r = {}
    solid = m["Type"] == "T"
    kmod = KMOD[load_duration][service_class - 1]
    r["kmod"] = kmod
    r["gammaM"] = gamma_m
    if solid:  # 3.2(3) and 3.3(3)
        kh_y = min((150.0 / h) ** 0.2, 1.3) if h < 150 else 1.0
        kh_z = min((150.0 / b) ** 0.2, 1.3) if b < 150 else 1.0
    else:
        kh_y = min((600.0 / h) ** 0.1, 1.1) if h < 600 else 1.0
        kh_z = min((600.0 / b) ** 0.1, 1.1) if b < 600 else 1.0
    r["kh_y"], r["kh_z"] = kh_y, kh_z
    beta_c = 0.2 if solid else 0.1  # 6.29
    r["beta_c"] = beta_c
    a = b * h
    iy_ = b * h ** 3 / 12.0
    iz_ = h * b ** 3 / 12.0
    wy = b * h * h / 6.0
    wz = h * b * b / 6.0
    r["A"], r["Iy"], r["Iz"], r["Wy"], r["Wz"] = a, iy_, iz_, wy, wz
    iy = math.sqrt(iy_ / a)
    iz = math.sqrt(iz_ / a)
    r["iy"], r["iz"] = iy, iz
    fmd_y = kmod * kh_y * m["fmk"] / gamma_m
    fmd_z = kmod * kh_z * m["fmk"] / gamma_m
    fc0d = kmod * m["fc0k"] / gamma_m
    fc90d = kmod * m["fc90k"] / gamma_m
    fc90d_top = kmod * m_top["fc90k"] / gamma_m
    fc90d_base = kmod * m_base["fc90k"] / gamma_m
    r["fmd_y"], r["fmd_z"], r["fc0d"], r["fc90d"] = fmd_y, fmd_z, fc0d, fc90d
    r["fc90d_top"], r["fc90d_bunn"] = fc90d_top, fc90d_base
    sc = n_kn * 1e3 / a
    smy = abs(my_knm) * 1e6 / wy
    smz = abs(mz_knm) * 1e6 / wz
    r["sigma_c0d"], r["sigma_myd"], r["sigma_mzd"] = sc, smy, smz
    r["Lk_y"], r["Lk_z"] = ly, lz
    kc = []
    lrels = []
    for axis, length, i in (("y", ly, iy), ("z", lz, iz)):
        lam = length * 1e3 / i  # 6.21, 6.22
        lrel = lam / 3.14 * math.sqrt(m["fc0k"] / m["E0_05"])  # 3.14 for pi, as the program takes it
        k = 0.5 * (1.0 + beta_c * (lrel - 0.3) + lrel * lrel)  # 6.27, 6.28
        kc_ = min(1.0, 1.0 / (k + math.sqrt(k * k - lrel * lrel)))  # 6.25, 6.26
        r["lambda_" + axis], r["lambda_rel_" + axis], r["k_" + axis], r["kc_" + axis] = lam, lrel, k, kc_
        kc.append(kc_)
        lrels.append(lrel)
    lef = lef_factor * ly + 2.0 * h / 1e3  # Table 6.1, the load on the compression edge
    sigma_mcrit = 0.78 * b * b * m["E0_05"] / (h * lef * 1e3)  # 6.32
    lrel_m = math.sqrt(m["fmk"] / sigma_mcrit)  # 6.30
    kcrit = 1.0 if lrel_m <= 0.75 else 1.56 - 0.75 * lrel_m if lrel_m <= 1.4 else 1.0 / (lrel_m * lrel_m)  # 6.34
    r["lef"], r["sigma_mcrit"], r["lambda_rel_m"], r["kcrit"] = lef, sigma_mcrit, lrel_m, kcrit
    if sc >= 0:
        if max(lrels) <= 0.3:  # 6.19, 6.20
            r["Uf_619"] = (sc / fc0d) ** 2 + smy / fmd_y + km * smz / fmd_z
            r["Uf_620"] = (sc / fc0d) ** 2 + km * smy / fmd_y + smz / fmd_z
        else:  # 6.23, 6.24
            r["u623_c"], r["u623_my"], r["u623_mz"] = sc / (kc[0] * fc0d), smy / fmd_y, km * smz / fmd_z
            r["Uf_623"] = r["u623_c"] + r["u623_my"] + r["u623_mz"]
            r["u624_c"], r["u624_my"], r["u624_mz"] = sc / (kc[1] * fc0d), km * smy / fmd_y, smz / fmd_z
            r["Uf_624"] = r["u624_c"] + r["u624_my"] + r["u624_mz"]
        r["u635_m"] = (smy / (kcrit * fmd_y)) ** 2  # 6.35
        r["u635_c"] = sc / (kc[1] * fc0d)
        r["Uf_635"] = r["u635_m"] + r["u635_c"]
        r["Uf_top"] = sc / (kc90_top * fc90d_top)  # 6.3
        r["Uf_bunn"] = sc / (kc90_base * fc90d_base)
    else:  # tension, 6.17, 6.18, and 6.33
        ft0d = kmod * kh_y * m.get("ft0k", math.nan) / gamma_m  # the table gives no f_t,0,k
        st = -sc
        r["ft0d"], r["sigma_t0d"] = ft0d, st
        r["Uf_617"] = st / ft0d + smy / fmd_y + km * smz / fmd_z
        r["Uf_618"] = st / ft0d + km * smy / fmd_y + smz / fmd_z
        r["Uf_633"] = smy / (kcrit * fmd_y)
    fvd = kmod * m["fvk"] / gamma_m  # 6.13, 6.1.7(2)
    r["fvd"], r["kcr"] = fvd, kcr
    r["tau_y"] = 1.5 * abs(vy_kn) * 1e3 / (kcr * b * h)
    r["tau_z"] = 1.5 * abs(vz_kn) * 1e3 / (kcr * b * h)
    r["Uf_613_y"], r["Uf_613_z"] = r["tau_y"] / fvd, r["tau_z"] / fvd
    return r


def peer_agreement(cols, rows, materials):
    """The largest relative difference between the peer and check_many over the first rows."""
    keys = ["kc_y", "kc_z", "sigma_mcrit", "kcrit", "Uf_623", "Uf_624", "Uf_635", "Uf_top"]
    sub = {k: (v[:rows] if isinstance(v, np.ndarray) else v) for k, v in cols.items()}
    t = stavrex.check_many(sub, results=keys, jobs=1)
    worst = 0.0
    for i in range(rows):
        p = peer_check(materials["C24"], materials["C20"], materials["C20"], float(sub["b"][i]), 220.0,
                       float(sub["Ly"][i]), 3.0, float(sub["N"][i]), float(sub["My"][i]))
        for k in keys:
            if k in p and math.isfinite(t[k][i]):
                worst = max(worst, abs(p[k] - float(t[k][i])) / max(abs(float(t[k][i])), 1e-12))
    return worst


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

    materials = {m["Id"]: m for m in stavrex.materials()}
    mats = (materials["C24"], materials["C20"], materials["C20"])
    m = 20000
    args = [(*mats, float(b), 220.0, float(ly), 3.0, float(nn), float(my))
            for b, ly, nn, my in zip(cols["b"][:m], cols["Ly"][:m], cols["N"][:m], cols["My"][:m])]
    tp = median_time(lambda: [peer_check(*x) for x in args], a.repeat) / m
    worst = peer_agreement(cols, 2000, materials)
    print(f"scalar pure-Python check, all values: {tp * 1e6:6.2f} us a column (agrees with check_many within "
          f"{worst:.1e} relative on 2000 columns)")
    print(f"check_many against the scalar peer: {tp / (t1 / n):6.0f} times as fast on 1 core, "
          f"{tp / (tn / n):6.0f} times on {cores} cores")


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
